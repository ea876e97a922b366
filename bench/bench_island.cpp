// The island: route searches between every pair of open nodes of the first
// land at its last step (time and heap allocations per search); a frame of the
// main screen with the whole island in the SDL software renderer at 540×960
// (offscreen), and the same frame's game logic without drawing (time and
// allocations per frame after a warm-up); the start-up of a returning player
// to the ready main screen (computation only: frames are stepped back to back,
// so the authored waits cost nothing); island life with its 40 cats, the priest
// and a portal visit under way, logic only and drawn; drawn frames with a cat
// carried under the finger.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "AllocationCounter.h"
#include "app/FrameTimes.h"
#include "backend/sdl/SdlPlatform.h"
#include "backend/sdl/SdlRenderer.h"
#include "audiovisual/SoundManager.h"
#include "characters/CharacterManager.h"
#include "characters/NormalCat.h"
#include "core/GameDefine.h"
#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "island/Altar.h"
#include "island/InputManager.h"
#include "island/MapManager.h"
#include "island/NaviGraphFile.h"
#include "island/NaviLand.h"
#include "island/NaviNode.h"
#include "island/NaviPathFinder.h"
#include "island/Potal.h"
#include "island/UIDevelop.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

std::string ReadGraph() {
  std::ifstream in(std::string(SI_ASSETS_DIR) + "/Land/Land1.json");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void BM_PathAllPairs(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Engine e;
  std::string error;
  std::unique_ptr<NaviLand> land = NaviGraphFile::Read(ReadGraph(), 20, error);
  if (!land) {
    state.SkipWithError(error.c_str());
    return;
  }
  land->landStepSource = [] { return 20; };
  const std::vector<NaviNode*> nodes = land->OpenNodeList(true);
  uint64_t searches = 0, allocations = 0;
  size_t hops = 0;
  double seconds = 0;
  for (auto _ : state) {
    const int64_t before = heap::Allocations();
    const auto start = std::chrono::steady_clock::now();
    for (NaviNode* a : nodes)
      for (NaviNode* b : nodes) {
        std::vector<NaviNode*> route = NaviPathFinder::GetPathNodeList(a, b);
        hops += route.size();
        benchmark::DoNotOptimize(route.data());
      }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocations += heap::Allocations() - before;
    searches += nodes.size() * nodes.size();
  }
  state.counters["us_per_search"] = seconds * 1e6 / static_cast<double>(searches);
  state.counters["searches"] = static_cast<double>(nodes.size() * nodes.size());
  state.counters["allocs_per_search"] = static_cast<double>(allocations) / static_cast<double>(searches);
  state.counters["nodes_per_route"] = static_cast<double>(hops) / static_cast<double>(searches);
}
BENCHMARK(BM_PathAllPairs)->Unit(benchmark::kMillisecond);

// The whole game, booted for a returning player whose island stands at step 20.
struct Game {
  std::string dir;
  backend::sdl::SdlPlatform platform;
  std::unique_ptr<engine::Engine> engine;
  bool drawn = false;

  explicit Game(bool draw, int landStep = 20, int64_t fish = 0) : drawn(draw) {
    engine::Log::SetConsole(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SI_BENCH_RENDER=opengles2 (or opengl) draws with a GL renderer instead of the software one.
    const char* driver = std::getenv("SI_BENCH_RENDER");
    setenv("SDL_RENDER_DRIVER", driver && *driver ? driver : "software", 1);
    std::string tmpl = (std::filesystem::temp_directory_path() / "si_bench_island_XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    engine = std::make_unique<engine::Engine>();
    engine::Engine& e = *engine;
    e.SetDataDir(dir);
    e.settings().LoadFile(e.templates().assetsDir() + "/settings.json");
    GameDefine::LoadSettings(e.settings());
    e.prefs().Open(dir);
    e.random().Seed(5);
    // The wall clock stands still at a minute that is no portal slot or heart half hour, so only
    // what a benchmark starts itself happens in its frames, whatever the time of day it runs.
    auto clock = std::make_unique<engine::ManualLocalClock>();
    clock->Set(engine::LocalDateTime{.year = 2026, .month = 6, .day = 10, .hour = 10, .minute = 7});
    e.SetLocalClock(std::move(clock));
    backend::sdl::PlatformOptions options;
    options.headless = !draw;
    platform.Start(e, options);
    PlayerData& p = GameManager::instance().playerData;
    p.LoadPlayerData();
    p.SetTutorialStep(6);
    p.SetCurrentLandStep(landStep);
    p.AddCurrency(ECurrency::Fish, fish);
    p.SavePlayerData();
  }
  // Steps until the start-up has ended; the wall time it took.
  double Boot() {
    const auto start = std::chrono::steady_clock::now();
    game::BuildGameScene(*engine);
    while (!GameManager::instance().load && engine->time().realtimeSinceStartup() < 60) Frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  void Frame() {
    platform.PumpEvents(*engine);
    engine->Step(kFrame);
  }
  // Steps until the sound worker has handed its clips over (it may still be
  // making them after a quick boot): what it makes belongs to the start-up,
  // not to the frames measured after it.
  void WaitForSounds() {
    for (int i = 0; i < 20000 && !SoundManager::instance().ClipsReady(); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~Game() {
    platform.Stop(*engine);
    engine.reset();
    std::filesystem::remove_all(dir);
  }
};

// With SI_BENCH_SHOTS=DIR, the next frame of a drawn game is written to DIR/<name>.png.
void Shoot(Game& game, const char* name) {
  const char* dir = std::getenv("SI_BENCH_SHOTS");
  if (!dir || !*dir) return;
  std::filesystem::create_directories(dir);
  game.engine->RequestScreenshot((std::filesystem::path(dir) / (std::string(name) + ".png")).string());
  game.Frame();
}


// Steps and counts the measured frames of a booted game.
// Drawn runs also report the share of frames that presented a picture, the mean
// of those (drawn_ms) and the longest frame (max_ms).
void MeasureFrames(benchmark::State& state, Game& game) {
  uint64_t frames = 0, allocations = 0;
  const size_t presentedBefore = game.engine->presentedFrames();
  double drawnSeconds = 0, longest = 0, longestCpu = 0;
  heap::TraceBegin();
  for (auto _ : state) {
    const int64_t before = heap::Allocations();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = app::ThreadSeconds();
    game.Frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    longestCpu = std::max(longestCpu, app::ThreadSeconds() - cpuStart);
    allocations += heap::Allocations() - before;
    if (game.engine->presentedLastFrame()) drawnSeconds += seconds;
    longest = std::max(longest, seconds);
    ++frames;
  }
  heap::TraceEnd("the measured frames");
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  if (game.drawn) {
    const double presented = static_cast<double>(game.engine->presentedFrames() - presentedBefore);
    state.counters["presented"] = presented / static_cast<double>(frames);
    state.counters["drawn_ms"] = presented > 0 ? drawnSeconds * 1000 / presented : 0;
    state.counters["max_ms"] = longest * 1000;
    state.counters["max_cpu_ms"] = longestCpu * 1000;
  }
  state.counters["draw_commands"] = static_cast<double>(game.engine->lastDrawList().commands.size());
}

void MainScreenFrames(benchmark::State& state, bool draw) {
  Game game(draw);
  game.Boot();
  game.WaitForSounds();
  for (int i = 0; i < 240; ++i) game.Frame();  // the intro's flight is over, every sprite drawn once
  if (draw) Shoot(game, "main_screen_step20");
  MeasureFrames(state, game);
}

void BM_MainScreenFrameSoftware540x960(benchmark::State& state) {
  MainScreenFrames(state, true);
}
BENCHMARK(BM_MainScreenFrameSoftware540x960)->Unit(benchmark::kMillisecond);

void BM_MainScreenLogicOnly(benchmark::State& state) {
  MainScreenFrames(state, false);
}
BENCHMARK(BM_MainScreenLogicOnly)->Unit(benchmark::kMicrosecond);

// One measured frame per iteration while `busy()` holds; otherwise `restart()` runs first,
// outside the timing and the allocation count, and answers false when it cannot.
template <typename Busy, typename Restart>
void MeasureEventFrames(benchmark::State& state, Game& game, const char* restarts, Busy busy, Restart restart) {
  uint64_t frames = 0, allocations = 0, started = 0;
  heap::TraceBegin();
  for (auto _ : state) {
    if (!busy()) {
      state.PauseTiming();
      heap::TracePause();
      if (!restart()) {
        state.SkipWithError("nothing left to start");
        break;
      }
      ++started;
      heap::TraceResume();
      state.ResumeTiming();
    }
    const int64_t before = heap::Allocations();
    game.Frame();
    allocations += heap::Allocations() - before;
    ++frames;
  }
  heap::TraceEnd("the measured frames");
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<uint64_t>(frames, 1));
  state.counters[restarts] = static_cast<double>(started);
}

// Frames of game logic while fish rain on the altar (20000 fish: a pile of 34); a new rain
// starts when one ends, outside the measured frames.
void BM_FishRainLogic(benchmark::State& state) {
  Game game(false, 10, 20000);
  game.Boot();
  game.WaitForSounds();
  for (int i = 0; i < 240; ++i) game.Frame();
  Altar* altar = GameManager::instance().MapMgr->land->altar;
  altar->PlayFallEffect();  // warm-up: the effect and its particles are made once
  for (int i = 0; i < 200; ++i) game.Frame();
  MeasureEventFrames(
      state, game, "rains", [altar] { return altar->IsRaining(); },
      [altar] {
        altar->PlayFallEffect();
        return true;
      });
}
BENCHMARK(BM_FishRainLogic)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Frames of game logic while the island develops (flight, fog, gauge), step after step from
// the bare land with the fish for all of them; a press and its own frame (the step paid and
// opened) happen outside the measured frames.
void BM_DevelopFlightLogic(benchmark::State& state) {
  Game game(false, 0, 200000);
  game.Boot();
  game.WaitForSounds();
  for (int i = 0; i < 240; ++i) game.Frame();
  UIDevelop* develop = UIManager::instance().Develop;
  MeasureEventFrames(
      state, game, "presses", [develop] { return develop->IsDeveloping(); },
      [develop, &game] {
        if (GameManager::instance().playerData.CurrentLandStep() >= 20) return false;
        develop->OnButtonEvent_Develop();
        game.Frame();
        return true;
      });
}
BENCHMARK(BM_DevelopFlightLogic)->Unit(benchmark::kMicrosecond)->Iterations(500);

// Frames of island life with its 40 cats and the priest during a portal visit, asked for at once.
// Logic only: past the balloon's hang, so cats walk to and from the portal. Drawn: every sprite
// made once while the balloon comes (drawing the whole wait would take minutes in quick mode).
void IslandLifeFrames(benchmark::State& state, bool draw) {
  Game game(draw);
  game.Boot();
  game.WaitForSounds();
  GameManager& manager = GameManager::instance();
  if (!manager.LandPotal || !manager.CharMgr) {
    state.SkipWithError("no portal or characters");
    return;
  }
  manager.LandPotal->RequestPortal();
  const int warmUp = draw ? 240 : 60 * 31;
  for (int i = 0; i < warmUp; ++i) game.Frame();
  MeasureFrames(state, game);
  state.counters["cats"] = manager.CharMgr->GetCatCount();
  state.counters["visiting"] = manager.LandPotal->doing ? 1 : 0;
}
BENCHMARK_CAPTURE(IslandLifeFrames, Logic40Cats, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IslandLifeFrames, Software540x960, true)->Unit(benchmark::kMillisecond);

// Drawn frames with a cat under the finger: a cat is picked up and carried round in a circle
// over the island (software renderer, 540×960), as a player drags one about; measured once its
// first round is drawn and the raster worker has nothing left to draw. Besides the time (drawn_ms,
// drawn_cpu_ms: this thread's processor time, which other processes on a loaded machine do not
// inflate) it reports the rasters asked of the worker and the sprites that stood in meanwhile.
void BM_CatDragSoftware540x960(benchmark::State& state) {
  Game game(true);
  game.Boot();
  game.WaitForSounds();
  for (int i = 0; i < 240; ++i) game.Frame();
  // The player closes the day's gift that covers the island of a returning player.
  PopUpManager& popUps = *UIManager::instance().PopUpMgr;
  if (popUps.IsOpen(EPopUp::DailyReward)) popUps.ClearAllPopup();
  for (int i = 0; i < 30; ++i) game.Frame();
  GameManager& manager = GameManager::instance();
  engine::Engine& e = *game.engine;
  NormalCat* cat = nullptr;
  engine::Vec2 grab{};
  if (manager.CharMgr) {
    for (NormalCat* candidate : manager.CharMgr->normalPool) {
      if (!candidate->Active() || candidate->state != EState::Normal) continue;
      const engine::Vec2 at =
          e.worldCamera().WorldToScreen(candidate->position().xy() + engine::Vec2{0, Cat::kFigureSize * 0.3f});
      if (at.x > 150 && at.x < 390 && at.y > 250 && at.y < 710) {
        cat = candidate;
        grab = at;
        break;
      }
    }
  }
  if (!cat) return state.SkipWithError("no cat in the middle of the screen");
  e.input().PushTouch(0, engine::TouchPhase::Began, grab);
  for (int i = 0; i < 12; ++i) game.Frame();  // past the pick-up delay
  e.input().PushTouch(0, engine::TouchPhase::Moved, grab + engine::Vec2{0, 1});
  game.Frame();
  if (!manager.InputMgr || manager.InputMgr->touchCat != cat) return state.SkipWithError("the cat was not picked up");
  // The carried cat's first round draws the sizes and turns of its parts; the worker may still be drawing the
  // island's (on a loaded machine it lags): the measured frames start once it has nothing left to draw.
  const auto* renderer = dynamic_cast<const backend::sdl::SdlRenderer*>(e.renderer());
  int64_t t = 0;
  const auto carry = [&] {
    const float a = static_cast<float>(t++) * 0.05f;
    e.input().PushTouch(0, engine::TouchPhase::Moved, grab + engine::Vec2{std::cos(a) - 1, std::sin(a)} * 80.0f);
    game.Frame();
  };
  for (int i = 0; i < 126; ++i) carry();  // one round
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (renderer && (renderer->NeedsFrame() || renderer->sprites().prefetching() > 0) &&
         std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    carry();
  }
  const int asksBefore = renderer ? renderer->sprites().asks() : 0;
  const int standInsBefore = renderer ? renderer->sprites().standIns() : 0;
  double drawn = 0, drawnCpu = 0, longest = 0;
  uint64_t frames = 0, presented = 0, allocations = 0;
  heap::TraceBegin();
  for (auto _ : state) {
    const uint64_t before = heap::Allocations();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = app::ThreadSeconds();
    carry();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    allocations += heap::Allocations() - before;
    if (e.presentedLastFrame()) {
      drawn += ms;
      drawnCpu += (app::ThreadSeconds() - cpuStart) * 1000;
      longest = std::max(longest, ms);
      ++presented;
    }
    ++frames;
  }
  heap::TraceEnd("the measured frames");
  if (renderer) {
    state.counters["worker_asks"] = renderer->sprites().asks() - asksBefore;
    state.counters["stand_ins"] = renderer->sprites().standIns() - standInsBefore;
  }
  const bool carried = manager.InputMgr->touchCat == cat;
  e.input().PushTouch(0, engine::TouchPhase::Ended, grab);
  for (int i = 0; i < 60; ++i) game.Frame();
  if (!carried) return state.SkipWithError("the cat fell from the finger");
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["drawn_ms"] = presented ? drawn / static_cast<double>(presented) : 0;
  state.counters["drawn_cpu_ms"] = presented ? drawnCpu / static_cast<double>(presented) : 0;
  state.counters["max_ms"] = longest;
  state.counters["presented"] = static_cast<double>(presented) / static_cast<double>(frames);
}
BENCHMARK(BM_CatDragSoftware540x960)->Unit(benchmark::kMillisecond);

void BM_StartUpToReady(benchmark::State& state) {
  double total = 0;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Game game(false);
      state.ResumeTiming();
      total += game.Boot();
      state.PauseTiming();
      if (!UIManager::IsValid() || !UIManager::instance().GamePlay ||
          UIManager::instance().GamePlay->step != EGameStep::Ready)
        state.SkipWithError("the start-up did not reach the ready main screen");
    }
    ++runs;
    state.ResumeTiming();
  }
  state.counters["startup_ms"] = total / runs;
}
BENCHMARK(BM_StartUpToReady)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
