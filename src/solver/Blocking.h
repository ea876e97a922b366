#pragma once
// Blocking: a quick proof that a hand is lost because some card can never
// leave its column — it lies on (or over face-down cards that hold) the cards
// it needs: the lower cards of its suit for a foundation, and both cards it
// could lie on for a column. Loose everywhere else (every face-up card, every
// talon and foundation card counts as free), so a "blocked" answer is exact.

#include "solver/Search.h"

namespace solver {

// True when some face-down card, or the face-up card lying straight on face-down cards, can never move.
bool HasBlockedCard(const Search::State& s);

}  // namespace solver
