#include "engine/platform/BrowserService.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <vector>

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

// The launchers still running. xdg-open hands the page to the browser and
// ends, but not always within the frame that started it: each is reaped when
// it has ended, checked about once a second, never waited for.
class Launchers : public SceneObject {
 public:
  static constexpr double kCheckSeconds = 1;
  Launchers() : SceneObject("BrowserLaunchers") {}
  ~Launchers() override { Reap(); }

  void Add(pid_t pid) {
    running_.push_back(pid);
    Reap();
  }
  size_t running() const { return running_.size(); }

  void Update() override {
    if (running_.empty()) return;
    sinceCheck_ += engine().time().unscaledDeltaTime();
    if (sinceCheck_ < kCheckSeconds) return;
    sinceCheck_ = 0;
    Reap();
  }

 private:
  void Reap() {
    std::erase_if(running_, [](pid_t pid) {
      int status = 0;
      const pid_t answer = waitpid(pid, &status, WNOHANG);
      return answer == pid || answer < 0;  // ended, or no longer ours to wait for
    });
  }

  std::vector<pid_t> running_;
  double sinceCheck_ = 0;
};

Launchers& RunningLaunchers() {
  Engine& engine = Engine::Get();
  if (auto* found = engine.FindObjectOfType<Launchers>(true)) return *found;
  return *engine.root().AddChild<Launchers>();
}

bool Launch(const std::string& url) {
  // The address is one argument of xdg-open; no shell ever reads it.
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  RunningLaunchers().Add(pid);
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

size_t BrowserService::runningLaunchers() {
  if (auto* launchers = Engine::Get().FindObjectOfType<Launchers>(true)) return launchers->running();
  return 0;
}

int BrowserService::openedCount() {
  return static_cast<int>(Engine::Get().settings().GetNumber("browser.openedCount", 0));
}

}  // namespace engine::platform
