#pragma once
// The art of the card table, registered by sprite name: the eight front designs
// (faces, rank signs, suit signs, face pictures), the nine backs, the card
// shadow and the twelve table backgrounds.
//
// Rank and suit signs, and the face pictures of designs 2 and 5, are white (with
// greys and alpha) for the card to tint; everything else is in full colour,
// except the table backgrounds, which the table tints with its tableau colour.
// The colours and the layout these sprites are drawn for are in CardPalette.h
// and CardLayout.h.

#include <string>
#include <vector>

#include "art/ArtLibrary.h"

namespace art::cards {

// Every sprite name this art draws, in a stable order.
std::vector<std::string> CardSpriteNames();

// Registers every name of CardSpriteNames with the library.
void RegisterCardArt(ArtLibrary& library);

}  // namespace art::cards
