#pragma once
// The royal design's court picture: a crowned suit crest in a laurel wreath.
// One crest per suit serves its jack, queen and king; the corner index tells them apart.

#include <cairo.h>

#include "art/cards/CardShapes.h"

namespace art::cards {

void DrawCrest(cairo_t* cr, Suit suit, double w, double h);

}  // namespace art::cards
