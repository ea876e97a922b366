// The winnable deal's redo loop: how long the worker needs to prove the
// next hand, so that it is ready before the deal animation of the hand
// before it has ended (28 flights 0.05 s apart, then 6 turns 0.1 s apart:
// 2.0 s), and the main thread's share (the shuffles and adjustments).
//
//   BM_RedoLoopWorstCase  six shuffles that each use up their whole budget
//                         (seeds the solve tool leaves undecided in draw three)
//   BM_RedoLoopTypical    Prepare on fresh shuffles of a seeded engine, draw 1 and 3
//   BM_PrepareMainThread  the main thread's part of Prepare, which the frame pays

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Settings.h"
#include "solver/DealText.h"
#include "table/CardManager.h"
#include "table/WinnableDeals.h"

namespace {

constexpr double kDealAnimationSeconds = 28 * 0.05 + 6 * 0.1;

const std::string_view kHardDeals[WinnableDeals::kAttempts] = {
    // seed 1
    "C_5 H_6 S_Q D_J S_6 C_4 S_2 H_1 C_6 D_1 C_8 S_5 D_3 S_3 C_7 H_3 D_2 C_Q D_8 C_9 H_8 C_J C_2 D_Q S_9 D_4 S_1 C_K "
    "C_10 D_9 C_1 S_10 H_K H_7 H_J D_7 S_7 D_6 S_J H_9 C_3 H_4 D_K H_10 H_5 H_2 S_8 S_4 S_K D_5 D_10 H_Q",
    // seed 4
    "H_J D_3 H_3 H_1 C_K D_9 H_9 H_Q C_3 H_7 D_10 S_Q D_2 C_10 H_10 S_8 S_2 S_7 H_5 C_5 D_6 D_8 C_Q H_K C_J C_2 C_8 "
    "D_7 D_K H_2 C_9 D_1 D_4 S_3 C_6 S_K S_9 D_Q C_7 D_5 C_4 S_10 S_4 H_6 H_8 H_4 S_6 D_J S_1 C_1 S_J S_5",
    // seed 9
    "D_2 C_5 H_10 D_9 D_8 C_1 S_K S_J D_6 C_J C_8 S_Q H_2 C_3 S_9 D_J H_J D_Q D_7 S_2 D_4 D_K H_1 H_Q S_6 H_7 H_K H_4 "
    "S_4 S_5 S_7 C_9 C_6 H_8 S_1 C_10 S_8 D_5 H_5 C_Q D_10 C_K C_7 C_4 H_9 D_1 H_6 S_3 C_2 S_10 H_3 D_3",
    // seed 23
    "C_3 H_9 D_10 D_9 C_9 S_7 H_7 D_J H_5 S_9 C_4 D_2 C_J S_8 H_3 D_4 S_1 S_J D_3 C_6 S_Q H_8 D_8 C_Q D_6 H_1 H_Q H_4 "
    "C_8 D_K S_10 S_4 H_10 D_7 S_6 C_2 S_2 C_K S_3 C_7 C_10 H_J C_1 H_K D_1 S_K H_6 H_2 D_Q D_5 S_5 C_5",
    // seed 24
    "C_1 S_Q H_7 C_7 S_9 S_7 H_Q C_J C_9 C_2 S_3 H_10 H_1 S_6 H_2 D_1 C_4 H_6 S_2 D_3 S_8 H_8 C_Q D_Q D_4 D_10 D_J H_J "
    "D_7 D_2 D_6 H_9 C_5 S_J S_10 C_K D_5 H_5 S_K D_8 D_9 C_8 C_3 H_3 S_1 C_10 H_4 H_K S_4 S_5 D_K C_6",
    // seed 35
    "D_7 D_1 D_5 D_J S_9 H_K S_10 S_3 H_9 H_10 H_J D_4 H_Q D_K C_7 C_2 H_4 C_10 C_3 C_9 H_5 C_Q S_4 D_9 D_6 D_8 S_5 "
    "S_8 H_1 S_6 S_2 S_Q C_J C_K D_10 S_1 C_6 H_8 H_7 H_6 S_J D_Q S_K S_7 D_2 C_8 C_1 C_5 D_3 H_3 H_2 C_4"};

void BM_RedoLoopWorstCase(benchmark::State& state) {
  std::vector<solver::Deal> deals;
  for (std::string_view line : kHardDeals) deals.push_back(*solver::ParseDeal(line));
  int proved = 0;
  for (auto _ : state) proved += WinnableDeals::FirstProvedWon(deals, 3, WinnableDeals::kSecondsPerShuffle) >= 0;
  state.counters["proved"] = proved;
  state.counters["budget_s"] = WinnableDeals::kSecondsPerShuffle * WinnableDeals::kAttempts;
  state.counters["deal_animation_s"] = kDealAnimationSeconds;
}
BENCHMARK(BM_RedoLoopWorstCase)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

struct Table {
  Table(bool synchronous) {
    engine = std::make_unique<engine::Engine>();
    engine->random().Seed(2026);
    engine->settings().SetBool("workers.synchronous", synchronous);
    table = std::make_unique<CardManager>();
  }
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<CardManager> table;
};

void BM_RedoLoopTypical(benchmark::State& state) {
  const int draw = static_cast<int>(state.range(0));
  Table t(true);
  int proved = 0, hands = 0;
  double worst = 0;
  for (auto _ : state) {
    WinnableDeals deals;
    const auto begin = std::chrono::steady_clock::now();
    deals.Prepare(*t.table, draw);
    worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    proved += deals.Take(draw).has_value();
    ++hands;
  }
  state.counters["proved_share"] = hands ? static_cast<double>(proved) / hands : 0;
  state.counters["worst_s"] = worst;
  state.counters["deal_animation_s"] = kDealAnimationSeconds;
}
BENCHMARK(BM_RedoLoopTypical)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

void BM_PrepareMainThread(benchmark::State& state) {
  Table t(false);
  engine::Engine::Get().settings().SetNumber("deals.winnableSeconds", 0);  // the worker answers at once
  for (auto _ : state) {
    WinnableDeals deals;
    deals.Prepare(*t.table, 1);
    state.PauseTiming();
    deals.Wait();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PrepareMainThread)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
