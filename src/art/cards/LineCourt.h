#pragma once
// The minimal design's court: a line-drawn suit with a small face, wearing the
// jack's feathered cap, the queen's tiara or the king's crown. White lines and
// pale fills only, for the card to tint.

#include <cairo.h>

#include "art/cards/CardShapes.h"

namespace art::cards {

void DrawLineCourt(cairo_t* cr, Suit suit, Court court, double w, double h);

}  // namespace art::cards
