#pragma once
// The faces the signs are laid on: "card_1_front" (shared by designs 1 and 2)
// and "card_3_front" … "card_8_front". Decoration stays out of the top strip
// that carries the corner index and out of the middle, where the big symbol sits.

#include <cairo.h>

namespace art::cards {

// `design` is the number of the front design (1, 3 … 8); false for any other.
bool DrawCardFront(cairo_t* cr, int design, double w, double h);

// The rounded outline every card face, back and shadow shares.
void CardOutlinePath(cairo_t* cr, double x, double y, double w, double h);

}  // namespace art::cards
