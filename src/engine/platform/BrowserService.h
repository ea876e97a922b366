#pragma once
// BrowserService: opens an outside web address in the desktop's browser. Only
// http and https addresses are accepted. This build records and logs the
// request without starting a browser.

#include <string>

namespace engine::platform {

class BrowserService {
 public:
  // True when the address was accepted.
  static bool OpenURL(const std::string& url);
  // The last accepted address and how many were accepted, for tests and the log.
  static std::string lastOpened();
  static int openedCount();
};

}  // namespace engine::platform
