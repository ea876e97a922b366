/*
 * Paints a card front for a design number straight onto the caller's cairo context. DrawCardFront
 * picks the routine, which lays the gradient and border with Face and then adds any frames or
 * ornaments; Face has to come first or it would cover them. Margins are mostly fractions of the
 * width, even vertical ones, so they match at the sides and the bottom. No cairo state is saved
 * here, so colour and line settings carry over to the next step and back to the caller.
 */
#include "art/cards/CardFronts.h"

#include <algorithm>
#include <cmath>

#include "art/Palette.h"
#include "art/Shapes.h"
#include "art/cards/CardLayout.h"
#include "art/cards/CardPalette.h"
#include "art/cards/CardShapes.h"

namespace art::cards {
namespace {

// The face: a vertical gradient inside the rounded outline and an edge line.
void Face(cairo_t* cr, double w, double h, uint32_t top, uint32_t bottom, uint32_t edge, double edgeWidth) {
  // Cairo centres a stroke on its path, so the outline is pulled in by half the line: an edge of 4
  // runs 2 inside the card and its ink ends exactly at 0 and w.
  const double half = edgeWidth / 2;
  cairo_new_path(cr);
  CardOutlinePath(cr, half, half, w - edgeWidth, h - edgeWidth);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
  AddStop(fill, 0, top);
  AddStop(fill, 1, bottom);
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  SetColor(cr, edge);
  cairo_set_line_width(cr, edgeWidth);
  cairo_stroke(cr);
}

// A rounded frame line `inset` inside the edge.
void InsetFrame(cairo_t* cr, double w, double h, double inset, double line, uint32_t rgb, double alpha) {
  cairo_new_path(cr);
  // The radius shrinks with the inset to follow the card's corner: for w = 200 and an inset of 9
  // it is 17 - 5.4 = 11.6. Deep insets stop at 1.
  RoundedRectPath(cr, inset, inset, w - 2 * inset, h - 2 * inset, std::max(1.0, w * kCornerRadius - inset * 0.6));
  SetColor(cr, rgb, alpha);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

// Widths scale with the card but never drop below 1 unit: 0.007 of 100 would be 0.7 and becomes 1.
double Line(double w, double fraction) {
  return std::max(1.0, w * fraction);
}

void ClassicFront(cairo_t* cr, double w, double h) {
  Face(cr, w, h, 0xFFFDF7, 0xFBF4E6, 0xD9CCB6, Line(w, 0.012));
  InsetFrame(cr, w, h, w * 0.045, Line(w, 0.007), 0xC9A86A, 0.45);
}

void RoyalFront(cairo_t* cr, double w, double h) {
  const uint32_t navy = kCardColors[2];
  Face(cr, w, h, 0xFFFAEE, 0xF8EEDA, MixColor(navy, 0xFFFFFF, 0.35), Line(w, 0.014));
  InsetFrame(cr, w, h, w * 0.042, Line(w, 0.011), kGoldDark, 0.8);
  InsetFrame(cr, w, h, w * 0.062, Line(w, 0.005), navy, 0.35);
  // Small gold lozenges on the two lower corners of the frame.
  for (double x : {w * 0.062, w - w * 0.062}) {
    FillSuit(cr, Suit::Diamond, SuitShape::Geometric, x, h - w * 0.062, w * 0.07, kGold);
  }
}

void CozyFront(cairo_t* cr, double w, double h) {
  Face(cr, w, h, 0xFFF8EC, 0xFCEFDB, 0xE7CFA6, Line(w, 0.013));
  // A stitched seam, as on a cushion.
  const double dash[] = {w * 0.035, w * 0.025};
  // Set after Face so that the border stays solid, and cleared after the frame, because the dash
  // is context state and would break up later strokes.
  cairo_set_dash(cr, dash, 2, 0);
  InsetFrame(cr, w, h, w * 0.045, Line(w, 0.008), 0xE9A77F, 0.55);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_new_path(cr);
  PawPath(cr, w * 0.17, h * 0.9, w * 0.13, -0.35);
  PawPath(cr, w * 0.83, h * 0.9, w * 0.13, 0.35);
  SetColor(cr, palette::kCoral, 0.16);
  cairo_fill(cr);
}

void MinimalFront(cairo_t* cr, double w, double h) {
  Face(cr, w, h, 0xFFFDFA, 0xFCF9F4, 0xE2DDD5, Line(w, 0.01));
}

void BoldFront(cairo_t* cr, double w, double h) {
  const double border = Line(w, 0.034);
  Face(cr, w, h, 0xFFFFFF, 0xF8F6F2, kCardColors[7], border);
  InsetFrame(cr, w, h, border * 1.9, Line(w, 0.006), kCardColors[7], 0.18);
}

// Curls drawn as thin spirals growing from a corner of the frame.
void Curl(cairo_t* cr, double x, double y, double size, int sx, int sy) {
  cairo_new_path(cr);
  // The angle covers 1.3 turns while the radius falls from size / 2 to 0, so the line winds in to
  // a point 0.5 * size across and 0.1 * size up or down from (x, y). The signs mirror it; colour,
  // width and cap are the caller's.
  for (int i = 0; i <= 28; ++i) {
    const double t = i / 28.0;
    const double a = t * 2.6 * M_PI;
    const double r = size * (1 - t) * 0.5;
    const double px = x + sx * (size * 0.5 * t + r * std::cos(a) * 0.8);
    const double py = y + sy * (size * 0.5 * t * 0.2 - r * std::sin(a) * 0.8);
    if (i == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_stroke(cr);
}

void VintageFront(cairo_t* cr, double w, double h) {
  const uint32_t sepia = kCardColors[9];
  Face(cr, w, h, 0xFCF2DE, 0xF2E1BF, MixColor(sepia, 0xF2E1BF, 0.45), Line(w, 0.013));
  InsetFrame(cr, w, h, w * 0.04, Line(w, 0.012), sepia, 0.55);
  InsetFrame(cr, w, h, w * 0.064, Line(w, 0.005), sepia, 0.4);
  // Set after the frames, because InsetFrame changes colour and width; the curls and the flourish
  // share these settings.
  SetColor(cr, kCardColors[10], 0.55);
  cairo_set_line_width(cr, Line(w, 0.009));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double inset = w * 0.09, size = w * 0.16;
  Curl(cr, inset, h - inset, size, +1, -1);
  Curl(cr, w - inset, h - inset, size, -1, -1);
  // A small flourish in the middle of the lower edge.
  cairo_new_path(cr);
  const double y = h - w * 0.052;
  cairo_move_to(cr, w * 0.36, y);
  cairo_curve_to(cr, w * 0.43, y - w * 0.035, w * 0.47, y + w * 0.02, w * 0.5, y - w * 0.01);
  cairo_curve_to(cr, w * 0.53, y + w * 0.02, w * 0.57, y - w * 0.035, w * 0.64, y);
  cairo_stroke(cr);
}

void FourColourFront(cairo_t* cr, double w, double h) {
  Face(cr, w, h, 0xFFFFFF, 0xFAF8F4, 0xDCD7CF, Line(w, 0.012));
  // Four suit inks as a ribbon along the lower edge.
  const uint32_t inks[] = {kClubGreen, kDiamondBlue, kHeartRed, kSpadeBlack};
  const double bandY = h - w * 0.075, bandH = w * 0.028;
  // For w = 100 the segments are 15 wide and the pills 12.6, starting at 21.2, 36.2, 51.2 and
  // 66.2, with gaps of 2.4 between them.
  const double x0 = w * 0.2, segment = (w * 0.6) / 4;
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    RoundedRectPath(cr, x0 + i * segment + segment * 0.08, bandY, segment * 0.84, bandH, bandH / 2);
    SetColor(cr, inks[i], 0.85);
    cairo_fill(cr);
  }
}

}  // namespace

// The radius follows the width passed in, so an outline narrowed for its stroke gets a slightly
// smaller corner. The path is not cleared first; Face does that itself.
void CardOutlinePath(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRectPath(cr, x, y, w, h, w * kCornerRadius);
}

bool DrawCardFront(cairo_t* cr, int design, double w, double h) {
  // Design 2 has no case of its own: it returns false with nothing drawn.
  switch (design) {
    case 1:
      ClassicFront(cr, w, h);
      return true;
    case 3:
      RoyalFront(cr, w, h);
      return true;
    case 4:
      CozyFront(cr, w, h);
      return true;
    case 5:
      MinimalFront(cr, w, h);
      return true;
    case 6:
      BoldFront(cr, w, h);
      return true;
    case 7:
      VintageFront(cr, w, h);
      return true;
    case 8:
      FourColourFront(cr, w, h);
      return true;
    default:
      return false;
  }
}

}  // namespace art::cards
