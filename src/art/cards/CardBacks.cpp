/*
 * Draws the card backs and the shadow under a card. DrawCardBack paints the cream card, clips to a
 * rounded panel, fills it with the design's ground, sets the ink and then calls the design's
 * pattern function. Patterns therefore choose no colour themselves and may run past the panel,
 * since the clip trims them. Sizes inside a pattern are multiples of the panel's unit, which
 * follows the card's width, so the motifs scale with the card.
 */
#include "art/cards/CardBacks.h"

#include <algorithm>
#include <cmath>

#include "art/Palette.h"
#include "art/Shapes.h"
#include "art/cards/CardFronts.h"
#include "art/cards/CardLayout.h"
#include "art/cards/CardShapes.h"

namespace art::cards {
namespace {

// The patterned panel inside the border, in pixels; `u` is the pattern's unit.
struct Panel {
  double x, y, w, h, u;
};

using PatternFunction = void (*)(cairo_t*, const Panel&);

struct BackDesign {
  uint32_t base;     // the panel's ground
  uint32_t pattern;  // the pattern's ink
  PatternFunction draw;
};

void Stripes(cairo_t* cr, const Panel& p) {
  const double step = p.u * 1.3;
  // A stripe leans right by the full panel height, so the first one starts that far to the left;
  // otherwise the upper left corner would stay bare.
  for (double x = p.x - p.h; x < p.x + p.w + p.h; x += step) {
    cairo_move_to(cr, x, p.y + p.h);
    cairo_line_to(cr, x + p.h, p.y);
    cairo_line_to(cr, x + p.h + step * 0.45, p.y);
    cairo_line_to(cr, x + step * 0.45, p.y + p.h);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
}

void Dots(cairo_t* cr, const Panel& p) {
  const double step = p.u * 1.25;
  int row = 0;
  // Rows 0.866 of a step apart with every other row shifted by half a step put each dot at the
  // same distance from its six neighbours.
  for (double y = p.y + step / 2; y < p.y + p.h + step; y += step * 0.866, ++row) {
    const double shift = row % 2 == 0 ? 0 : step / 2;
    for (double x = p.x + shift; x < p.x + p.w + step; x += step) EllipsePath(cr, x, y, p.u * 0.28, p.u * 0.28);
  }
  cairo_fill(cr);
}

void Waves(cairo_t* cr, const Panel& p) {
  const double step = p.u * 1.1;
  cairo_set_line_width(cr, p.u * 0.22);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  int row = 0;
  for (double y = p.y + step * 0.6; y < p.y + p.h + step; y += step * 0.75, ++row) {
    const double shift = row % 2 == 0 ? 0 : step / 2;
    cairo_move_to(cr, p.x - step + shift, y);
    // Each pass draws a crest and a trough and ends at (x + step, y), where the next pass begins,
    // so the row is one unbroken line. It starts a step outside the panel to hide its end.
    for (double x = p.x - step + shift; x < p.x + p.w + step; x += step) {
      cairo_curve_to(cr, x + step * 0.25, y - step * 0.45, x + step * 0.5, y - step * 0.45, x + step * 0.6,
                     y - step * 0.1);
      cairo_curve_to(cr, x + step * 0.55, y + step * 0.1, x + step * 0.8, y + step * 0.1, x + step, y);
    }
    cairo_stroke(cr);
  }
}

void Paws(cairo_t* cr, const Panel& p) {
  const double step = p.u * 1.9;
  int row = 0;
  for (double y = p.y + step * 0.45; y < p.y + p.h + step; y += step * 0.8, ++row) {
    const double shift = row % 2 == 0 ? 0 : step / 2;
    for (double x = p.x + step * 0.3 + shift; x < p.x + p.w + step; x += step)
      PawPath(cr, x, y, p.u * 0.85, row % 2 == 0 ? -0.3 : 0.3);
  }
  cairo_fill(cr);
}

void Scales(cairo_t* cr, const Panel& p) {
  // Rows of overlapping half circles, each row drawn over the one above it.
  const double r = p.u * 0.7;
  cairo_set_line_width(cr, p.u * 0.14);
  int row = 0;
  for (double y = p.y - r; y < p.y + p.h + r; y += r * 0.75, ++row) {
    const double shift = row % 2 == 0 ? 0 : r;
    for (double x = p.x - r + shift; x < p.x + p.w + 2 * r; x += 2 * r) {
      // Without a new sub-path Cairo would join the arcs with straight lines. With y pointing
      // down, 0 to π traces the lower half of the circle.
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, r * 0.86, 0, M_PI);
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, r * 0.5, 0.15 * M_PI, 0.85 * M_PI);
    }
    cairo_stroke(cr);
  }
}

void Stars(cairo_t* cr, const Panel& p) {
  const double step = p.u * 1.6;
  int row = 0;
  for (double y = p.y + step * 0.4; y < p.y + p.h + step; y += step * 0.7, ++row) {
    const double shift = row % 2 == 0 ? 0 : step / 2;
    for (double x = p.x + shift; x < p.x + p.w + step; x += step) {
      StarPath(cr, x, y, p.u * 0.45, p.u * 0.2, 5, row * 0.3);
      EllipsePath(cr, x + step / 2, y + step * 0.1, p.u * 0.08, p.u * 0.08);
    }
  }
  cairo_fill(cr);
}

void Gingham(cairo_t* cr, const Panel& p) {
  const double step = p.u * 1.2;
  for (double x = p.x; x < p.x + p.w; x += step) cairo_rectangle(cr, x, p.y, step / 2, p.h);
  // The upright bands need their own fill. At the 0.45 alpha set by DrawCardBack, a second layer
  // raises the crossings to about 0.70; one fill for both directions would leave them at 0.45.
  cairo_fill(cr);
  // Where the bands cross the colour is stronger, as in woven cloth.
  for (double y = p.y; y < p.y + p.h; y += step) cairo_rectangle(cr, p.x, y, p.w, step / 2);
  cairo_fill(cr);
}

void Fish(cairo_t* cr, const Panel& p) {
  const double step = p.u * 2;
  int row = 0;
  for (double y = p.y + step * 0.35; y < p.y + p.h + step; y += step * 0.55, ++row) {
    const double shift = row % 2 == 0 ? 0 : step / 2;
    for (double x = p.x + shift; x < p.x + p.w + step; x += step) FishPath(cr, x, y, p.u * 1.3);
  }
  cairo_fill(cr);
}

void Argyle(cairo_t* cr, const Panel& p) {
  const double dw = p.u * 1.5, dh = p.u * 2.1;
  int row = 0;
  for (double y = p.y; y < p.y + p.h + dh; y += dh / 2, ++row) {
    const double shift = row % 2 == 0 ? 0 : dw / 2;
    for (double x = p.x + shift; x < p.x + p.w + dw; x += dw) {
      if (row % 2 != 0) continue;
      cairo_move_to(cr, x, y - dh / 2);
      cairo_line_to(cr, x + dw / 2, y);
      cairo_line_to(cr, x, y + dh / 2);
      cairo_line_to(cr, x - dw / 2, y);
      cairo_close_path(cr);
    }
  }
  cairo_fill(cr);
  // Thin crossing threads over the diamonds.
  cairo_set_line_width(cr, p.u * 0.07);
  for (double x = p.x - p.h; x < p.x + p.w + p.h; x += dw) {
    cairo_move_to(cr, x, p.y);
    // The run of dw for every dh down makes the threads parallel to the diamonds' sides.
    cairo_line_to(cr, x + p.h * dw / dh, p.y + p.h);
    cairo_move_to(cr, x, p.y);
    cairo_line_to(cr, x - p.h * dw / dh, p.y + p.h);
  }
  cairo_stroke(cr);
}

// Row order is the sprite number: DrawCardBack reads row index - 1. If kCardBackCount grows
// without a new row here, the added entry has a null draw function and calling it would crash.
constexpr BackDesign kBacks[kCardBackCount] = {
    {palette::kCoral, 0xFFB4A6, Stripes},  // 01 coral stripes
    {palette::kSea, 0xE8FAFB, Dots},       // 02 lagoon polka dots
    {palette::kDeepSea, 0x4FC6D3, Waves},  // 03 waves
    {0xF3DDB0, 0xC98B5A, Paws},            // 04 sandy paw prints
    {0x58A86A, 0xA6DC8E, Scales},          // 05 fish scales
    {0x2D3F72, palette::kSun, Stars},      // 06 starry night
    {0xFFF1EE, 0xD8343C, Gingham},         // 07 picnic gingham
    {0x3275B8, 0xE6F2FF, Fish},            // 08 school of fish
    {0x8C3D6B, 0xD982AE, Argyle},          // 09 plum argyle
};

// A round badge in the middle of the back: the pattern's ink on the ground colour.
void CentreBadge(cairo_t* cr, const Panel& p, const BackDesign& d) {
  const double cx = p.x + p.w / 2, cy = p.y + p.h / 2, r = p.w * 0.22;
  cairo_new_path(cr);
  EllipsePath(cr, cx, cy, r, r);
  SetColor(cr, d.base);
  cairo_fill_preserve(cr);
  SetColor(cr, d.pattern);
  cairo_set_line_width(cr, std::max(1.0, p.u * 0.16));
  cairo_stroke(cr);
  cairo_new_path(cr);
  EllipsePath(cr, cx, cy, r * 0.78, r * 0.78);
  cairo_set_line_width(cr, std::max(1.0, p.u * 0.06));
  cairo_stroke(cr);
  // A cat's face, the game's own mark.
  const double s = r * 0.5;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.95, cy + s * 0.05);
  cairo_line_to(cr, cx - s * 0.85, cy - s * 0.95);
  cairo_line_to(cr, cx - s * 0.3, cy - s * 0.55);
  cairo_curve_to(cr, cx - s * 0.1, cy - s * 0.62, cx + s * 0.1, cy - s * 0.62, cx + s * 0.3, cy - s * 0.55);
  cairo_line_to(cr, cx + s * 0.85, cy - s * 0.95);
  cairo_line_to(cr, cx + s * 0.95, cy + s * 0.05);
  cairo_curve_to(cr, cx + s * 0.95, cy + s * 0.75, cx + s * 0.45, cy + s * 0.95, cx, cy + s * 0.95);
  cairo_curve_to(cr, cx - s * 0.45, cy + s * 0.95, cx - s * 0.95, cy + s * 0.75, cx - s * 0.95, cy + s * 0.05);
  cairo_close_path(cr);
  SetColor(cr, d.pattern);
  cairo_fill(cr);
  cairo_new_path(cr);
  EllipsePath(cr, cx - s * 0.38, cy + s * 0.05, s * 0.13, s * 0.17);
  EllipsePath(cr, cx + s * 0.38, cy + s * 0.05, s * 0.13, s * 0.17);
  // The eyes take the ground colour, so they look like holes cut through the face.
  SetColor(cr, d.base);
  cairo_fill(cr);
}

}  // namespace

