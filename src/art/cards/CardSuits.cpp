#include "art/cards/CardSuits.h"

#include <algorithm>

namespace art::cards {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// Large geometric suits get a line cut a little inside their edge; small ones
// stay solid, where such a line would only blur them.
void DrawEngraved(cairo_t* cr, Suit suit, double cx, double cy, double size) {
  cairo_push_group(cr);
  FillSuit(cr, suit, SuitShape::Geometric, cx, cy, size, kWhite);
  if (size >= 44) {
    const double cut = std::max(1.2, size * 0.03);
    const double inset = size * 0.78;
    // The inner suit sits a little above the centre so the cut follows the
    // edge evenly where the stem is narrow.
    const double shift = suit == Suit::Spade || suit == Suit::Clover ? -size * 0.04 : 0;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    SuitContour(cr, suit, SuitShape::Geometric, cx, cy + shift, inset, cut);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

}  // namespace

void DrawSuitSign(cairo_t* cr, SuitStyle style, Suit suit, double w, double h) {
  const double size = std::min(w, h) * 0.94;
  const double cx = w / 2, cy = h / 2;
  switch (style) {
    case SuitStyle::Classic:
      FillSuit(cr, suit, SuitShape::Classic, cx, cy, size, kWhite);
      break;
    case SuitStyle::Engraved:
      DrawEngraved(cr, suit, cx, cy, size);
      break;
    case SuitStyle::Outline:
      OutlineSuit(cr, suit, cx, cy, size, std::max(1.4, size * 0.085), kWhite, 0.3);
      break;
  }
}

}  // namespace art::cards
