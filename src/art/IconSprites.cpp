/*
 * Draws the item icons in fixed design coordinates, which FitDesign relates to the requested box.
 * The three skill icons start with the same badge and add white arrows or small cards on top,
 * built from shared helpers. The heart and the fish stand alone without a badge. Helpers that move
 * or turn the context restore it, so callers go on in design coordinates.
 */
#include "art/IconSprites.h"

#include <cmath>

#include "art/Palette.h"
#include "art/Shapes.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A round badge every skill icon sits on, so the three read as one family.
void Badge(cairo_t* cr, uint32_t rgb) {
  SoftEllipseShadow(cr, 50, 54, 44, 44, 0.18);
  EllipsePath(cr, 50, 50, 44, 44);
  SetColor(cr, rgb);
  // The path is kept so that the rim follows the same circle. The 4 unit line is centred on radius
  // 44 and so reaches out to 46.
  cairo_fill_preserve(cr);
  SetColor(cr, Shade(rgb, 0.75));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  EllipsePath(cr, 50, 44, 34, 28);
  SetColor(cr, 0xFFFFFF, 0.16);
  cairo_fill(cr);
}

void MiniCard(cairo_t* cr, double x, double y, double w, double h, double angle) {
  cairo_save(cr);
  // (x, y) is the card's centre and the angle is in radians; positive angles turn clockwise on
  // screen, as y points down.
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  RoundedRectPath(cr, -w / 2, -h / 2, w, h, w * 0.16);
  SetColor(cr, palette::kCream);
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kInk, 0.8);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void ArrowHead(cairo_t* cr, double x, double y, double angle, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  // The tip lies `size` ahead of (x, y) and the base 0.6 * `size` behind it. The fill uses the
  // current colour, so the caller sets that first.
  cairo_move_to(cr, size, 0);
  cairo_line_to(cr, -size * 0.6, -size * 0.8);
  cairo_line_to(cr, -size * 0.6, size * 0.8);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Bottom deal: a card pulled up out of a pile.
void DrawBottomDeal(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 100, 100);
  Badge(cr, palette::kSun);
  MiniCard(cr, 42, 62, 30, 40, -0.15);
  MiniCard(cr, 50, 64, 30, 40, 0.05);
  MiniCard(cr, 58, 40, 30, 40, 0.2);
  SetColor(cr, palette::kRed);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 30, 44);
  cairo_line_to(cr, 30, 26);
  cairo_stroke(cr);
  // Turned to point up, the head runs from its base at y 25.4 to its tip at y 11. The base covers
  // the rounded end of the shaft, which reaches y 23, so no gap shows.
  ArrowHead(cr, 30, 20, -kPi / 2, 9);
}

// Revert: an arrow curling back.
void DrawRevert(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 100, 100);
  Badge(cr, palette::kSea);
  SetColor(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The arc sweeps 270 degrees from the left over the top to the bottom, leaving the lower left
  // open. Cairo would join a leftover current point to the arc with a line, but the fill that ends
  // Badge has cleared the path.
  cairo_arc(cr, 52, 54, 20, -kPi * 0.95, kPi * 0.55);
  cairo_stroke(cr);
  ArrowHead(cr, 30, 47, -kPi * 0.42, 12);
}

// Shuffle: two arrows crossing.
void DrawShuffle(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 100, 100);
  Badge(cr, palette::kCoral);
  SetColor(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 22, 36);
  cairo_curve_to(cr, 46, 36, 54, 64, 72, 64);
  cairo_stroke(cr);
  cairo_move_to(cr, 22, 64);
  cairo_curve_to(cr, 46, 64, 54, 36, 72, 36);
  cairo_stroke(cr);
  // With size 10 the base lies 6 units behind x 78, exactly at x 72 where the curves end.
  ArrowHead(cr, 78, 64, 0, 10);
  ArrowHead(cr, 78, 36, 0, 10);
}

void HeartPath(cairo_t* cr, double cx, double cy, double s) {
  // Starts at the bottom point and returns there through the notch, the second curve mirroring the
  // first about cx. For the centre (50, 54) and s = 40 the point is at y 90 and the notch at y 38.
  cairo_move_to(cr, cx, cy + s * 0.9);
  cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.05, cx - s * 0.75, cy - s * 1.05, cx, cy - s * 0.4);
  cairo_curve_to(cr, cx + s * 0.75, cy - s * 1.05, cx + s * 1.3, cy + s * 0.05, cx, cy + s * 0.9);
  cairo_close_path(cr);
}

void DrawHeart(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 100, 100);
  HeartPath(cr, 50, 54, 40);
  SetColor(cr, palette::kCoral);
  cairo_fill_preserve(cr);
  SetColor(cr, Shade(palette::kCoral, 0.7));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  EllipsePath(cr, 34, 36, 8, 5);
  SetColor(cr, 0xFFFFFF, 0.55);
  cairo_fill(cr);
}

void DrawFish(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 100, 70);
  cairo_move_to(cr, 12, 35);
  cairo_curve_to(cr, 30, 8, 62, 8, 76, 35);
  cairo_curve_to(cr, 62, 62, 30, 62, 12, 35);
  cairo_close_path(cr);
  SetColor(cr, palette::kSea);
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kDeepSea);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The tail starts at x 74, 2 units inside the body's end at 76, so the two shapes join without a
  // gap.
  cairo_move_to(cr, 74, 35);
  cairo_line_to(cr, 94, 18);
  cairo_line_to(cr, 94, 52);
  cairo_close_path(cr);
  SetColor(cr, palette::kDeepSea);
  cairo_fill(cr);
  EllipsePath(cr, 28, 31, 4, 4);
  SetColor(cr, palette::kInk);
  cairo_fill(cr);
}

}  // namespace

void RegisterIconSprites(ArtLibrary& library) {
  library.Register("icon_skill1", DrawBottomDeal);
  library.Register("icon_skill2", DrawRevert);
  library.Register("icon_skill3", DrawShuffle);
  library.Register("shop_heart_1", DrawHeart);
  library.Register("food_1", DrawFish);
}

}  // namespace art
