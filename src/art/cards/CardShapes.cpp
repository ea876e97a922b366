/*
 * Builds suits and ornaments as cairo paths, and paints suits from them. The suit outlines live in
 * a unit box; SuitPath moves and scales them into place, and FillSuit, SuitContour and OutlineSuit
 * paint the result, discarding whatever path the caller had. The remaining path functions append
 * to the current path and leave painting to the caller. Shapes made of overlapping parts count on
 * cairo's default nonzero winding rule, so the parts of one shape must run in the same direction.
 */
#include "art/cards/CardShapes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/Shapes.h"

namespace art::cards {
namespace {

struct Point {
  double x, y;
};

// All suit outlines below are drawn in a unit box centred on the origin and
// run clockwise, so overlapping parts of one suit add up instead of cancelling.
void Circle(cairo_t* cr, double x, double y, double r) {
  // Without a new sub-path, cairo_arc would draw a line from the current point to the start of the
  // circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

void Polygon(cairo_t* cr, std::initializer_list<Point> points) {
  bool first = true;
  for (const Point& p : points) {
    if (first) {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, p.x, p.y);
      first = false;
    } else {
      cairo_line_to(cr, p.x, p.y);
    }
  }
  cairo_close_path(cr);
}

// The point where a line from `from` touches the circle (centre, r); `side`
// −1 takes the tangent on the left of the circle, +1 the one on the right.
Point Tangent(Point from, Point centre, double r, int side) {
  // Seen from the centre, a tangent point lies acos(r / d) to either side of the direction to
  // `from`. For the heart's left lobe d is about 0.707 and r / d 0.361, so the spread is 69°
  // around a base of 71°; the candidates are about (-0.42, -0.04) and (0.03, -0.19), and side -1
  // takes the first. The clamp covers a `from` inside the circle: both candidates then fall on the
  // same point instead of becoming NaN.
  const double dx = from.x - centre.x, dy = from.y - centre.y;
  const double d = std::hypot(dx, dy);
  const double base = std::atan2(dy, dx);
  const double spread = std::acos(std::clamp(r / d, -1.0, 1.0));
  const Point a{centre.x + r * std::cos(base + spread), centre.y + r * std::sin(base + spread)};
  const Point b{centre.x + r * std::cos(base - spread), centre.y + r * std::sin(base - spread)};
  return (side < 0) == (a.x < b.x) ? a : b;
}

void ClassicHeart(cairo_t* cr) {
  // The control points mirror each other across x = 0, so a change on one side needs its twin on
  // the other.
  cairo_move_to(cr, 0, 0.46);
  cairo_curve_to(cr, -0.09, 0.35, -0.5, 0.12, -0.5, -0.17);
  cairo_curve_to(cr, -0.5, -0.36, -0.36, -0.47, -0.235, -0.47);
  cairo_curve_to(cr, -0.12, -0.47, -0.035, -0.4, 0, -0.3);
  cairo_curve_to(cr, 0.035, -0.4, 0.12, -0.47, 0.235, -0.47);
  cairo_curve_to(cr, 0.36, -0.47, 0.5, -0.36, 0.5, -0.17);
  cairo_curve_to(cr, 0.5, 0.12, 0.09, 0.35, 0, 0.46);
  cairo_close_path(cr);
}

void ClassicSpade(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.49);
  cairo_curve_to(cr, 0.09, -0.36, 0.48, -0.15, 0.48, 0.1);
  cairo_curve_to(cr, 0.48, 0.27, 0.36, 0.36, 0.24, 0.36);
  cairo_curve_to(cr, 0.15, 0.36, 0.08, 0.32, 0.045, 0.25);
  cairo_curve_to(cr, 0.06, 0.36, 0.11, 0.44, 0.2, 0.5);
  cairo_line_to(cr, -0.2, 0.5);
  cairo_curve_to(cr, -0.11, 0.44, -0.06, 0.36, -0.045, 0.25);
  cairo_curve_to(cr, -0.08, 0.32, -0.15, 0.36, -0.24, 0.36);
  cairo_curve_to(cr, -0.36, 0.36, -0.48, 0.27, -0.48, 0.1);
  cairo_curve_to(cr, -0.48, -0.15, -0.09, -0.36, 0, -0.49);
  cairo_close_path(cr);
}

void ClassicDiamond(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.5);
  cairo_curve_to(cr, 0.12, -0.29, 0.25, -0.13, 0.39, 0);
  cairo_curve_to(cr, 0.25, 0.13, 0.12, 0.29, 0, 0.5);
  cairo_curve_to(cr, -0.12, 0.29, -0.25, 0.13, -0.39, 0);
  cairo_curve_to(cr, -0.25, -0.13, -0.12, -0.29, 0, -0.5);
  cairo_close_path(cr);
}

