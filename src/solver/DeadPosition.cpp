// DeadPosition: the narrowed games, one column at a time, sets of columns' own cards, then two columns.

#include "solver/DeadPosition.h"

#include <algorithm>
#include <bit>

namespace solver {
namespace {

// The largest column sets drawn in with their talon hosts: larger ones decide few hands more, slowly.
constexpr int kLargestTalonHostSet = 4;

}  // namespace

uint64_t ColumnCore(const Search::State& s, int c) {
  uint64_t core = 0;
  for (int k = 0; k < s.len[static_cast<size_t>(c)]; ++k) {
    const CardId card = s.col[static_cast<size_t>(c)][static_cast<size_t>(k)];
    core |= uint64_t{1} << card;
    // A king goes only onto an empty column, so it has no hosts to add.
    if (Rank(card) == kRanks) continue;
    const int first = Suit(card) >= 2 ? 0 : 2;
    // Suits 0 and 1 are one colour, 2 and 3 the other. A card's number is suit * 13 + rank - 1, so
    // leaving out the -1 gives the card one rank higher: card 4 (suit 0, rank 5) adds 31 and 44,
    // the sixes of suits 2 and 3.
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

uint64_t TalonHosts(const Search::State& s, uint64_t cards) {
  uint64_t talon = 0;
  for (int k = 0; k < s.talonLen; ++k) talon |= uint64_t{1} << s.talon[static_cast<size_t>(k)];
  uint64_t hosts = 0;
  for (int c = 0; c < kDeckSize; ++c) {
    if (!(cards >> c & 1) || Rank(static_cast<CardId>(c)) == kRanks) continue;
    const int first = Suit(static_cast<CardId>(c)) >= 2 ? 0 : 2;
    for (int other = first; other < first + 2; ++other)
      hosts |= uint64_t{1} << (other * kRanks + Rank(static_cast<CardId>(c)));
  }
  // Hosts lying in a column or on a foundation are dropped here, so they stay free cards unless
  // `cards` holds them already.
  return hosts & talon;
}

bool DeadPosition::Prepare(const Search::State& s, uint64_t positions, std::chrono::steady_clock::time_point deadline) {
  kept_.clear();
  for (int c = 0; c < 7; ++c) {
    if (s.down[static_cast<size_t>(c)] == 0) continue;
    // False means only "not proved": the games kept so far stay, and IsDead can still use them.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    auto game = std::make_unique<CoreGame>(s, ColumnCore(s, c));
    // A walk that ran past its limit has marked nothing, so it could answer neither StartDead nor
    // IsDead.
    if (!game->WalkAll(positions)) continue;
    if (game->StartDead()) {
      kept_.clear();
      return true;
    }
    // A game without dead positions would cost IsDead a lookup each time and never say yes.
    if (game->DeadCount() > 0) kept_.push_back(std::move(game));
  }
  if (ColumnSetsLost(s, kColumnSetPositions, deadline)) {
    kept_.clear();
    return true;
  }
  return false;
}

namespace {

// Every set of two up to `largest` columns holding face-down cards, smaller sets first (their games
// are the quickest, and a lost one is found as soon): true when one narrowed game, with the core
// `coreOf(cards of the set)`, has no win.
template <typename CoreOf>
bool SomeColumnSetLost(const Search::State& s, int largest, uint64_t positions,
                       std::chrono::steady_clock::time_point deadline, CoreOf&& coreOf) {
  unsigned withDown = 0;
  for (int c = 0; c < 7; ++c)
    if (s.down[static_cast<size_t>(c)] > 0) withDown |= 1u << c;
  for (int size = 2; size <= std::min(largest, std::popcount(withDown)); ++size)
    for (unsigned set = 1; set < 128; ++set) {
      // Bit c of `set` stands for column c. With columns 1, 2 and 4 in `withDown` (22), set 6
      // passes at size 2, while set 3 fails because column 0 has no face-down card.
      if ((set & withDown) != set || std::popcount(set) != size) continue;
      // The clock is read only between games; within one game `positions` is the bound.
      if (std::chrono::steady_clock::now() >= deadline) return false;
      // Lost also answers false when it runs out of positions, so a false here just moves on to
      // the next set.
      if (CoreGame(s, coreOf(ColumnCards(s, set))).Lost(positions)) return true;
    }
  return false;
}

}  // namespace

bool DeadPosition::ColumnSetsLost(const Search::State& s, uint64_t positions,
                                  std::chrono::steady_clock::time_point deadline) {
  return SomeColumnSetLost(s, 7, positions, deadline, [](uint64_t cards) { return cards; });
}

bool DeadPosition::ColumnSetsWithTalonHostsLost(const Search::State& s, uint64_t positions,
                                                std::chrono::steady_clock::time_point deadline) {
  return SomeColumnSetLost(s, kLargestTalonHostSet, positions, deadline,
                           [&s](uint64_t cards) { return cards | TalonHosts(s, cards); });
}

bool DeadPosition::PairsLost(const Search::State& s, uint64_t positions,
                             std::chrono::steady_clock::time_point deadline) {
  std::array<uint64_t, 7> cores{};
  // A core of 0 marks a column to skip; one with face-down cards holds at least one card, so its
  // core is never 0.
  for (int c = 0; c < 7; ++c)
    if (s.down[static_cast<size_t>(c)] > 0) cores[static_cast<size_t>(c)] = ColumnCore(s, c);
  for (size_t a = 0; a < 7; ++a)
    for (size_t b = a + 1; b < 7; ++b) {
      if (cores[a] == 0 || cores[b] == 0) continue;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      // With both cores joined, a host buried in the other column counts as a core card that must
      // be dug out, where a single-column game would treat it as free.
      if (CoreGame(s, cores[a] | cores[b]).Lost(positions)) return true;
    }
  return false;
}

// One game is enough, as each allows every move the hand does; false proves nothing about the
// position.
bool DeadPosition::IsDead(const Search::State& s) const {
  for (const auto& game : kept_)
    if (game->IsDead(s)) return true;
  return false;
}

}  // namespace solver
