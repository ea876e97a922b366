// Blocking: the cards that may not be free are the face-down ones and the
// lowest face-up card over them; every other card is taken as free. Starting
// from "none of those can leave", a card is marked free once everything over
// it can leave and either its foundation or one of its hosts can be reached;
// marks only grow, so a few passes settle. A card never marked can never move.

#include "solver/Blocking.h"

#include <array>

namespace solver {
namespace {

struct Spot {
  int8_t column = -1;  // −1: not in a column (talon or foundation)
  uint8_t at = 0;
};

}  // namespace

bool HasBlockedCard(const Search::State& s) {
  std::array<Spot, kDeckSize> spot{};
  bool anyDown = false;
  for (int c = 0; c < 7; ++c) {
    for (int k = 0; k < s.len[static_cast<size_t>(c)]; ++k)
      spot[s.col[static_cast<size_t>(c)][static_cast<size_t>(k)]] = {static_cast<int8_t>(c), static_cast<uint8_t>(k)};
    anyDown = anyDown || s.down[static_cast<size_t>(c)] > 0;
  }
  if (!anyDown) return false;

  // free[c][k]: the card at place k of column c (k ≤ down) can leave. Places above down are free.
  std::array<std::array<bool, Search::kColumnRoom>, 7> free{};
  // Everything over place k of column c (the face-down cards and the lowest face-up one) can leave.
  auto uncovered = [&](int c, int k) {
    const auto& f = free[static_cast<size_t>(c)];
    for (int j = k + 1; j <= s.down[static_cast<size_t>(c)]; ++j)
      if (!f[static_cast<size_t>(j)]) return false;
    return true;
  };
  // The card may be reached some day by a card at place k of column c.
  auto reachable = [&](CardId card, int c, int k) {
    const Spot where = spot[card];
    if (where.column < 0) return true;           // talon or foundation
    if (where.column == c) return where.at > k;  // over the card: it has to leave first anyway
    return where.at >= s.down[static_cast<size_t>(where.column)] || uncovered(where.column, where.at);
  };
  auto canLeave = [&](int c, int k) {
    if (!uncovered(c, k)) return false;
    const CardId card = s.col[static_cast<size_t>(c)][static_cast<size_t>(k)];
    const int suit = Suit(card);
    const int rank = Rank(card);
    if (rank == kRanks) return true;  // an empty column may come
    // Onto its foundation: every lower card of its suit first.
    bool up = true;
    for (int r = s.found[static_cast<size_t>(suit)] + 1; r < rank && up; ++r) {
      const CardId lower = static_cast<CardId>(suit * kRanks + r - 1);
      const Spot where = spot[lower];
      if (where.column == c) {
        up = where.at > k;
      } else if (where.column >= 0 && where.at <= s.down[static_cast<size_t>(where.column)]) {
        up = free[static_cast<size_t>(where.column)][where.at];
      }
    }
    if (up) return true;
    // Onto a column: one of the two cards a rank higher of the other colour.
    const int first = suit >= 2 ? 0 : 2;
    for (int other = first; other < first + 2; ++other)
      if (reachable(static_cast<CardId>(other * kRanks + rank), c, k)) return true;
    return false;
  };

  for (bool changed = true; changed;) {
    changed = false;
    for (int c = 0; c < 7; ++c) {
      const int down = s.down[static_cast<size_t>(c)];
      if (down == 0) continue;
      // From the top down: a card's freedom needs the ones over it.
      for (int k = down; k >= 0; --k) {
        bool& f = free[static_cast<size_t>(c)][static_cast<size_t>(k)];
        if (!f && canLeave(c, k)) f = changed = true;
      }
    }
  }
  for (int c = 0; c < 7; ++c)
    for (int k = 0; k <= s.down[static_cast<size_t>(c)] && s.down[static_cast<size_t>(c)] > 0; ++k)
      if (!free[static_cast<size_t>(c)][static_cast<size_t>(k)]) return true;
  return false;
}

}  // namespace solver
