#include "app/App.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <thread>
#include <utility>

#include "app/AssetsFolder.h"
#include "app/CommandLine.h"
#include "app/StateDump.h"
#include "backend/sdl/QuitSignals.h"
#include "backend/sdl/SdlPlatform.h"
#include "core/GameDefine.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace app {

namespace {

// A window nobody sees (screenshots, end-to-end runs).
bool OffscreenVideo() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
}

}  // namespace

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0, used = 0;
  if (std::sscanf(text.c_str(), "%dx%d%n", &w, &h, &used) != 2 || used != static_cast<int>(text.size())) return false;
  if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
  width = w;
  height = h;
  return true;
}

App::App() : started_(std::chrono::steady_clock::now()) {}

App::~App() {
  Shutdown();
}

// --- command line ------------------------------------------------------------------

std::optional<int> App::ParseCommandLine(int argc, char** argv) {
  CLI::App cli{"Solitaire Isle: Klondike solitaire on a cozy island.", "solitaire-isle"};
  AppOptions o;
  std::string window, seed, frames, fixedDt;
  // A validator without a name, so that --help shows only the option's type.
  const auto check = [](std::string (*rule)(std::string_view)) {
    return CLI::Validator([rule](std::string& text) { return rule(text); }, "");
  };
  const CLI::Validator windowSize(
      [](std::string& text) {
        int w, h;
        return ParseWindowSize(text, w, h) ? std::string() : "expected WxH with sizes 64..8192, e.g. 540x960";
      },
      "");

  cli.set_version_flag("--version", std::string("solitaire-isle ") + SI_VERSION);
  cli.add_option("--data-dir", o.dataDir, "Keep saves, settings and logs (in logs/) in DIR")
      ->type_name("DIR")
      ->check(check(CheckNotEmpty));
  cli.add_option("--window", window, "Window size in pixels (default 540x960)")->type_name("WxH")->check(windowSize);
  cli.add_option("--lang", o.lang, "Interface language of a first start (later, the game's options choose)")
      ->type_name("en|ko")
      ->check(CLI::Validator(CLI::IsMember({"en", "ko"})).description(""));
  cli.add_flag("--headless", o.headless, "No window and no sound; frames run as fast as they can");
  cli.add_flag("--table-demo", o.tableDemo, "Start a hand at once, without the play screen");
  cli.add_flag("--title", o.title, "Show the title scene first; a tap starts the game");
  cli.add_option("--dump-state", o.dumpState, "Write the game's state as JSON into FILE at the end")
      ->type_name("FILE")
      ->check(check(CheckNotEmpty));
  auto* seedOption =
      cli.add_option("--seed", seed, "Seed of the random source")->type_name("N")->check(check(CheckSeed));
  cli.add_option("--script", o.script, "Play the commands of FILE")
      ->type_name("FILE")
      ->check(CLI::Validator(CLI::ExistingFile).description(""));
  cli.add_option("--screenshot-dir", o.screenshotDir, "Folder of script screenshots")
      ->type_name("DIR")
      ->check(check(CheckNotEmpty));
  auto* framesOption =
      cli.add_option("--frames", frames, "End after N frames")->type_name("N")->check(check(CheckFrames));
  auto* fixedDtOption = cli.add_option("--fixed-dt", fixedDt, "Advance each frame by exactly S seconds (0 < S <= 1)")
                            ->type_name("S")
                            ->check(check(CheckFixedDt));

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end well; every refusal has its own status.
    return cli.exit(e) == 0 ? kExitOk : kExitBadCommandLine;
  }
  if (!window.empty()) ParseWindowSize(window, o.windowWidth, o.windowHeight);
  if (seedOption->count() > 0) o.seed = ParseSeed(seed);
  if (framesOption->count() > 0) o.frames = ParseFrames(frames);
  if (fixedDtOption->count() > 0) o.fixedDt = ParseFixedDt(fixedDt);
  options_ = std::move(o);
  return std::nullopt;
}

// --- start, loop, end ----------------------------------------------------------------

int App::Run() {
  if (!Start()) {
    Shutdown();
    return exitCode_;
  }
  Loop();
  const bool dumped = Shutdown();
  return script_.failed() || !dumped ? kExitRunFailed : kExitOk;
}

bool App::Start() {
  if (!Boot()) return false;
  if (sceneBuilder_) sceneBuilder_(*engine_);
  if (!options_.script.empty()) script_.LoadFile(options_.script);
  return true;
}

bool App::Frame(double dt) {
  using Clock = std::chrono::steady_clock;
  const auto begun = Clock::now();
  const double cpuBegun = slowFrameSeconds_ > 0 ? ThreadSeconds() : 0;
  if (platform_->PumpEvents(*engine_) || backend::sdl::QuitSignals::Received()) return false;
  const auto pumped = slowFrameSeconds_ > 0 ? Clock::now() : begun;
  script_.Tick(*engine_);
  // A script that stopped on an error has nothing more to show: the run ends with it.
  if (script_.quitRequested() || script_.failed()) return false;
  engine_->Step(dt);
  ++frames_;
  if (!firstFrameLogged_ && (engine_->presentedLastFrame() || options_.headless)) {
    // The start-up measure waits for this line.
    firstFrameLogged_ = true;
    engine::Log::Infof("First frame {} after {:.3f} s", options_.headless ? "stepped" : "presented",
                       std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count());
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - begun).count();
  frameTimes_.Add(frames_, seconds);
  if (slowFrameSeconds_ > 0 && seconds > slowFrameSeconds_)
    engine::Log::Info(FrameTimes::SlowFrame(frames_, seconds, ThreadSeconds() - cpuBegun,
                                            std::chrono::duration<double>(pumped - begun).count(),
                                            engine_->presentedLastFrame(), platform_->lastFrameCost()));
  if (engine_->quitRequested()) return false;
  // Between frames nothing of the old scene is running, so the next one can be built.
  if (nextScene_) std::exchange(nextScene_, nullptr)(*engine_);
  return true;
}

