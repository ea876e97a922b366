#include "engine/platform/BrowserService.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"

extern char** environ;

namespace engine::platform {

namespace {

bool IsWebAddress(const std::string& url) {
  if (!(url.starts_with("https://") || url.starts_with("http://"))) return false;
  // A control character could smuggle a second argument or line into the launcher's log.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

bool Launch(const std::string& url) {
  // The address is one argument of xdg-open; no shell ever reads it.
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // xdg-open hands the page to the browser and ends; reap it without blocking the frame.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
  return true;
}

}  // namespace

bool BrowserService::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warningf("Browser: refused to open \"{}\" (not a web address)", url);
    return false;
  }
  Settings& settings = Engine::Get().settings();
  const bool launch = settings.GetBool("browser.launch", false);
  if (launch && !Launch(url)) Log::Warningf("Browser: xdg-open could not be started for {}", url);
  Log::Infof("Browser: open {}{}", url, launch ? "" : " (not launched)");
  // Kept with the engine's settings, so each engine (and each test) has its own record.
  settings.SetString("browser.lastOpened", url);
  settings.SetNumber("browser.openedCount", settings.GetNumber("browser.openedCount", 0) + 1);
  return true;
}

std::string BrowserService::lastOpened() {
  return Engine::Get().settings().GetString("browser.lastOpened");
}

int BrowserService::openedCount() {
  return static_cast<int>(Engine::Get().settings().GetNumber("browser.openedCount", 0));
}

}  // namespace engine::platform
