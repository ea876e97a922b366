#pragma once
// BrowserService: opens an outside web address in the desktop's browser
// (xdg-open, started without a shell). Only http and https addresses are
// opened. With the setting "browser.launch" false (headless runs, tests)
// nothing is started: the request is only logged and remembered.

#include <cstddef>
#include <string>

namespace engine::platform {

class BrowserService {
 public:
  // True when the address was accepted (opened, or recorded without launching).
  static bool OpenURL(const std::string& url);
  // The last accepted address and how many were accepted, for tests and the log.
  static std::string lastOpened();
  static int openedCount();
  // Launchers started and not yet reaped (each is reaped once it has ended, without waiting).
  static size_t runningLaunchers();
};

}  // namespace engine::platform
