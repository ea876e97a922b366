/*
 * Paints the application icon back to front in a 100 by 100 design box, so that each shape covers
 * part of the one before it: tile, sun, tilted card, island, palm. RegisterAppIcon hands the
 * drawing function to the library, which then serves it like any other sprite.
 */
#include "art/AppIcon.h"

#include "art/Palette.h"
#include "art/Shapes.h"

namespace art {
namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

void DrawAppIcon(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 100, 100);
  // The tile: sea from light to deep, a little inside the box, as icon themes leave room.
  RoundedRectPath(cr, 4, 4, 92, 92, 22);
  cairo_pattern_t* sea = cairo_pattern_create_linear(0, 4, 0, 96);
  AddStop(sea, 0, 0x8FDDE6);
  AddStop(sea, 0.55, palette::kSea);
  AddStop(sea, 1, palette::kDeepSea);
  cairo_set_source(cr, sea);
  cairo_fill(cr);
  cairo_pattern_destroy(sea);
  // Sun.
  EllipsePath(cr, 74, 24, 11, 11);
  SetColor(cr, palette::kSun);
  cairo_fill(cr);
  // The card, tilted, standing behind the island.
  cairo_save(cr);
  // The origin moves to the card's centre before the turn, so the card tilts about its own middle.
  // Until the restore, the outline and the heart use coordinates local to the card.
  cairo_translate(cr, 40, 48);
  cairo_rotate(cr, -12 * kPi / 180);
  RoundedRectPath(cr, -17, -24, 34, 48, 5);
  SetColor(cr, 0xFFFBF3);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.2);
  SetColor(cr, MixColor(palette::kSand, palette::kInk, 0.35));
  cairo_stroke(cr);
  cairo_move_to(cr, 0, 9);
  cairo_curve_to(cr, -15, -1, -9, -15, 0, -7);
  cairo_curve_to(cr, 9, -15, 15, -1, 0, 9);
  SetColor(cr, palette::kRed);
  cairo_fill(cr);
  cairo_restore(cr);
  // Island.
  EllipsePath(cr, 52, 76, 36, 11);
  SetColor(cr, palette::kSand);
  cairo_fill(cr);
  EllipsePath(cr, 56, 72, 26, 6);
  SetColor(cr, palette::kGrass);
  cairo_fill(cr);
  // Palm: a bent trunk and three leaves.
  cairo_move_to(cr, 66, 72);
  cairo_curve_to(cr, 66, 58, 70, 48, 74, 42);
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, 0x9A6A3C);
  cairo_stroke(cr);
  SetColor(cr, 0x4E9E4A);
  // Each leaf lies along the turned x axis, from 1 unit behind the trunk's top to 21 units beyond
  // it. With y pointing down, negative angles point upwards.
  for (const double angle : {-150.0, -60.0, 20.0}) {
    cairo_save(cr);
    cairo_translate(cr, 74, 42);
    cairo_rotate(cr, angle * kPi / 180);
    EllipsePath(cr, 10, 0, 11, 3.6);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void RegisterAppIcon(ArtLibrary& library) {
  library.Register("app_icon", DrawAppIcon);
}

}  // namespace art
