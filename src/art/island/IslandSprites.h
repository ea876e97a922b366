#pragma once
// The island's sprites, drawn from shapes carried in their names (see
// island/IslandArt.h for the names): ground blobs of sand and grass with a
// lighter rim and a shadow towards the sea, ringed by shallow water and foam;
// ponds, bridge decks, the objects cats sit on, the altar, the portal, fog,
// clouds and the sea's waves. Flat shapes in the game's palette.

#include "art/ArtLibrary.h"

namespace art {

void RegisterIslandSprites(ArtLibrary& library);

}  // namespace art
