#pragma once
// The cozy design's court: island cats dressed as jack, queen and king, a
// ginger cat for the red suits and a grey tuxedo cat for the black ones.

#include <cairo.h>

#include "art/cards/CardShapes.h"

namespace art::cards {

void DrawCatCourt(cairo_t* cr, Court court, bool red, double w, double h);

}  // namespace art::cards
