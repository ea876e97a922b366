#pragma once
// The main screen's pictures: the bottom menu "menu_bottom", the main buttons
// "menu_btn_option|card|shop|cat|island", the top bars' "menu_pill" with the
// "menu_fish" and "menu_heart" icons, the start button "menu_start", the
// extend button "menu_extend" and the clear panel "menu_clear_panel".

#include "art/ArtLibrary.h"

namespace art {

void RegisterMenuSprites(ArtLibrary& library);

}  // namespace art
