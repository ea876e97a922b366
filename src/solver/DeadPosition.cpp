// DeadPosition: the narrowed games, one column at a time, sets of columns' own cards, then two columns.

#include "solver/DeadPosition.h"

#include <bit>

namespace solver {
namespace {

// Positions one column set's narrowed game may walk: most finish in a few hundred.
constexpr uint64_t kColumnSetPositions = 50000;

}  // namespace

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

uint64_t ColumnCards(const Search::State& s, unsigned columns) {
  uint64_t cards = 0;
  for (size_t c = 0; c < 7; ++c)
    if (columns >> c & 1)
      for (int k = 0; k < s.len[c]; ++k) cards |= uint64_t{1} << s.col[c][static_cast<size_t>(k)];
  return cards;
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
  if (ColumnSetsLost(s, kColumnSetPositions, deadline)) {
    kept_.clear();
    return true;
  }
  return false;
}

bool DeadPosition::ColumnSetsLost(const Search::State& s, uint64_t positions,
                                  std::chrono::steady_clock::time_point deadline) {
  unsigned withDown = 0;
  for (int c = 0; c < 7; ++c)
    if (s.down[static_cast<size_t>(c)] > 0) withDown |= 1u << c;
  // Smaller sets first: their games are the quickest, and a lost one is found as soon.
  for (int size = 2; size <= std::popcount(withDown); ++size)
    for (unsigned set = 1; set < 128; ++set) {
      if ((set & withDown) != set || std::popcount(set) != size) continue;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      if (CoreGame(s, ColumnCards(s, set)).Lost(positions)) return true;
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
