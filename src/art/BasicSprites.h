#pragma once
// The basic sprites every screen uses: "white" (tinted rectangles), "circle",
// "ui_panel" (drawn at any size, so it serves as a nine-slice frame) and "ui_button".

#include "art/ArtLibrary.h"

namespace art {

void RegisterBasicSprites(ArtLibrary& library);

void DrawWhite(cairo_t* cr, double w, double h);
void DrawCircle(cairo_t* cr, double w, double h);
void DrawPanel(cairo_t* cr, double w, double h);
void DrawButton(cairo_t* cr, double w, double h);

}  // namespace art