void ClassicClover(cairo_t* cr) {
  Circle(cr, 0, -0.255, 0.215);
  Circle(cr, -0.255, 0.065, 0.215);
  Circle(cr, 0.255, 0.065, 0.215);
  // The two lower circles do not meet (centres 0.51 apart, radii adding up to 0.43), so this one
  // closes the gap in the middle. It reaches down to y = 0.14, which also hides the top of the
  // stem at 0.1.
  Circle(cr, 0, 0.02, 0.12);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0.045, 0.1);
  cairo_curve_to(cr, 0.05, 0.3, 0.12, 0.42, 0.2, 0.5);
  cairo_line_to(cr, -0.2, 0.5);
  cairo_curve_to(cr, -0.12, 0.42, -0.05, 0.3, -0.045, 0.1);
  cairo_close_path(cr);
}

void GeometricHeart(cairo_t* cr) {
  const Point left{-0.225, -0.2}, right{0.225, -0.2}, tip{0, 0.47};
  constexpr double r = 0.255;
  Circle(cr, left.x, left.y, r);
  Circle(cr, right.x, right.y, r);
  const Point tl = Tangent(tip, left, r, -1), tr = Tangent(tip, right, r, +1);
  // Passing through the centres fills the body below the lobes but leaves the dip between them
  // open; the circles cross at y = -0.2 - 0.12 = -0.32. The point order keeps the polygon
  // clockwise like the circles.
  Polygon(cr, {tip, tl, left, right, tr});
}

void GeometricSpade(cairo_t* cr) {
  const Point left{-0.215, 0.1}, right{0.215, 0.1}, tip{0, -0.48};
  constexpr double r = 0.245;
  Circle(cr, left.x, left.y, r);
  Circle(cr, right.x, right.y, r);
  const Point tl = Tangent(tip, left, r, -1), tr = Tangent(tip, right, r, +1);
  Polygon(cr, {tip, tr, right, left, tl});
  // The stem's apex lies inside the body, so no gap shows where they join.
  Polygon(cr, {{0, 0.08}, {0.19, 0.5}, {-0.19, 0.5}});
}

void GeometricDiamond(cairo_t* cr) {
  Polygon(cr, {{0, -0.5}, {0.41, 0}, {0, 0.5}, {-0.41, 0}});
}

void GeometricClover(cairo_t* cr) {
  Circle(cr, 0, -0.25, 0.23);
  Circle(cr, -0.25, 0.07, 0.23);
  Circle(cr, 0.25, 0.07, 0.23);
  Circle(cr, 0, 0.03, 0.14);
  Polygon(cr, {{0, 0}, {0.19, 0.5}, {-0.19, 0.5}});
}

void UnitSuit(cairo_t* cr, Suit suit, SuitShape shape) {
  const bool classic = shape == SuitShape::Classic;
  switch (suit) {
    case Suit::Heart:
      classic ? ClassicHeart(cr) : GeometricHeart(cr);
      break;
    case Suit::Spade:
      classic ? ClassicSpade(cr) : GeometricSpade(cr);
      break;
    case Suit::Diamond:
      classic ? ClassicDiamond(cr) : GeometricDiamond(cr);
      break;
    case Suit::Clover:
      classic ? ClassicClover(cr) : GeometricClover(cr);
      break;
  }
}

}  // namespace

std::optional<Suit> SuitFromWord(std::string_view word) {
  // Exact and case-sensitive: "dia" is a suit, "diamond" is not.
  if (word == "clover") return Suit::Clover;
  if (word == "heart") return Suit::Heart;
  if (word == "dia") return Suit::Diamond;
  if (word == "spade") return Suit::Spade;
  return std::nullopt;
}

bool IsRedSuit(Suit suit) {
  return suit == Suit::Heart || suit == Suit::Diamond;
}

// Cairo transforms points as they are added, so the path keeps its place and size after the
// restore while a later stroke is measured in the caller's units. `size` must not be 0, since a
// zero scale puts the context into an error state.
void SuitPath(cairo_t* cr, Suit suit, SuitShape shape, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size, size);
  UnitSuit(cr, suit, shape);
  cairo_restore(cr);
}

