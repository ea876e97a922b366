#pragma once
// Every sprite of the game in one library. Each family of sprites registers
// itself from here, so a new family is one more line in ArtCatalog.cpp.

#include "art/ArtLibrary.h"

namespace art {

void RegisterAllArt(ArtLibrary& library);

}  // namespace art
