#pragma once
// The nine card backs ("card_back_01" … "card_back_09"): a two-colour pattern
// inside a cream border, and the soft shadow every card casts ("card_shadow").

#include <cairo.h>

namespace art::cards {

inline constexpr int kCardBackCount = 9;

// `index` 1 … 9; false for any other.
bool DrawCardBack(cairo_t* cr, int index, double w, double h);

// The shadow of a card, drawn for the shadow box of the card layout: the card
// sits inside it with room for the blur, the shadow falls a little below.
void DrawCardShadow(cairo_t* cr, double w, double h);

}  // namespace art::cards
