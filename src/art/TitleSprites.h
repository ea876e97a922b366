#pragma once
// The title screen's pictures: "title_sea" (sky and sea with soft waves),
// "title_island" (sand, grass and a palm), "title_cat" (a sitting cat) and "title_sun".

#include "art/ArtLibrary.h"

namespace art {

void RegisterTitleSprites(ArtLibrary& library);

void DrawTitleSea(cairo_t* cr, double w, double h);
void DrawTitleIsland(cairo_t* cr, double w, double h);
void DrawTitleCat(cairo_t* cr, double w, double h);
void DrawTitleSun(cairo_t* cr, double w, double h);

}  // namespace art
