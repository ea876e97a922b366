/*
 * Draws the plain building blocks of the interface directly in the box's own units, without a
 * design grid. Margins, corner radii and line widths are derived from the box's size with lower
 * limits, so small sprites keep visible edges. The panel and the button are both layered from a
 * soft shadow up to a pale highlight.
 */
#include "art/BasicSprites.h"

#include <algorithm>

#include "art/Palette.h"
#include "art/Shapes.h"

namespace art {

void RegisterBasicSprites(ArtLibrary& library) {
  library.Register("white", DrawWhite);
  library.Register("circle", DrawCircle);
  library.Register("ui_panel", DrawPanel);
  library.Register("ui_button", DrawButton);
}

void DrawWhite(cairo_t* cr, double w, double h) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
}

void DrawCircle(cairo_t* cr, double w, double h) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  EllipsePath(cr, w / 2, h / 2, w / 2, h / 2);
  cairo_fill(cr);
}

// The shadow needs room inside the sprite: the body is inset by `margin` and
// lifted a little, so the shadow falls below it.
void DrawPanel(cairo_t* cr, double w, double h) {
  const double m = std::min(w, h);
  const double margin = std::max(1.0, m * 0.035);
  const double radius = std::max(3.0, m * 0.09);
  // Half a margin stays free above the body and one and a half below. For a 200 by 100 panel the
  // margin is 3.5, so the body spans y 1.75 to 94.75 and leaves 5.25 for the shadow.
  const double x = margin, y = margin * 0.5, bw = w - 2 * margin, bh = h - 2 * margin;
  SoftShadow(cr, x, y + margin * 0.5, bw, bh, radius, margin, 0.35);

  RoundedRectPath(cr, x, y, bw, bh, radius);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + bh);
  AddStop(fill, 0, palette::kCream);
  AddStop(fill, 1, Shade(palette::kCream, 0.97));
  cairo_set_source(cr, fill);
  // The path is kept for the border stroke below. Destroying the pattern drops only this
  // function's reference, as the context holds its own.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);

  const double border = std::max(1.0, m * 0.018);
  cairo_set_line_width(cr, border);
  SetColor(cr, MixColor(palette::kSand, palette::kInk, 0.18));
  cairo_stroke(cr);

  // A faint inner line keeps the edge soft on large panels.
  RoundedRectPath(cr, x + border * 1.5, y + border * 1.5, bw - border * 3, bh - border * 3, radius - border * 1.5);
  cairo_set_line_width(cr, std::max(1.0, border * 0.5));
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_stroke(cr);
}

void DrawButton(cairo_t* cr, double w, double h) {
  const double margin = std::max(1.0, std::min(w, h) * 0.06);
  const double lip = std::max(1.0, h * 0.07);
  const double x = margin, y = margin * 0.5, bw = w - 2 * margin, bh = h - 2 * margin;
  // The limit of half the width keeps the corners of a tall, narrow button from overlapping.
  const double radius = std::min(bh * 0.32, bw / 2);
  SoftShadow(cr, x, y + margin * 0.5, bw, bh, radius, margin, 0.3);

  // The darker body shows below the face as a bottom shade.
  RoundedRectPath(cr, x, y, bw, bh, radius);
  SetColor(cr, Shade(palette::kCoral, 0.8));
  cairo_fill(cr);

  // The face ends one lip above the body, so at a height of 100 a darker strip 7 units high stays
  // visible along the bottom.
  RoundedRectPath(cr, x, y, bw, bh - lip, radius);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, y, 0, y + bh - lip);
  AddStop(face, 0, Shade(palette::kCoral, 1.12));
  AddStop(face, 1, palette::kCoral);
  cairo_set_source(cr, face);
  cairo_fill(cr);
  cairo_pattern_destroy(face);

  RoundedRectPath(cr, x + radius * 0.5, y + bh * 0.08, bw - radius, (bh - lip) * 0.36, radius * 0.6);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
  cairo_fill(cr);
}

}  // namespace art
