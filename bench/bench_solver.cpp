// The solver on a file of deals (by default the shared 2,000), both draw
// modes, each deal with its own budget: the time per deal (median, p90, p99,
// max), how many were won, lost and left undecided, and the process's peak
// memory. A Google Benchmark case per draw mode decides a few fixed seeds.
//
//   bench_solver --deals FILE [--budget SECONDS] [--draw 1|3] [--from N] [--count M]
//                                                             the full table (deals N … N+M−1, from 1)
//                [--positions P]                              each deal searched for P positions at most
//                                                             (the same work on any machine: positions per second)
//                [--each]                                     and a line per deal: number,result,ms,positions
//   bench_solver --benchmark_min_time=0.1                     the short cases

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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

// The 95 % Wilson interval of a share k of n.
std::pair<double, double> Wilson(int k, int n) {
  const double z = 1.96, p = static_cast<double>(k) / n, z2n = z * z / n;
  const double mid = (p + z2n / 2) / (1 + z2n);
  const double half = z * std::sqrt(p * (1 - p) / n + z2n / (4.0 * n)) / (1 + z2n);
  return {mid - half, mid + half};
}

double Percentile(const std::vector<double>& sorted, double q) {
  return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size())))];
}

void Table(const std::vector<solver::Deal>& deals, size_t first, int draw, const solver::Budget& budget, bool each) {
  std::vector<double> ms;
  int won = 0, lost = 0, undecided = 0;
  uint64_t positions = 0;
  for (size_t i = 0; i < deals.size(); ++i) {
    const auto begin = std::chrono::steady_clock::now();
    const solver::Result r = solver::Solve(solver::DealPosition(deals[i], draw), budget);
    positions += r.positions;
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    if (each)
      std::printf("%zu,%s,%.3f,%llu\n", first + i, std::string(solver::OutcomeName(r.outcome)).c_str(), ms.back(),
                  static_cast<unsigned long long>(r.positions));
    won += r.outcome == solver::Outcome::Won;
    lost += r.outcome == solver::Outcome::Lost;
    undecided += r.outcome == solver::Outcome::Undecided;
  }
  std::sort(ms.begin(), ms.end());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "draw %d: %zu deals, budget %.1f s: won %d (%.1f %%), lost %d, undecided %d; ms per deal: median %.3f, "
      "p90 %.3f, p99 %.1f, max %.1f; peak memory %.1f MB\n",
      draw, deals.size(), budget.seconds, won, 100.0 * won / static_cast<double>(deals.size()), lost, undecided,
      Percentile(ms, 0.5), Percentile(ms, 0.9), Percentile(ms, 0.99), ms.back(),
      static_cast<double>(usage.ru_maxrss) / 1024.0);
  double total = 0;
  for (double t : ms) total += t;
  std::printf("draw %d: %llu positions in %.1f s, %.0f positions per second\n", draw,
              static_cast<unsigned long long>(positions), total / 1000, static_cast<double>(positions) / total * 1000);
  // Undecided deals may go either way: the interval runs from "all lost" to "all won".
  const int n = static_cast<int>(deals.size());
  std::printf("draw %d: won share %.1f %% (95 %% interval %.1f … %.1f %%)\n", draw, 100.0 * won / n,
              100.0 * Wilson(won, n).first, 100.0 * Wilson(won + undecided, n).second);
  std::fflush(stdout);
}

void BM_SolveFirstDeals(benchmark::State& state) {
  const int draw = static_cast<int>(state.range(0));
  // The shared file's second deal, won in either mode within some hundred positions.
  const solver::Deal deal = *solver::ParseDeal(
      "C_7 C_K C_8 D_3 H_10 S_Q H_3 C_4 D_1 H_K C_2 D_Q D_5 D_9 D_7 C_5 D_8 S_6 H_4 S_8 H_7 S_10 S_3 C_J D_K C_9 "
      "S_4 S_7 H_9 S_K C_1 C_10 S_J H_1 S_1 H_6 S_2 S_5 D_J C_6 H_2 H_J H_5 S_9 H_Q D_4 D_2 H_8 C_Q D_10 D_6 C_3");
  for (auto _ : state) benchmark::DoNotOptimize(solver::Solve(solver::DealPosition(deal, draw), solver::Budget{1}));
}
BENCHMARK(BM_SolveFirstDeals)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const char* deals = nullptr;
  double budget = 10;
  int onlyDraw = 0;
  size_t from = 1, count = SIZE_MAX;
  bool each = false;
  uint64_t positions = UINT64_MAX;
  for (int i = 1; i < argc; ++i)
    if (!std::strcmp(argv[i], "--each")) each = true;
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--deals")) deals = argv[i + 1];
    if (!std::strcmp(argv[i], "--budget")) budget = std::atof(argv[i + 1]);
    if (!std::strcmp(argv[i], "--draw")) onlyDraw = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--from")) from = std::max(1, std::atoi(argv[i + 1]));
    if (!std::strcmp(argv[i], "--positions")) positions = std::strtoull(argv[i + 1], nullptr, 10);
    if (!std::strcmp(argv[i], "--count")) count = static_cast<size_t>(std::max(0, std::atoi(argv[i + 1])));
  }
  if (deals) {
    std::vector<solver::Deal> list = ReadDeals(deals);
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(from - 1, list.size())));
    if (count < list.size()) list.resize(count);
    if (list.empty()) {
      std::fprintf(stderr, "no deals in %s\n", deals);
      return 1;
    }
    for (int draw : {1, 3})
      if (!onlyDraw || draw == onlyDraw) {
        solver::Budget limits{budget};
        limits.positions = positions;
        Table(list, from, draw, limits, each);
      }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