void FillSuit(cairo_t* cr, Suit suit, SuitShape shape, double cx, double cy, double size, uint32_t rgb, double alpha) {
  cairo_new_path(cr);
  SuitPath(cr, suit, shape, cx, cy, size);
  SetColor(cr, rgb, alpha);
  cairo_fill(cr);
}

void SuitContour(cairo_t* cr, Suit suit, SuitShape shape, double cx, double cy, double size, double line) {
  cairo_pattern_t* source = cairo_pattern_reference(cairo_get_source(cr));
  const cairo_operator_t op = cairo_get_operator(cr);
  cairo_push_group(cr);
  // The group inherits the caller's operator, which might not put any ink on an empty surface.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_new_path(cr);
  SuitPath(cr, suit, shape, cx, cy, size);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // Half of a stroke falls outside the contour, so a line of 3 needs a width of 6. The CLEAR fill
  // then erases the inner half together with the strokes where parts overlap.
  cairo_set_line_width(cr, 2 * line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_pattern_t* mask = cairo_pop_group(cr);
  cairo_set_source(cr, source);
  cairo_set_operator(cr, op);
  // Only the ring's alpha counts here, so the white it was drawn with never shows; the colour
  // comes from the caller's source.
  cairo_mask(cr, mask);
  cairo_pattern_destroy(mask);
  cairo_pattern_destroy(source);
}

void OutlineSuit(cairo_t* cr, Suit suit, double cx, double cy, double size, double line, uint32_t rgb,
                 double fillAlpha) {
  // Stroke every part, then clear the inside: what is left is one clean line
  // around the whole suit, even where the club's circles overlap.
  const double inner = std::max(0.0, size - 2 * line);
  cairo_push_group(cr);
  cairo_new_path(cr);
  SuitPath(cr, suit, SuitShape::Classic, cx, cy, inner);
  SetColor(cr, rgb);
  cairo_set_line_width(cr, 2 * line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill_preserve(cr);
  // Back to OVER, or the pale fill would erase instead of paint. It lands on the cleared inside,
  // so it does not mix with the stroke's solid colour.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  SetColor(cr, rgb, fillAlpha);
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

namespace {
// A band with spikes of the given heights (fractions of `height`), each tip rounded by a ball.
void SpikedBand(cairo_t* cr, double cx, double baseY, double width, double height, const double* tips, int count,
                double valley, double ball) {
  // The outline climbs the left side, dips to `valley` halfway between neighbouring tips and comes
  // down on the right. It runs clockwise like the balls, so they merge with the band. The balls
  // are centred on the tips and reach `ball` beyond them, also past both ends of the width.
  const double x0 = cx - width / 2, x1 = cx + width / 2;
  const double step = count > 1 ? width / (count - 1) : 0;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x0, baseY);
  for (int i = 0; i < count; ++i) {
    const double x = x0 + i * step;
    cairo_line_to(cr, x, baseY - height * tips[i]);
    if (i + 1 < count) {
      const double mid = x + step / 2;
      cairo_curve_to(cr, x + step * 0.2, baseY - height * valley, mid - step * 0.1, baseY - height * valley, mid,
                     baseY - height * valley);
      cairo_curve_to(cr, mid + step * 0.1, baseY - height * valley, x + step * 0.8, baseY - height * valley, x + step,
                     baseY - height * tips[i + 1]);
    }
  }
  cairo_line_to(cr, x1, baseY);
  cairo_close_path(cr);
  for (int i = 0; i < count; ++i) Circle(cr, x0 + i * step, baseY - height * tips[i], ball);
}
}  // namespace

void CrownPath(cairo_t* cr, double cx, double baseY, double width, double height, int points) {
  std::array<double, 9> tips{};
  // The upper bound matches the array; the lower one keeps the divisor below from being 0. Five
  // points give heights of 0.88, 0.94, 1, 0.94 and 0.88.
  const int count = std::clamp(points, 2, 9);
  for (int i = 0; i < count; ++i) {
    // The middle tip stands a little taller than the outer ones.
    const double t = count > 1 ? std::abs(i - (count - 1) / 2.0) / ((count - 1) / 2.0) : 0;
    tips[i] = 1.0 - 0.12 * t;
  }
  // The height is reduced to leave room for the balls on the tips.
  SpikedBand(cr, cx, baseY, width, height * 0.92, tips.data(), count, 0.42, width * 0.055);
}

void TiaraPath(cairo_t* cr, double cx, double baseY, double width, double height) {
  const double tips[] = {0.3, 0.62, 1.0, 0.62, 0.3};
  SpikedBand(cr, cx, baseY, width, height * 0.9, tips, 5, 0.22, width * 0.05);
}

void CapPath(cairo_t* cr, double cx, double baseY, double width, double height) {
  const double x0 = cx - width / 2, x1 = cx + width / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x0, baseY);
  cairo_curve_to(cr, x0 - width * 0.05, baseY - height * 0.75, cx - width * 0.1, baseY - height * 1.05,
                 cx + width * 0.18, baseY - height);
  cairo_curve_to(cr, cx + width * 0.5, baseY - height * 0.95, x1 + width * 0.12, baseY - height * 0.45, x1, baseY);
  // The brim sags: control points 0.12 of the height below baseY pull the curve down by 0.09 at
  // its middle.
  cairo_curve_to(cr, cx + width * 0.2, baseY + height * 0.12, cx - width * 0.2, baseY + height * 0.12, x0, baseY);
  cairo_close_path(cr);
}

void FeatherPath(cairo_t* cr, double x, double y, double length, double lean) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x, y);
  // `lean` is a fraction of the length and shifts the curve and tip but not the foot: length 50
  // and lean 0.1 put the tip at x + 32.5, y - 50.
  cairo_curve_to(cr, x + length * (0.2 + lean), y - length * 0.35, x + length * (0.15 + lean), y - length * 0.85,
                 x + length * (0.55 + lean), y - length);
  cairo_curve_to(cr, x + length * (0.5 + lean), y - length * 0.6, x + length * (0.45 + lean), y - length * 0.25,
                 x + length * 0.12, y + length * 0.02);
  cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner corners alternate, starting at the top: five points make ten corners 36°
    // apart.
    const double a = rotation - M_PI / 2 + i * M_PI / points;
    const double r = i % 2 == 0 ? outer : inner;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void PawPath(cairo_t* cr, double cx, double cy, double size, double rotation) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, rotation);
  cairo_scale(cr, size, size);
  // The outer toes reach 0.36 + 0.11 = 0.47 from the centre, so the print is 0.94 of `size` wide.
  EllipsePath(cr, 0, 0.16, 0.3, 0.24);
  EllipsePath(cr, -0.36, -0.08, 0.11, 0.14);
  EllipsePath(cr, -0.13, -0.3, 0.115, 0.15);
  EllipsePath(cr, 0.13, -0.3, 0.115, 0.15);
  EllipsePath(cr, 0.36, -0.08, 0.11, 0.14);
  cairo_restore(cr);
}

