#pragma once
// The item icons: the three skills, the heart of the shop and the fish offering.

#include "art/ArtLibrary.h"

namespace art {

void RegisterIconSprites(ArtLibrary& library);

}  // namespace art
