/*
 * Draws the small props as outlined cairo shapes and registers each under its sprite name. Each
 * drawing first fits its own design box to the wanted size, then paints from back to front in
 * those units. Outlined shapes are filled with the path kept, so that Outline can stroke the same
 * edge and clear it for the next shape.
 */
#include "art/island/IslandPropSprites.h"

#include <cairo.h>

#include "art/ArtLibrary.h"
#include "art/Palette.h"
#include "art/Shapes.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Needs a path that is still set: after cairo_fill instead of cairo_fill_preserve it would draw
// nothing. The ink colour stays set, so the next shape has to pick its own.
void Outline(cairo_t* cr, double width) {
  SetColor(cr, palette::kInk);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void DrawOfferingFish(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 120, 90);
  // The tail starts at 88 and the body, painted later, reaches to 54 + 40 = 94, so the body hides
  // the joint.
  cairo_move_to(cr, 88, 45);
  cairo_line_to(cr, 112, 24);
  cairo_line_to(cr, 112, 66);
  cairo_close_path(cr);
  SetColor(cr, Shade(palette::kSea, 0.8));
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  EllipsePath(cr, 54, 45, 40, 24);
  SetColor(cr, palette::kSea);
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  cairo_arc(cr, 32, 40, 5, 0, 2 * kPi);
  SetColor(cr, palette::kInk);
  cairo_fill(cr);
}

void DrawOfferingShell(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 100, 90);
  cairo_move_to(cr, 50, 84);
  cairo_curve_to(cr, 4, 70, 4, 14, 50, 8);
  cairo_curve_to(cr, 96, 14, 96, 70, 50, 84);
  SetColor(cr, palette::kCoral);
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  for (double x : {28.0, 50.0, 72.0}) {
    cairo_move_to(cr, 50, 80);
    cairo_line_to(cr, x, 18);
  }
  SetColor(cr, Shade(palette::kCoral, 0.7));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void DrawPresent(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 100, 100);
  SoftEllipseShadow(cr, 50, 92, 40, 7, 0.25);
  RoundedRectPath(cr, 12, 36, 76, 52, 6);
  SetColor(cr, palette::kRed);
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  RoundedRectPath(cr, 6, 24, 88, 18, 5);
  SetColor(cr, Shade(palette::kRed, 1.15));
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  cairo_rectangle(cr, 43, 24, 14, 64);
  SetColor(cr, palette::kSun);
  cairo_fill(cr);
  for (double dx : {-1.0, 1.0}) {
    // The loops are centred at 35 and 65 and end at 49 and 51; their outlines, 3 units wide, close
    // the gap between them.
    EllipsePath(cr, 50 + dx * 15, 16, 14, 9);
    SetColor(cr, palette::kSun);
    cairo_fill_preserve(cr);
    Outline(cr, 3);
  }
}

void DrawBalloon(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 80, 110);
  // The string starts at 72, above the balloon's lower edge at 38 + 36 = 74, so its upper end is
  // hidden.
  cairo_move_to(cr, 40, 72);
  cairo_curve_to(cr, 30, 86, 50, 96, 40, 110);
  SetColor(cr, palette::kInk);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  EllipsePath(cr, 40, 38, 32, 36);
  SetColor(cr, palette::kCoral);
  cairo_fill_preserve(cr);
  Outline(cr, 4);
  EllipsePath(cr, 28, 24, 8, 12);
  SetColor(cr, 0xFFFFFF, 0.55);
  cairo_fill(cr);
}

// A little house with a rising arrow: build the next step.
void DrawDevelopIcon(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 100, 100);
  cairo_move_to(cr, 14, 50);
  cairo_line_to(cr, 46, 22);
  cairo_line_to(cr, 78, 50);
  cairo_close_path(cr);
  SetColor(cr, palette::kCoral);
  cairo_fill_preserve(cr);
  Outline(cr, 5);
  cairo_rectangle(cr, 22, 50, 48, 36);
  SetColor(cr, palette::kCream);
  cairo_fill_preserve(cr);
  Outline(cr, 5);
  cairo_rectangle(cr, 39, 64, 14, 22);
  SetColor(cr, Shade(palette::kSand, 0.8));
  cairo_fill(cr);
  // The shaft's line reaches left to 77, over the roof's corner at 78, so the arrow comes after
  // the house.
  cairo_move_to(cr, 84, 12);
  cairo_line_to(cr, 98, 30);
  cairo_line_to(cr, 89, 30);
  cairo_line_to(cr, 89, 52);
  cairo_line_to(cr, 79, 52);
  cairo_line_to(cr, 79, 30);
  cairo_line_to(cr, 70, 30);
  cairo_close_path(cr);
  SetColor(cr, palette::kGrass);
  cairo_fill_preserve(cr);
  Outline(cr, 4);
}

}  // namespace

void RegisterIslandPropSprites(ArtLibrary& library) {
  library.Register("island_offering_fish", DrawOfferingFish);
  library.Register("island_offering_shell", DrawOfferingShell);
  library.Register("island_present", DrawPresent);
  library.Register("island_balloon", DrawBalloon);
  library.Register("island_develop", DrawDevelopIcon);
}

}  // namespace art
