#pragma once
// The suit signs, used small in the card corner and big in the middle of the
// number cards. Drawn white (with alpha) so the card tints them.

#include <cairo.h>

#include "art/cards/CardShapes.h"

namespace art::cards {

enum class SuitStyle {
  Classic,   // pattern_1_: smooth solid suits
  Engraved,  // pattern_2_: geometric suits with an engraved inner line when drawn large
  Outline,   // pattern_3_: a clean line with a pale fill
};

// Draws the suit centred in the w × h box, as large as it fits.
void DrawSuitSign(cairo_t* cr, SuitStyle style, Suit suit, double w, double h);

}  // namespace art::cards