void FishPath(cairo_t* cr, double cx, double cy, double length) {
  const double l = length;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx + 0.5 * l, cy);
  cairo_curve_to(cr, cx + 0.35 * l, cy - 0.28 * l, cx - 0.1 * l, cy - 0.3 * l, cx - 0.3 * l, cy);
  cairo_curve_to(cr, cx - 0.1 * l, cy + 0.3 * l, cx + 0.35 * l, cy + 0.28 * l, cx + 0.5 * l, cy);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // The tail starts inside the body, which ends at -0.3, so the two join. Both run anticlockwise,
  // unlike the suits, and would cancel against a clockwise shape overlapping them in the same
  // path.
  cairo_move_to(cr, cx - 0.22 * l, cy);
  cairo_line_to(cr, cx - 0.5 * l, cy - 0.22 * l);
  cairo_line_to(cr, cx - 0.44 * l, cy);
  cairo_line_to(cr, cx - 0.5 * l, cy + 0.22 * l);
  cairo_close_path(cr);
}

void LeafPath(cairo_t* cr, double x, double y, double length, double width, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, 0);
  // The curve reaches only three quarters of its control offset, so a `width` of 20 gives a leaf
  // 15 across.
  cairo_curve_to(cr, length * 0.3, -width / 2, length * 0.7, -width / 2, length, 0);
  cairo_curve_to(cr, length * 0.7, width / 2, length * 0.3, width / 2, 0, 0);
  cairo_close_path(cr);
  cairo_restore(cr);
}

}  // namespace art::cards
