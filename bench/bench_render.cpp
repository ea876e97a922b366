// Frame cost of the whole game drawn by SDL's software renderer on the
// offscreen driver, at 540×960: the game boots as the app boots it, a script
// brings it to a screen (with the renderer off, so getting there is quick),
// and then frames are measured with the renderer on. Each benchmark reports
// ms per frame (the time column), heap allocations per frame after a
// warm-up, and the share of frames that presented a new picture.
//
//   table_drag     a card dragged to and fro over the table in the middle of a hand
//   table_waiting  the same hand, nobody touching it (the clock ticks)
//   clear_screen   the clear screen of a won hand, its bonus rows and effects playing
//   main_screen    the island with the bottom menu, the table folded away, idle
//   camera_flight  the same island under the world camera flying between views
//                  (zooming in and out as the tutorial and a won hand fly it)
//
// Set SI_BENCH_SHOTS=DIR to write a screenshot of each screen as it is measured,
// SI_BENCH_RENDER=opengles2 to measure SDL's GL ES renderer (on the offscreen
// driver's EGL, Mesa's llvmpipe on a machine without a GPU).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "../tests/e2e/TutorialMoves.h"
#include "app/App.h"
#include "app/FrameTimes.h"
#include "app/GameCommands.h"
#include "core/GameEnums.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "island/MapManager.h"
#include "island/WorldCamera.h"
#include "table/UIGamePlay.h"
#include "ui/UIManager.h"