bool DrawCardBack(cairo_t* cr, int index, double w, double h) {
  // Rejects a bad number before anything is painted or the table is read.
  if (index < 1 || index > kCardBackCount) return false;
  const BackDesign& d = kBacks[index - 1];
  const double edge = std::max(1.0, w * 0.012);

  cairo_new_path(cr);
  // Half the line width is kept free on each side, so the stroke stays inside the drawn size: at w
  // = 200 the line is 2.4 wide and the outline starts at 1.2.
  CardOutlinePath(cr, edge / 2, edge / 2, w - edge, h - edge);
  SetColor(cr, 0xFFF8EC);
  cairo_fill_preserve(cr);
  SetColor(cr, 0xDCCDB4);
  cairo_set_line_width(cr, edge);
  cairo_stroke(cr);

  const double margin = w * 0.07;
  const Panel p{margin, margin, w - 2 * margin, h - 2 * margin, w / 9};
  // The panel lies inside the card's edge, so it gets a tighter corner; the floor of 1 keeps very
  // small cards from reaching zero or less.
  const double radius = std::max(1.0, w * kCornerRadius - margin * 0.55);
  cairo_save(cr);
  cairo_new_path(cr);
  RoundedRectPath(cr, p.x, p.y, p.w, p.h, radius);
  cairo_clip(cr);
  SetColor(cr, d.base);
  cairo_paint(cr);
  cairo_new_path(cr);
  // Only the gingham is translucent, because it builds its darker squares from two overlapping
  // layers.
  SetColor(cr, d.pattern, d.draw == Gingham ? 0.45 : 1);
  d.draw(cr, p);
  cairo_new_path(cr);
  if (index == 2 || index == 6 || index == 8) CentreBadge(cr, p, d);
  // Drops the clip along with the line width and cap the pattern may have changed.
  cairo_restore(cr);

  // A fine line just inside the panel's edge finishes the border.
  cairo_new_path(cr);
  const double inset = w * 0.025;
  // The radius shrinks by the same inset as the sides, so the line runs parallel to the panel's
  // edge around the corners.
  RoundedRectPath(cr, p.x + inset, p.y + inset, p.w - 2 * inset, p.h - 2 * inset, std::max(1.0, radius - inset));
  SetColor(cr, 0xFFFFFF, 0.55);
  cairo_set_line_width(cr, std::max(1.0, w * 0.008));
  cairo_stroke(cr);
  return true;
}

void DrawCardShadow(cairo_t* cr, double w, double h) {
  // The card's own box inside the shadow box, then dropped a little.
  const double cw = w / kShadowBox.w, ch = h / kShadowBox.h;
  const double x = -kShadowBox.x * cw, y = -kShadowBox.y * ch + ch * 0.02;
  const double blur = cw * 0.05;
  constexpr int kLayers = 14;
  for (int i = 0; i < kLayers; ++i) {
    const double t = static_cast<double>(i) / (kLayers - 1);
    // Runs from 0.7 of the blur outside the card to 0.3 inside it: a card 200 wide has layers from
    // +7 to -3. The fade thus begins under the card's edge and no hard rim shows.
    const double grow = blur * (1 - t) - blur * 0.3;
    cairo_new_path(cr);
    RoundedRectPath(cr, x - grow, y - grow, cw + 2 * grow, ch + 2 * grow, cw * kCornerRadius + grow);
    // Where all 14 layers overlap, the opacity builds up to about 0.28, a little under 0.32,
    // because each layer covers only part of what still shows through.
    cairo_set_source_rgba(cr, 0.06, 0.07, 0.1, 0.32 / kLayers);
    cairo_fill(cr);
  }
}

}  // namespace art::cards
