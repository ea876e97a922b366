#pragma once
// The application's icon, as desktops show it in menus and task bars: a
// rounded sea tile with a sandy island, a palm and a card with a heart. Big,
// simple shapes, so that it still reads at 16 pixels.

#include "art/ArtLibrary.h"

namespace art {

// The sizes desktops look for (the hicolor theme's folders).
inline constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

void DrawAppIcon(cairo_t* cr, double w, double h);
// "app_icon".
void RegisterAppIcon(ArtLibrary& library);

}  // namespace art