bool App::Boot() {
  const engine::Paths paths = engine::Paths::Resolve(options_.dataDir);
  engine::Log::Open(paths.logDir);
  if (!engine::Paths::EnsureDir(paths.dataDir)) {
    engine::Log::Errorf("Data folder {} cannot be created", paths.dataDir);
    return false;
  }
  if (!LockDataFolder(paths.dataDir)) return false;
  engine::Log::Infof("Solitaire Isle: data in {}, log in {}", paths.dataDir, paths.logDir);
  backend::sdl::QuitSignals::Install();

  engine_ = std::make_unique<engine::Engine>();
  engine::Engine& e = *engine_;
  e.SetDataDir(paths.dataDir);
  e.templates().SetAssetsDir(FindAssetsFolder());
  engine::Log::Infof("Assets from {}", e.templates().assetsDir());
  e.settings().LoadFile(e.templates().assetsDir() + "/settings.json");
  e.settings().LoadFile(paths.dataDir + "/settings.json");
  // The game reads the language choice from the settings, like any other.
  if (!options_.lang.empty()) e.settings().SetString("app.lang", options_.lang);
  // Outside pages open in the desktop's browser only for a person at a real window.
  if (!e.settings().Has("browser.launch"))
    e.settings().SetBool("browser.launch", !options_.headless && !OffscreenVideo());
  GameDefine::LoadSettings(e.settings());
  e.prefs().Open(paths.dataDir);

  const uint64_t seed =
      options_.seed ? *options_.seed : (uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
  e.random().Seed(seed);
  e.SetLocalClock(std::make_unique<engine::SystemLocalClock>());
  engine::Log::Infof("Random seed {}", seed);

  backend::sdl::PlatformOptions platform;
  platform.width = options_.windowWidth;
  platform.height = options_.windowHeight;
  platform.headless = options_.headless;
  platform.textFont = e.settings().GetString("fonts.text");
  platform.titleFont = e.settings().GetString("fonts.title");
  platform_ = std::make_unique<backend::sdl::SdlPlatform>();
  if (!platform_->Start(e, platform)) return false;
  // Finding the frames over their budget: SI_FRAME_COSTS=4 logs every frame over 4 ms with its costs.
  if (const char* ms = std::getenv("SI_FRAME_COSTS"); ms && std::atof(ms) > 0) {
    slowFrameSeconds_ = std::atof(ms) / 1000;
    platform_->MeasureFrames(true);
  }

  script_.SetScreenshotDir(options_.screenshotDir.empty() ? paths.dataDir + "/screenshots" : options_.screenshotDir);
  return true;
}

bool App::LockDataFolder(const std::string& dataDir) {
  switch (lock_.Acquire(dataDir)) {
    case engine::DataFolderLock::Result::Acquired:
      return true;
    case engine::DataFolderLock::Result::HeldElsewhere:
      // Two copies on one folder would overwrite each other's progress.
      engine::Log::Errorf("Solitaire Isle is already running with the data folder {}", dataDir);
      exitCode_ = kExitAlreadyRunning;
      return false;
    case engine::DataFolderLock::Result::Failed:
      break;
  }
  // A folder that takes no lock file takes no save either: the store says so when it fails.
  engine::Log::Warningf("Data folder {} not locked ({}): another copy could share it", dataDir, lock_.error());
  return true;
}

void App::Loop() {
  using Clock = std::chrono::steady_clock;
  const double fixedDt = options_.fixedDt > 0 ? options_.fixedDt : (options_.headless ? 1.0 / 60 : 0);
  // Real-time frames wait for the next 60th of a second, unless presenting
  // waited for the display already; a frame that presented nothing never
  // waited, so it sleeps too. A quiet game (nobody touching it, nothing but
  // scenery moving) steps at half the rate. Fixed steps and headless runs go
  // as fast as they can.
  const bool realTime = fixedDt == 0;
  const bool vsync = platform_->vsync();
  const auto framePeriod = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  auto last = Clock::now();

  while (options_.frames == 0 || frames_ < options_.frames) {
    const auto frameStart = Clock::now();
    double dt = fixedDt;
    if (dt == 0) {
      dt = std::chrono::duration<double>(frameStart - last).count();
      last = frameStart;
    }
    if (!Frame(dt)) break;
    if (!realTime) continue;
    if (engine_->quiet())
      std::this_thread::sleep_until(frameStart + 2 * framePeriod);
    else if (!vsync || !engine_->presentedLastFrame())
      std::this_thread::sleep_until(frameStart + framePeriod);
  }
}

bool App::Shutdown() {
  bool dumped = true;
  if (engine_) {
    if (!options_.dumpState.empty()) dumped = WriteStateDump(*engine_, options_.dumpState);
    engine_->NotifyQuit();
    engine_->prefs().Flush();
    if (platform_) platform_->Stop(*engine_);
    const size_t drawn = engine_->presentedFrames();
    engine_.reset();
    engine::Log::Infof("Solitaire Isle ended after {} frames, {} of them drawn", frames_, drawn);
    if (frames_ > 0) engine::Log::Info(frameTimes_.Summary());
  }
  platform_.reset();
  lock_.Release();
  engine::Log::Close();
  return dumped;
}

}  // namespace app
