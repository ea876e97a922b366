#pragma once
// The table's new hand for a seed, before the deal adjustment: the random
// source seeded, the ordered deck drawn from once at random (as the table
// shuffles), dealt by deck index (0 … 23 the stock, 24 … 51 the columns) and
// written in a deal line's order (the columns, then the stock).

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Random.h"
#include "solver/DealText.h"

namespace solvetool {

// A deck in the table's deal order as a deal line's order.
inline solver::Deal FromDeckOrder(const std::vector<solver::CardId>& deck) {
  solver::Deal deal{};
  std::copy(deck.begin() + 24, deck.end(), deal.begin());
  std::copy(deck.begin(), deck.begin() + 24, deal.begin() + 28);
  return deal;
}

inline solver::Deal SeededDeal(uint64_t seed) {
  engine::Random random(seed);
  std::vector<solver::CardId> source;
  for (int c = 0; c < solver::kDeckSize; ++c) source.push_back(static_cast<solver::CardId>(c));
  std::vector<solver::CardId> deck;
  while (!source.empty()) {
    const int pick = random.Range(0, static_cast<int>(source.size()));
    deck.push_back(source[static_cast<size_t>(pick)]);
    source.erase(source.begin() + pick);
  }
  return FromDeckOrder(deck);
}

}  // namespace solvetool
