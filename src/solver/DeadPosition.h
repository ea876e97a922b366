#pragma once
// DeadPosition: proofs that a hand is lost, asked once a first search could
// not decide it, and kept for the searches after. Each one narrows the hand
// to a few cards around a column that holds face-down cards — the column's
// cards and every card they could lie on — or around two such columns, where
// each may hold what the other needs, or to the cards of a set of such
// columns alone (or with the talon cards they could lie on), where the
// columns lock each other and the free cards they would need are too few to
// hold them all; and walks the narrowed game
// (CoreGame) to its end. The single columns' walks are kept: a position of
// the search whose narrowed form has no win is lost.

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/CoreGame.h"
#include "solver/Search.h"

namespace solver {

// The cards of column c and the cards each of them could lie on, one bit per card.
uint64_t ColumnCore(const Search::State& s, int c);
// The cards of the columns in `columns` (bit c for column c), one bit per card.
uint64_t ColumnCards(const Search::State& s, unsigned columns);
// The cards of the stock and the waste that a card of `cards` could lie on.
uint64_t TalonHosts(const Search::State& s, uint64_t cards);

class DeadPosition {
 public:
  // Walks each single column's narrowed game whole, up to `positions` positions (kept when it holds
  // positions with no win), and stops at the first one whose start has none; then asks the column
  // sets. True when the hand is proved lost.
  bool Prepare(const Search::State& s, uint64_t positions, std::chrono::steady_clock::time_point deadline);
  // Asks the narrowed games of the cards of every set of two or more columns holding face-down cards,
  // each up to `positions` positions (the cores are small: their walks are short). True when lost.
  static bool ColumnSetsLost(const Search::State& s, uint64_t positions,
                             std::chrono::steady_clock::time_point deadline);
  // The same for sets of up to four columns, with the talon cards their cards could lie on drawn in:
  // slower (up to a second), and a hand the cards alone could not show lost is often lost through those.
  static bool ColumnSetsWithTalonHostsLost(const Search::State& s, uint64_t positions,
                                           std::chrono::steady_clock::time_point deadline);
  // Positions one column set's narrowed game may walk: most finish in a few hundred.
  static constexpr uint64_t kColumnSetPositions = 50000;
  // Asks the narrowed games of two columns at once, each walk up to `positions`. True when lost.
  static bool PairsLost(const Search::State& s, uint64_t positions, std::chrono::steady_clock::time_point deadline);
  // True when a kept walk says the position is lost.
  bool IsDead(const Search::State& s) const;
  bool Empty() const { return kept_.empty(); }

 private:
  std::vector<std::unique_ptr<CoreGame>> kept_;
};

}  // namespace solver
