#pragma once
// The sprites of the option windows and the guide: the switch icons (music,
// sound, cards drawn, hints), the close button, the guide's page dots ("bg1"
// for the page shown, "bg3" for the others), and the four pictures of the
// guide with their frame and the explanation tag of the first picture.

#include "art/ArtLibrary.h"

namespace art {

void RegisterOptionSprites(ArtLibrary& library);

}  // namespace art
