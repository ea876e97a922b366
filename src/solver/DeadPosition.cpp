// DeadPosition: the narrowed games, one column at a time, then two.

#include "solver/DeadPosition.h"

namespace solver {

uint64_t ColumnCore(const Search::State& s, int c) {
  uint64_t core = 0;
  for (int k = 0; k < s.len[static_cast<size_t>(c)]; ++k) {
    const CardId card = s.col[static_cast<size_t>(c)][static_cast<size_t>(k)];
    core |= uint64_t{1} << card;
    if (Rank(card) == kRanks) continue;
    const int first = Suit(card) >= 2 ? 0 : 2;
    for (int other = first; other < first + 2; ++other) core |= uint64_t{1} << (other * kRanks + Rank(card));
  }
  return core;
}

bool DeadPosition::Prepare(const Search::State& s, uint64_t positions, std::chrono::steady_clock::time_point deadline) {
  kept_.clear();
  for (int c = 0; c < 7; ++c) {
    if (s.down[static_cast<size_t>(c)] == 0) continue;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    auto game = std::make_unique<CoreGame>(s, ColumnCore(s, c));
    if (!game->WalkAll(positions)) continue;
    if (game->StartDead()) {
      kept_.clear();
      return true;
    }
    if (game->DeadCount() > 0) kept_.push_back(std::move(game));
  }
  return false;
}

bool DeadPosition::PairsLost(const Search::State& s, uint64_t positions,
                             std::chrono::steady_clock::time_point deadline) {
  std::array<uint64_t, 7> cores{};
  for (int c = 0; c < 7; ++c)
    if (s.down[static_cast<size_t>(c)] > 0) cores[static_cast<size_t>(c)] = ColumnCore(s, c);
  for (size_t a = 0; a < 7; ++a)
    for (size_t b = a + 1; b < 7; ++b) {
      if (cores[a] == 0 || cores[b] == 0) continue;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      if (CoreGame(s, cores[a] | cores[b]).Lost(positions)) return true;
    }
  return false;
}

bool DeadPosition::IsDead(const Search::State& s) const {
  for (const auto& game : kept_)
    if (game->IsDead(s)) return true;
  return false;
}

}  // namespace solver
