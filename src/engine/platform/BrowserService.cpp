#include "engine/platform/BrowserService.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace engine::platform {

namespace {

bool IsWebAddress(const std::string& url) {
  if (!(url.starts_with("https://") || url.starts_with("http://"))) return false;
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

bool BrowserService::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warningf("Browser: refused to open \"{}\" (not a web address)", url);
    return false;
  }
  Settings& settings = Engine::Get().settings();
  Log::Infof("Browser: open {} (not launched)", url);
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
