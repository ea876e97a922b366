#pragma once
// The interface's own sprites: pop-up frames and their tinted band, buttons,
// the toast, switches, the arrow, the progress bar and the intro. Frames and
// buttons are drawn at the size they are shown at, so corners stay round at
// any size. "ui_popup_band" is white so that it takes the tableau colour.

#include "art/ArtLibrary.h"

namespace art {

void RegisterUiSprites(ArtLibrary& library);

}  // namespace art
