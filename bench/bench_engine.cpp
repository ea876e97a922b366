// Frame cost of the engine core: 10,000 routines that wait and wake in a loop
// and 1,000 tweens playing, with heap allocations counted per frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/Widget.h"

namespace {

// Load for the routine scheduler: Loop never returns, so each started Ticker keeps one routine
// alive for the whole run.
class Ticker : public engine::SceneObject {
 public:
  Ticker() : SceneObject("Ticker") {}
  int wakes = 0;
  engine::Routine Loop(float period) {
    for (;;) {
      co_await engine::WaitSeconds(period);
      ++wakes;
      // Wakes 3, 6, 9 and so on also wait for the next frame, so both kinds of wait are exercised.
      if (wakes % 3 == 0) co_await engine::NextFrame();
    }
  }
};

struct Scene {
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  Scene(int routines, int tweens) {
    engine::Log::SetConsole(false);
    auto& e = *engine;
    // The fixed seed comes before the first Range call, so each run draws the same wait periods in
    // the same order.
    e.random().Seed(7);
    for (int i = 0; i < routines; ++i) {
      auto* t = e.root().AddChild<Ticker>();
      t->StartRoutine(t->Loop(e.random().Range(0.1f, 2.0f)), "Loop");
    }
    for (int i = 0; i < tweens; ++i) {
      auto* s = e.uiRoot().AddChild<engine::Sprite>("s", "white");
      auto* tw = s->AddChild<engine::TweenPosition>();
      tw->from = {0, 0, 0};
      tw->to = {100, static_cast<float>(i % 50), 0};
      // Durations run from 0.5 s (i % 7 == 0) to 1.1 s (i % 7 == 6), so the tweens don't all reach
      // their ends in the same frame.
      tw->duration = 0.5f + (i % 7) * 0.1f;
      tw->style = engine::TweenStyle::PingPong;
      tw->PlayForward();
    }
  }
};

void BM_EngineFrame(benchmark::State& state) {
  Scene scene(10'000, 1'000);
  auto& e = *scene.engine;
  // 240 steps of 1/60 s are 4 s of game time, twice the longest wait of 2 s.
  for (int i = 0; i < 240; ++i) e.Step(1.0 / 60);  // warm-up: pools and lists reach their size
  uint64_t frames = 0;
  // Read after the warm-up, so building the scene and growing its buffers stay out of the count.
  const int64_t allocationsBefore = heap::Allocations();
  for (auto _ : state) {
    e.Step(1.0 / 60);
    ++frames;
  }
  const uint64_t allocations = heap::Allocations() - allocationsBefore;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["routines"] = static_cast<double>(e.routines().runningCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameWithDrawList(benchmark::State& state) {
  Scene scene(10'000, 1'000);
  auto& e = *scene.engine;
  for (int i = 0; i < 240; ++i) {
    e.Step(1.0 / 60);
    // The draw list is built in the warm-up too, so its first growth isn't charged to the measured
    // frames.
    e.BuildDrawList();
  }
  uint64_t frames = 0;
  const int64_t allocationsBefore = heap::Allocations();
  for (auto _ : state) {
    e.Step(1.0 / 60);
    e.BuildDrawList();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(heap::Allocations() - allocationsBefore) / static_cast<double>(frames);
  // Size of the last list built, not a sum over the frames.
  state.counters["draw_commands"] = static_cast<double>(e.lastDrawList().commands.size());
}
BENCHMARK(BM_EngineFrameWithDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