namespace {
namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;


// The moves that win the tutorial deal (shared with the end-to-end tests).
std::string WinTheTutorial() {
  std::ifstream in(SI_SOURCE_DIR "/tests/e2e/scripts/win_tutorial.txt");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The game in this process, windowed on the offscreen driver.
class Session {
 public:
  Session() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SI_BENCH_RENDER=opengles2 (or opengl) measures a GL renderer instead of the software one.
    const char* driver = std::getenv("SI_BENCH_RENDER");
    setenv("SDL_RENDER_DRIVER", driver && *driver ? driver : "software", 1);
    engine::Log::SetConsole(std::getenv("SI_BENCH_LOG") != nullptr);
    std::string pattern = (fs::temp_directory_path() / "si-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
    app::AppOptions options;
    options.dataDir = dir_;
    options.lang = "en";
    options.seed = 3;
    options.fixedDt = kFrame;
    app_.SetOptions(options);
    app_.SetSceneBuilder(game::BuildGameScene);
    app::RegisterGameCommands(app_.script());
    ok_ = !dir_.empty() && app_.Start();
    if (ok_) renderer_ = app_.engine().renderer();
  }
  ~Session() {
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }
  bool ok() const { return ok_; }
  engine::Engine& engine() { return app_.engine(); }

  // Plays the script to its end without drawing; false when it fails.
  bool Play(const std::string& script, const char* name) {
    if (!ok_ || !app_.script().LoadText(script, name)) return false;
    engine().SetRenderer(nullptr);
    for (int frame = 0; frame < 60 * 600 && !app_.script().finished(); ++frame) app_.Frame(kFrame);
    engine().SetRenderer(renderer_);
    engine().RequestRedraw();
    return !app_.script().failed() && app_.script().finished();
  }
  // Runs frames without drawing until `done` holds (at most `seconds` of game time).
  template <typename Done>
  bool RunUntil(Done done, double seconds) {
    engine().SetRenderer(nullptr);
    for (int frame = 0; frame < seconds / kFrame && !done(); ++frame) app_.Frame(kFrame);
    engine().SetRenderer(renderer_);
    engine().RequestRedraw();
    return done();
  }
  void Frame() { app_.Frame(kFrame); }
  void Shoot(const char* name) {
    const char* dir = std::getenv("SI_BENCH_SHOTS");
    if (!dir || !*dir) return;
    fs::create_directories(dir);
    engine().RequestScreenshot((fs::path(dir) / (std::string(name) + ".png")).string());
    Frame();
  }
  EGameStep step() const { return UIManager::instance().GamePlay->step; }

 private:
  std::string dir_;
  app::App app_;
  engine::RenderBackend* renderer_ = nullptr;
  bool ok_ = false;
};

// Runs the measured frames: `frame` makes one; counts allocations after `warmup` frames.
template <typename MakeFrame>
void Measure(benchmark::State& state, Session& s, int warmup, MakeFrame frame) {
  for (int i = 0; i < warmup; ++i) frame();
  using Clock = std::chrono::steady_clock;
  const int64_t allocationsBefore = heap::Allocations();
  const size_t presentedBefore = s.engine().presentedFrames();
  int64_t frames = 0;
  double drawnSeconds = 0, longest = 0, longestCpu = 0;
  heap::TraceBegin();
  for (auto _ : state) {
    const auto start = Clock::now();
    const double cpuStart = app::ThreadSeconds();
    frame();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    longestCpu = std::max(longestCpu, app::ThreadSeconds() - cpuStart);
    if (s.engine().presentedLastFrame()) drawnSeconds += seconds;
    longest = std::max(longest, seconds);
    ++frames;
  }
  heap::TraceEnd("the measured frames");
  const double n = static_cast<double>(frames > 0 ? frames : 1);
  const double presented = static_cast<double>(s.engine().presentedFrames() - presentedBefore);
  state.counters["allocs_per_frame"] = static_cast<double>(heap::Allocations() - allocationsBefore) / n;
  state.counters["presented"] = presented / n;
  // A frame that drew: the mean and the longest of all frames, in ms.
  state.counters["drawn_ms"] = presented > 0 ? drawnSeconds * 1000 / presented : 0;
  state.counters["max_ms"] = longest * 1000;
  state.counters["max_cpu_ms"] = longestCpu * 1000;
}

// --- the table in the middle of a hand ------------------------------------------

// One game at a time runs in a process: a benchmark of another screen ends the last one.
std::unique_ptr<Session> g_session;
const char* g_sessionAt = nullptr;

Session& SessionAt(const char* screen, const std::function<void(Session&)>& setup) {
  if (!g_session || g_sessionAt != screen) {
    g_session.reset();
    g_session = std::make_unique<Session>();
    g_sessionAt = screen;
    setup(*g_session);
  }
  return *g_session;
}

Session& MidHand() {
  return SessionAt("mid-hand", [](Session& s) {
    s.Play(std::string(e2e::kFirstScene) + e2e::kSkillScene +
               "drag-card H_9 Field_1\nwait 0.5\ndrag-card C_8 Field_1\nwait 1\n",
           "mid-hand");
  });
}

void table_drag(benchmark::State& state) {
  Session& s = MidHand();
  if (!s.ok() || s.step() != EGameStep::Play) return state.SkipWithError("no hand on the table");
  engine::Engine& e = s.engine();
  // The open card of the seventh pile, held and swung in a circle over the felt.
  const engine::Vec2 grab{308, 150};
  e.input().PushTouch(0, engine::TouchPhase::Began, e.interfaceCamera().InterfaceToScreen(grab));
  s.Frame();
  int64_t t = 0;
  auto swing = [&] {
    const float a = static_cast<float>(t++) * 0.05f;
    const engine::Vec2 at{grab.x - 250 + 250 * std::cos(a), grab.y - 300 + 250 * std::sin(a)};
    e.input().PushTouch(0, engine::TouchPhase::Moved, e.interfaceCamera().InterfaceToScreen(at));
    s.Frame();
  };
  Measure(state, s, 120, swing);
  s.Shoot("table_drag");
  e.input().PushTouch(0, engine::TouchPhase::Ended, e.interfaceCamera().InterfaceToScreen(grab));
  for (int i = 0; i < 60; ++i) s.Frame();
}
BENCHMARK(table_drag)->Unit(benchmark::kMillisecond);

void table_waiting(benchmark::State& state) {
  Session& s = MidHand();
  if (!s.ok() || s.step() != EGameStep::Play) return state.SkipWithError("no hand on the table");
  s.Shoot("table_waiting");
  Measure(state, s, 120, [&] { s.Frame(); });
}
BENCHMARK(table_waiting)->Unit(benchmark::kMillisecond);

// --- the clear screen and the island -------------------------------------------------

Session& Won() {
  return SessionAt("won", [](Session& s) {
    if (s.Play(std::string(e2e::kFirstScene) + e2e::kSkillScene + WinTheTutorial(), "win")) s.RunUntil([&] { return s.step() == EGameStep::Clear; }, 30);
  });
}

// A fixed number of frames: the clear screen's show plays once.
void clear_screen(benchmark::State& state) {
  Session& s = Won();
  if (!s.ok() || s.step() != EGameStep::Clear) return state.SkipWithError("the hand was not won");
  Measure(state, s, 30, [&] { s.Frame(); });
  s.Shoot("clear_screen");
}
BENCHMARK(clear_screen)->Unit(benchmark::kMillisecond)->Iterations(240);

void main_screen(benchmark::State& state) {
  Session& s = Won();
  if (!s.ok() || !s.Play("wait 8\ntap-button Subtitle\nwait 1\ntap-button okBtn\nwait 8\ntap-button extendBtn\nwait 3\n", "fold"))
    return state.SkipWithError("the table did not fold away");
  if (s.step() != EGameStep::Hide) return state.SkipWithError("the island is not shown");
  s.Shoot("main_screen");
  Measure(state, s, 120, [&] { s.Frame(); });
}
BENCHMARK(main_screen)->Unit(benchmark::kMillisecond)->Iterations(600);

// The same screen drawn every frame from nothing (as after the window was exposed).
void main_screen_redrawn(benchmark::State& state) {
  Session& s = *g_session;
  if (!g_session || s.step() != EGameStep::Hide) return state.SkipWithError("the island is not shown");
  Measure(state, s, 30, [&] {
    s.engine().RequestRedraw();
    s.Frame();
  });
}
BENCHMARK(main_screen_redrawn)->Unit(benchmark::kMillisecond);

// The world camera flown from view to view over the island (a second each, as
// the tutorial flies it): every frame shows the island at another scale.
void camera_flight(benchmark::State& state) {
  Session& s = *g_session;
  if (!g_session || s.step() != EGameStep::Hide) return state.SkipWithError("the island is not shown");
  GameManager& game = GameManager::instance();
  if (!game.WorldCam || !game.MapMgr) return state.SkipWithError("no world camera");
  WorldCamera& camera = *game.WorldCam;
  const engine::Vec3 altar = game.MapMgr->GetAltarPosition();
  struct View {
    engine::Vec3 offset;
    float size;
  };
  const View views[] = {{{0, 0, 0}, 2}, {{0.5f, 1, 0}, 5}, {{-1, -0.5f, 0}, 3}, {{0, 0.5f, 0}, 1.5f}};
  size_t next = 0;
  Measure(state, s, 0, [&] {
    if (!camera.isAni) {
      const View& v = views[next++ % std::size(views)];
      camera.CameraAniMove(altar + v.offset, v.size, 1);
    }
    s.Frame();
  });
  s.Shoot("camera_flight");
}
BENCHMARK(camera_flight)->Unit(benchmark::kMillisecond)->Iterations(480);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  // The game ends before the statics of SDL and the libraries go.
  g_session.reset();
  benchmark::Shutdown();
  return 0;
}
