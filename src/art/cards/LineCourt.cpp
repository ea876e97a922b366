#include "art/cards/LineCourt.h"

#include <functional>

#include "art/Shapes.h"
#include "art/cards/CourtFigure.h"

namespace art::cards {
namespace {

// Layers in the 100 × 123 design box: suit · face · headwear. Everything is
// white; the pale fills are white with a low alpha.

constexpr double kLine = 3.4;
constexpr double kFill = 0.16;
constexpr double kSuitY = 82, kSuitSize = 62;
constexpr double kHatBase = 61;

using PathBuilder = std::function<void(cairo_t*)>;

void White(cairo_t* cr, double alpha = 1) {
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
}

// A shape drawn as one line around its outside with a pale fill; what lay
// under it is cleared first, so it sits in front of the suit.
void LineShape(cairo_t* cr, const PathBuilder& build) {
  cairo_push_group(cr);
  cairo_new_path(cr);
  build(cr);
  White(cr);
  cairo_set_line_width(cr, 2 * kLine);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill_preserve(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  White(cr, kFill);
  cairo_fill(cr);
  cairo_pattern_t* shape = cairo_pop_group(cr);

  cairo_new_path(cr);
  build(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_set_line_width(cr, 2 * kLine + 2.5);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_source(cr, shape);
  cairo_paint(cr);
  cairo_pattern_destroy(shape);
}

double FaceY(Suit suit) {
  switch (suit) {
    case Suit::Heart:
      return 77;
    case Suit::Spade:
      return 86;
    case Suit::Diamond:
      return 81;
    case Suit::Clover:
      return 82;
  }
  return 82;
}

void Face(cairo_t* cr, Court court, double y) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2.4);
  White(cr);
  cairo_new_path(cr);
  if (court == Court::Queen) {
    // Closed eyes with lashes.
    for (int side : {-1, 1}) {
      const double x = 50 + side * 7;
      cairo_move_to(cr, x - 3.2, y - 1);
      cairo_curve_to(cr, x - 1.5, y + 1.8, x + 1.5, y + 1.8, x + 3.2, y - 1);
      cairo_move_to(cr, x + side * 3.2, y - 1);
      cairo_line_to(cr, x + side * 5, y - 3);
    }
    cairo_stroke(cr);
  } else {
    EllipsePath(cr, 57, y, 2.3, 2.6);
    if (court == Court::King) {
      EllipsePath(cr, 43, y, 2.3, 2.6);
      cairo_fill(cr);
    } else {
      cairo_fill(cr);
      cairo_move_to(cr, 40, y + 0.5);
      cairo_curve_to(cr, 41.5, y - 2, 44.5, y - 2, 46, y + 0.5);
      cairo_stroke(cr);
    }
  }
  cairo_new_path(cr);
  if (court == Court::King) {
    // A handlebar moustache, its ends curling up.
    cairo_move_to(cr, 50, y + 5);
    cairo_curve_to(cr, 47, y + 8.5, 42, y + 8.5, 40.5, y + 4);
    cairo_move_to(cr, 50, y + 5);
    cairo_curve_to(cr, 53, y + 8.5, 58, y + 8.5, 59.5, y + 4);
  } else {
    cairo_move_to(cr, 45.5, y + 6);
    cairo_curve_to(cr, 47.5, y + 9, 52.5, y + 9, 54.5, y + 6);
  }
  cairo_stroke(cr);
}

void Headwear(cairo_t* cr, Court court) {
  switch (court) {
    case Court::King:
      LineShape(cr, [](cairo_t* c) { CrownPath(c, 50, kHatBase, 34, 24, 5); });
      break;
    case Court::Queen:
      LineShape(cr, [](cairo_t* c) { TiaraPath(c, 50, kHatBase - 1, 32, 17); });
      break;
    case Court::Jack:
      LineShape(cr, [](cairo_t* c) { FeatherPath(c, 60, kHatBase - 9, 20, 0.1); });
      LineShape(cr, [](cairo_t* c) { CapPath(c, 48, kHatBase, 40, 15); });
      break;
  }
}

}  // namespace

void DrawLineCourt(cairo_t* cr, Suit suit, Court court, double w, double h) {
  cairo_save(cr);
  FitDesign(cr, w, h, kFaceDesignW, kFaceDesignH);
  // Drawn a little larger than its layout so the picture fills the card.
  cairo_translate(cr, 50, 70);
  cairo_scale(cr, 1.16, 1.16);
  cairo_translate(cr, -50, -70);
  cairo_push_group(cr);
  OutlineSuit(cr, suit, 50, kSuitY, kSuitSize, kLine, 0xFFFFFF, kFill);
  Face(cr, court, FaceY(suit));
  Headwear(cr, court);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace art::cards
