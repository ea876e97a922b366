#pragma once
// The big pictures of the jacks, queens and kings of every front design, by the
// design, suit and court their sprite name carries. Designs 2 and 5 are tinted
// by the card, so their pictures are white and greys; the others are in colour.

#include <cairo.h>

#include "art/cards/CardShapes.h"

namespace art::cards {

// Whether a picture exists under the name "card_<design>_<suit>_<court>":
// design 1 and 2 only "dia" (one picture for every suit), design 3 only kings
// (its jacks and queens show the king), designs 4, 6 and 7 "dia" and "clover"
// (one picture for the red and one for the black suits), designs 5 and 8 all four.
bool HasFacePicture(int design, Suit suit, Court court);

// Draws the picture into the w × h box; false when HasFacePicture is false.
bool DrawFacePicture(cairo_t* cr, int design, Suit suit, Court court, double w, double h);

}  // namespace art::cards
