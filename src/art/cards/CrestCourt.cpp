/*
 * Draws a suit crest as overlapping layers: two gold branches, a ribbon with stars, a large suit
 * sign and a crown. DrawCrest picks one ink from the suit's colour and passes it to the ribbon,
 * the sign and the crown's jewels, which ties them together. The wreath and the sign share a
 * centre through the constants, while the ribbon and the crown have fixed heights and must be
 * moved by hand.
 */
#include "art/cards/CrestCourt.h"

#include <cmath>

#include "art/Shapes.h"
#include "art/cards/CardPalette.h"
#include "art/cards/CourtFigure.h"

namespace art::cards {
namespace {

// Layers in the 100 × 123 design box: wreath · ribbon · suit · crown.

constexpr double kCx = 50, kSuitY = 74;

void Wreath(cairo_t* cr) {
  constexpr double radius = 39;
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    // Each branch climbs from the bottom of the ring to its side.
    for (int i = 0; i < 9; ++i) {
      const double t = i / 8.0;
      // The y axis points down, so pi / 2 is the bottom of the ring. The first leaves sit 0.25
      // radians off it, leaving a gap between the branches, and the last at 2.15, somewhat above
      // the middle.
      const double angle = M_PI / 2 + side * (0.25 + t * 1.9);
      const double x = kCx + radius * std::cos(angle), y = kSuitY + radius * std::sin(angle);
      const double along = angle + side * M_PI / 2;  // the direction the branch grows
      // Leaves shrink from 11 at the foot to 7.5 at the tip.
      const double length = 11 - t * 3.5;
      LeafPath(cr, x, y, length, length * 0.45, along - side * 0.75);
      LeafPath(cr, x, y, length, length * 0.45, along + side * 0.35);
    }
    SetColor(cr, kGold);
    cairo_fill_preserve(cr);
    SetColor(cr, kGoldDark);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
}

void Ribbon(cairo_t* cr, uint32_t ink) {
  cairo_new_path(cr);
  cairo_move_to(cr, 16, 103);
  cairo_line_to(cr, 84, 103);
  cairo_line_to(cr, 79, 109.5);
  cairo_line_to(cr, 84, 116);
  cairo_line_to(cr, 16, 116);
  cairo_line_to(cr, 21, 109.5);
  cairo_close_path(cr);
  SetColor(cr, ink);
  cairo_fill_preserve(cr);
  SetColor(cr, kGoldDark);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  cairo_new_path(cr);
  for (double x : {34.0, 50.0, 66.0}) StarPath(cr, x, 109.5, 3, 1.3, 5);
  SetColor(cr, kGold);
  cairo_fill(cr);
}

void SuitShield(cairo_t* cr, Suit suit, uint32_t ink) {
  FillSuit(cr, suit, SuitShape::Geometric, kCx, kSuitY, 50, ink);
  // An engraved line inside and a glint on the upper left.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
  // Drawn with the translucent white set just before, at size 37 inside the sign's 50.
  SuitContour(cr, suit, SuitShape::Geometric, kCx, kSuitY - 1.5, 37, 1.3);
  cairo_new_path(cr);
  EllipsePath(cr, kCx - 10, kSuitY - 10, 3.2, 4.6);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_fill(cr);
}

void Crown(cairo_t* cr, uint32_t ink) {
  cairo_new_path(cr);
  CrownPath(cr, kCx, 48, 40, 25, 5);
  SetColor(cr, kGold);
  cairo_fill_preserve(cr);
  SetColor(cr, kGoldDark);
  cairo_set_line_width(cr, 1.2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, kCx - 20, 42.5, 40, 1.2);
  SetColor(cr, kGoldDark);
  cairo_fill(cr);
  cairo_new_path(cr);
  // The jewels take the suit's ink.
  for (double x : {kCx - 11, kCx, kCx + 11}) EllipsePath(cr, x, 45.5, 2.4, 2.4);
  SetColor(cr, ink);
  cairo_fill(cr);
}

}  // namespace

void DrawCrest(cairo_t* cr, Suit suit, double w, double h) {
  const uint32_t ink = IsRedSuit(suit) ? kCardColors[3] : kCardColors[2];
  cairo_save(cr);
  FitDesign(cr, w, h, kFaceDesignW, kFaceDesignH);
  Wreath(cr);
  Ribbon(cr, ink);
  SuitShield(cr, suit, ink);
  Crown(cr, ink);
  cairo_restore(cr);
}

}  // namespace art::cards
