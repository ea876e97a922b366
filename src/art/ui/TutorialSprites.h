#pragma once
// The tutorial's sprites: the priest's portraits for the subtitle box
// ("priest_face_normal", "_happy", "_sad", "_fright", "_think"), the
// pointing hand ("ui_hand", fingertip at the top centre) and the subtitle's
// go-on marker ("ui_subtitle_next").

#include "art/ArtLibrary.h"

namespace art {

void RegisterTutorialSprites(ArtLibrary& library);

}  // namespace art
