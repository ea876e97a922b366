#pragma once
// The application: reads the command line, builds the engine and its
// backends, lets the game build its scene, runs the frame loop, and leaves
// the same way whatever ends it (script, frame limit, window, signal).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/FrameTimes.h"
#include "app/ScriptPlayer.h"
#include "engine/DataFolderLock.h"
#include "engine/Engine.h"

namespace backend::sdl {
class SdlPlatform;
}

namespace app {

struct AppOptions {
  std::string dataDir;  // empty: the XDG folders
  int windowWidth = 540;
  int windowHeight = 960;
  std::string lang;  // "en", "ko" or empty: stands in for the system language on a first start
  bool headless = false;
  bool tableDemo = false;  // start a hand at once instead of the game
  bool title = false;      // show the title scene instead of the game
  std::string dumpState;   // the state dump written at the end of the run
  std::optional<uint64_t> seed;
  std::string script;
  std::string screenshotDir;  // empty: <data dir>/screenshots
  int64_t frames = 0;         // 0: no limit
  double fixedDt = 0;         // 0: real frame time (headless: 1/60)
};

// "540x960" → 540, 960; false for anything else or sizes outside 64..8192.
bool ParseWindowSize(const std::string& text, int& width, int& height);

class App {
 public:
  using SceneBuilder = std::function<void(engine::Engine&)>;

  App();
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Reads the options; an exit code when the app must end at once (--help, a bad option).
  std::optional<int> ParseCommandLine(int argc, char** argv);
  void SetOptions(AppOptions options) { options_ = std::move(options); }
  const AppOptions& options() const { return options_; }

  // Builds the game's scene once the engine and its backends are ready.
  void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
  // Replaces the scene between two frames (the title's tap starts the game).
  void ChangeScene(SceneBuilder builder) { nextScene_ = std::move(builder); }
  // Register game commands here before Run.
  ScriptPlayer& script() { return script_; }

  // Runs until something ends the app; the process exit status (CommandLine.h).
  int Run();

  // The same in parts, for programs that drive the app themselves (benchmarks,
  // tests): Start boots, builds the scene and loads the script (false when the
  // app cannot start); Frame runs one frame of `dt` seconds (false once
  // something ends the app); the destructor shuts down.
  bool Start();
  bool Frame(double dt);
  engine::Engine& engine() { return *engine_; }

 private:
  // False when the app cannot run; exitCode_ says why.
  bool Boot();
  bool LockDataFolder(const std::string& dataDir);
  void Loop();
  // False when the state dump asked for was not written.
  bool Shutdown();

  AppOptions options_;
  SceneBuilder sceneBuilder_;
  SceneBuilder nextScene_;
  int64_t frames_ = 0;
  int exitCode_ = kExitRunFailed;
  // Held from start to end, released after the last save.
  engine::DataFolderLock lock_;
  bool firstFrameLogged_ = false;
  FrameTimes frameTimes_;
  // Frames longer than this are logged with their costs (SI_FRAME_COSTS=ms); 0 = none.
  double slowFrameSeconds_ = 0;
  std::chrono::steady_clock::time_point started_;
  ScriptPlayer script_;
  // The platform outlives the engine: the engine points at its backends.
  std::unique_ptr<backend::sdl::SdlPlatform> platform_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace app
