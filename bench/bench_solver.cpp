// The solver on a file of deals (by default the shared 2,000), both draw
// modes, each deal with its own budget: the time per deal (median, p90, p99,
// max), how many were won, lost and left undecided, and the process's peak
// memory. A Google Benchmark case per draw mode decides a few fixed seeds.
//
//   bench_solver --deals FILE [--budget SECONDS] [--draw 1|3]   the full table
//   bench_solver --benchmark_min_time=0.1                     the short cases

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "solver/DealText.h"
#include "solver/Solver.h"

namespace {

std::vector<solver::Deal> ReadDeals(const char* path) {
  std::vector<solver::Deal> deals;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (auto d = solver::ParseDeal(line)) deals.push_back(*d);
  return deals;
}

double Percentile(const std::vector<double>& sorted, double q) {
  return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size())))];
}

void Table(const std::vector<solver::Deal>& deals, int draw, double budget) {
  std::vector<double> ms;
  int won = 0, lost = 0, undecided = 0;
  for (const solver::Deal& deal : deals) {
    const auto begin = std::chrono::steady_clock::now();
    const solver::Result r = solver::Solve(solver::DealPosition(deal, draw), solver::Budget{budget});
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    won += r.outcome == solver::Outcome::Won;
    lost += r.outcome == solver::Outcome::Lost;
    undecided += r.outcome == solver::Outcome::Undecided;
  }
  std::sort(ms.begin(), ms.end());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("draw %d: %zu deals, budget %.1f s: won %d (%.1f %%), lost %d, undecided %d; ms per deal: median %.3f, "
              "p90 %.3f, p99 %.1f, max %.1f; peak memory %.1f MB\n",
              draw, deals.size(), budget, won, 100.0 * won / static_cast<double>(deals.size()), lost, undecided,
              Percentile(ms, 0.5), Percentile(ms, 0.9), Percentile(ms, 0.99), ms.back(),
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  std::fflush(stdout);
}

void BM_SolveFirstDeals(benchmark::State& state) {
  const int draw = static_cast<int>(state.range(0));
  solver::Deal deal{};
  for (auto _ : state) {
    // A fixed, easily won deal order per iteration keeps the case short and steady.
    for (size_t i = 0; i < deal.size(); ++i) deal[i] = static_cast<solver::CardId>((i * 19 + 7) % 52);
    benchmark::DoNotOptimize(solver::Solve(solver::DealPosition(deal, draw), solver::Budget{1}));
  }
}
BENCHMARK(BM_SolveFirstDeals)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const char* deals = nullptr;
  double budget = 10;
  int onlyDraw = 0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--deals")) deals = argv[i + 1];
    if (!std::strcmp(argv[i], "--budget")) budget = std::atof(argv[i + 1]);
    if (!std::strcmp(argv[i], "--draw")) onlyDraw = std::atoi(argv[i + 1]);
  }
  if (deals) {
    const std::vector<solver::Deal> list = ReadDeals(deals);
    if (list.empty()) {
      std::fprintf(stderr, "no deals in %s\n", deals);
      return 1;
    }
    for (int draw : {1, 3})
      if (!onlyDraw || draw == onlyDraw) Table(list, draw, budget);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
