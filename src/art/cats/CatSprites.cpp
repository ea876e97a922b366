/*
 * Draws the cat sprites as separate layers, plus the priest and the balloon, straight from vector
 * shapes. RegisterCatSprites hands the library one callback for names starting with "cat_", which
 * reads the layer and a pose digit out of the name and calls the matching drawing function. The
 * poses live in one table, and body, outline, coat patterns and costumes take their positions from
 * the same entry, so the layers line up when stacked. Body, outline, pattern and face layers are
 * white for tinting, while costumes, shadow, priest and balloon carry their own colours.
 */
#include "art/cats/CatSprites.h"

// [SECTION] pose geometry
// [SECTION] body parts
// [SECTION] faces, costumes, shadow, priest, balloon

#include <cmath>
#include <iterator>
#include <numbers>
#include <string>
#include <string_view>

#include "art/Shapes.h"

namespace art {
namespace {

// =====================================================================================================
// [SECTION] pose geometry
// =====================================================================================================

// Coordinates are fractions of the sprite's box, x from the left, y up from the bottom; the cat
// faces left. Head centres match the face placements of the character manager.
struct Ellipse {
  // The centre scales with the box's width and height, but both radii scale with the height, so
  // equal radii stay a circle in a box that is not square.
  double x, y, rx, ry;
};
struct Leg {
  // y0 is the lower end and must be below y1, because their difference becomes the bar's height.
  double x, y0, y1;  // a rounded bar from y0 to y1
};
// One row of the pose table. Unused leg entries are zero and are skipped through legCount, which
// can be at most 4.
struct Pose {
  const char* name;
  Ellipse head;
  Ellipse body;
  Leg legs[4];
  int legCount;
  double tail[6];    // start, control, end of the tail's curve
  // Also switches on the clip and the ripples in DrawPart; 0.34 keeps the upper 66 % of the box.
  double waterLine;  // parts below it are under water (0: none)
  bool fromBehind;
};

// Sets the size of the heads in the pose table and of the features in DrawFace, so changing it
// here keeps the two in step.
constexpr double kHead = 0.17;
constexpr double kLegWidth = 0.075;
constexpr double kTailWidth = 0.055;

// The position in this table is the pose digit in the sprite names: 0 is "Normal" and 7 is "Swim".
// Reordering the rows changes what existing names draw; new poses belong at the end, and a single
// digit leaves room for ten.
constexpr Pose kPoses[] = {
    {"Normal",
     {0.30, 0.60, kHead, kHead * 0.92},
     {0.57, 0.40, 0.26, 0.145},
     {{0.38, 0.14, 0.34}, {0.48, 0.14, 0.32}, {0.66, 0.14, 0.32}, {0.76, 0.14, 0.34}},
     4,
     {0.80, 0.44, 0.96, 0.58, 0.88, 0.80},
     0,
     false},
    {"Back",
     {0.50, 0.66, kHead, kHead * 0.95},
     {0.50, 0.35, 0.22, 0.21},
     {{0.40, 0.14, 0.20}, {0.60, 0.14, 0.20}, {0, 0, 0}, {0, 0, 0}},
     2,
     {0.64, 0.18, 0.90, 0.14, 0.84, 0.34},
     0,
     true},
    {"Laydown",
     {0.28, 0.42, kHead, kHead * 0.92},
     {0.60, 0.27, 0.30, 0.115},
     {{0.17, 0.13, 0.27}, {0.29, 0.13, 0.27}, {0, 0, 0}, {0, 0, 0}},
     2,
     {0.88, 0.24, 1.00, 0.20, 0.96, 0.14},
     0,
     false},
    {"Liedown",
     {0.30, 0.30, kHead * 0.95, kHead * 0.85},
     {0.57, 0.27, 0.30, 0.135},
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     0,
     {0.84, 0.20, 0.70, 0.05, 0.36, 0.15},
     0,
     false},
    {"Play",
     {0.24, 0.34, kHead, kHead * 0.92},
     {0.55, 0.28, 0.27, 0.13},
     {{0.42, 0.36, 0.52}, {0.52, 0.38, 0.55}, {0.64, 0.38, 0.53}, {0.72, 0.36, 0.50}},
     4,
     {0.82, 0.24, 0.98, 0.30, 0.94, 0.44},
     0,
     false},
    {"Raise",
     {0.50, 0.70, kHead, kHead * 0.95},
     {0.50, 0.42, 0.15, 0.22},
     {{0.41, 0.12, 0.26}, {0.59, 0.12, 0.26}, {0.38, 0.44, 0.56}, {0.62, 0.44, 0.56}},
     4,
     {0.56, 0.24, 0.68, 0.10, 0.60, 0.02},
     0,
     false},
    {"Rest",
     {0.50, 0.64, kHead, kHead * 0.95},
     {0.52, 0.34, 0.20, 0.20},
     {{0.43, 0.14, 0.24}, {0.57, 0.14, 0.24}, {0, 0, 0}, {0, 0, 0}},
     2,
     {0.68, 0.18, 0.90, 0.16, 0.90, 0.34},
     0,
     false},
    {"Swim",
     {0.40, 0.52, kHead, kHead * 0.92},
     {0.58, 0.36, 0.25, 0.10},
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     0,
     {0.80, 0.36, 0.88, 0.44, 0.86, 0.54},
     0.34,
     false},
};

// Turns box fractions into cairo coordinates. Y flips the axis, since cairo's y grows downwards: 0
// becomes h and 1 becomes 0. S is for lengths and has no flip.
struct Box {
  double w, h;
  double X(double x) const { return x * w; }
  double Y(double y) const { return (1 - y) * h; }
  double S(double v) const { return v * h; }
};

void EllipseAt(cairo_t* cr, const Box& b, Ellipse e) {
  EllipsePath(cr, b.X(e.x), b.Y(e.y), b.S(e.rx), b.S(e.ry));
}

// A triangle on the head's upper edge, with side -1 for the left ear and 1 for the right. The
// inset pulls the corners towards their centroid: 0 gives the full ear, and 0.4 leaves 60 % of its
// size for the inner ear.
void EarPath(cairo_t* cr, const Box& b, const Pose& p, double side, double inset) {
  const Ellipse& h = p.head;
  const double base = h.y + h.ry * 0.55;
  const double x0 = h.x + side * h.rx * 0.15, x1 = h.x + side * h.rx * 0.95;
  const double tipX = h.x + side * h.rx * 0.72, tipY = h.y + h.ry * 1.45;
  const double cx = (x0 + x1 + tipX) / 3, cy = (base + base + tipY) / 3;
  // Moves a corner along the line to the centroid, so the smaller triangle keeps its shape and
  // sits centred in the ear.
  auto shrink = [&](double x, double y, double& ox, double& oy) {
    ox = cx + (x - cx) * (1 - inset);
    oy = cy + (y - cy) * (1 - inset);
  };
  double ax, ay, bx, by, tx, ty;
  shrink(x0, base, ax, ay);
  shrink(x1, base, bx, by);
  shrink(tipX, tipY, tx, ty);
  cairo_move_to(cr, b.X(ax), b.Y(ay));
  cairo_line_to(cr, b.X(tx), b.Y(ty));
  cairo_line_to(cr, b.X(bx), b.Y(by));
  cairo_close_path(cr);
}

void LegPath(cairo_t* cr, const Box& b, const Leg& l) {
  const double w = b.S(kLegWidth);
  // Cairo rectangles grow downwards, so the bar starts at its upper end y1. A corner radius of
  // half the width rounds the ends.
  RoundedRectPath(cr, b.X(l.x) - w / 2, b.Y(l.y1), w, b.S(l.y1 - l.y0), w / 2);
}

// Leaves its line width and round cap set on the context, so a caller that strokes afterwards has
// to set its own width.
void TailStroke(cairo_t* cr, const Box& b, const Pose& p, double width) {
  cairo_move_to(cr, b.X(p.tail[0]), b.Y(p.tail[1]));
  // The one control point serves as both cubic handles, which pulls the curve close to it.
  cairo_curve_to(cr, b.X(p.tail[2]), b.Y(p.tail[3]), b.X(p.tail[2]), b.Y(p.tail[3]), b.X(p.tail[4]), b.Y(p.tail[5]));
  cairo_set_line_width(cr, b.S(width));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// The whole silhouette filled with the current source.
void FillSilhouette(cairo_t* cr, const Box& b, const Pose& p) {
  // The parts overlap and are painted one by one, so the source should be opaque; a translucent
  // one would show the overlaps. The current operator applies too, which lets DrawPart erase with
  // the same shape.
  TailStroke(cr, b, p, kTailWidth);
  for (int i = 0; i < p.legCount; ++i) {
    LegPath(cr, b, p.legs[i]);
    cairo_fill(cr);
  }
  EllipseAt(cr, b, p.body);
  cairo_fill(cr);
  EllipseAt(cr, b, p.head);
  cairo_fill(cr);
  EarPath(cr, b, p, -1, 0);
  cairo_fill(cr);
  EarPath(cr, b, p, 1, 0);
  cairo_fill(cr);
}

// Draws `draw` clipped to the silhouette (and above the water line when swimming).
template <typename F>
void InsideSilhouette(cairo_t* cr, const Box& b, const Pose& p, F draw) {
  // The drawing and the silhouette are each rendered to a group, then the first is painted through
  // the alpha of the second. A mask can hold the union of the tail's stroke and the filled parts,
  // whereas successive cairo clips would intersect. Popping a group restores the state saved by
  // its push, so colours and line settings made in `draw` do not leak out.
  cairo_push_group(cr);
  draw();
  cairo_pattern_t* inside = cairo_pop_group(cr);
  cairo_push_group(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  FillSilhouette(cr, b, p);
  cairo_pattern_t* mask = cairo_pop_group(cr);
  cairo_set_source(cr, inside);
  cairo_mask(cr, mask);
  // cairo_pop_group hands over a reference, so both patterns have to be released here.
  cairo_pattern_destroy(mask);
  cairo_pattern_destroy(inside);
}

// =====================================================================================================
// [SECTION] body parts
// =====================================================================================================

void DrawPattern(cairo_t* cr, const Box& b, const Pose& p, int pattern) {
  const Ellipse& h = p.head;
  const Ellipse& body = p.body;
  const double front = p.fromBehind ? 0 : -1;  // the side the cat faces
  switch (pattern) {
    case 0:  // belly and chest
      if (p.fromBehind) return;
      EllipseAt(cr, b, {body.x + front * body.rx * 0.35, body.y - body.ry * 0.35, body.rx * 0.6, body.ry * 0.6});
      cairo_fill(cr);
      break;
    case 1:  // muzzle and chin
      if (p.fromBehind) return;
      EllipseAt(cr, b, {h.x, h.y - h.ry * 0.45, h.rx * 0.55, h.ry * 0.4});
      cairo_fill(cr);
      break;
    case 2:  // paws
      for (int i = 0; i < p.legCount; ++i) {
        const Leg& l = p.legs[i];
        // A leg whose lower end is above the body's centre points upwards, so its paw goes on the
        // upper end. In "Play" 0.36 is above 0.28, which puts the paw at 0.52; in "Raise" the back
        // legs start at 0.12, below 0.42, and keep theirs at the bottom.
        const bool up = l.y0 > body.y;
        const double y = up ? l.y1 : l.y0;
        EllipseAt(cr, b, {l.x, y, kLegWidth * 0.62, kLegWidth * 0.55});
        cairo_fill(cr);
      }
      // Poses without legs get one paw tucked under the chin. For "Swim" its centre is at about
      // 0.38 and its lower edge at 0.344, just above the water line of 0.34.
      if (p.legCount == 0) {
        EllipseAt(cr, b, {h.x + 0.12, h.y - h.ry * 0.9, 0.05, 0.035});
        cairo_fill(cr);
      }
      break;
    case 3:  // tail tip
      // The radius of about 0.05 is wider than half the tail, 0.0275, so the tip is coloured
      // across its whole width and the mask cuts off the rest.
      EllipseAt(cr, b, {p.tail[4], p.tail[5], kTailWidth * 0.9, kTailWidth * 0.9});
      cairo_fill(cr);
      break;
    case 4:  // inside of the ears
      EarPath(cr, b, p, -1, 0.4);
      cairo_fill(cr);
      EarPath(cr, b, p, 1, 0.4);
      cairo_fill(cr);
      break;
    case 5:  // back stripes
      cairo_set_line_width(cr, b.S(0.03));
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      for (int i = -2; i <= 2; ++i) {
        const double x = body.x + i * body.rx * 0.3;
        // Starts above the body's edge, at 1.1 of its radius, so the mask ends the stripe exactly
        // on the back.
        cairo_move_to(cr, b.X(x - 0.02), b.Y(body.y + body.ry * 1.1));
        cairo_line_to(cr, b.X(x + 0.01), b.Y(body.y + body.ry * 0.2));
        cairo_stroke(cr);
      }
      break;
    case 6:  // forehead stripes
      cairo_set_line_width(cr, b.S(0.022));
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      for (int i = -1; i <= 1; ++i) {
        const double x = h.x + i * h.rx * 0.3;
        cairo_move_to(cr, b.X(x), b.Y(h.y + h.ry * 1.05));
        // The outer stripes lean away from the middle one as they come down, by 0.01 on either
        // side.
        cairo_line_to(cr, b.X(x + i * 0.01), b.Y(h.y + h.ry * 0.55));
        cairo_stroke(cr);
      }
      break;
    case 7:  // large side patch
      EllipseAt(cr, b, {body.x + body.rx * 0.3, body.y + body.ry * 0.35, body.rx * 0.55, body.ry * 0.75});
      cairo_fill(cr);
      break;
    case 8:  // patch over one eye
      // From behind, the patch sits on the back of the head; from the front it covers the left
      // eye, which DrawFace puts at 0.42 of the head's radius.
      if (p.fromBehind) {
        EllipseAt(cr, b, {h.x + h.rx * 0.5, h.y + h.ry * 0.4, h.rx * 0.5, h.ry * 0.5});
      } else {
        EllipseAt(cr, b, {h.x + front * h.rx * 0.38, h.y + h.ry * 0.12, h.rx * 0.42, h.ry * 0.4});
      }
      cairo_fill(cr);
      break;
    case 9:  // small spots
      for (int i = 0; i < 5; ++i) {
        // Steps of 2.4 radians, about 137.5 degrees, spread the five spots round the body without
        // two landing close together, and they are the same on each drawing.
        const double a = i * 2.4;
        EllipseAt(cr, b, {body.x + std::cos(a) * body.rx * 0.6, body.y + std::sin(a) * body.ry * 0.55, 0.03, 0.026});
        cairo_fill(cr);
      }
      break;
    default:
      break;
  }
}

// Draws one layer of a pose: "Body", "Line" or "P00" to "P09". Another part name draws nothing.
void DrawPart(cairo_t* cr, const Pose& p, std::string_view part, double w, double h) {
  const Box b{w, h};
  cairo_save(cr);
  if (p.waterLine > 0) {
    // The rectangle runs from the top of the box down to the water line, so the clip keeps what is
    // above the water.
    cairo_rectangle(cr, 0, 0, w, b.Y(p.waterLine));
    cairo_clip(cr);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  if (part == "Body") {
    FillSilhouette(cr, b, p);
  } else if (part == "Line") {
    // The outline: the silhouette's edge only, the fill cut away.
    cairo_push_group(cr);
    // Works in a group of its own, because the CLEAR step below would otherwise erase whatever the
    // target already holds.
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_save(cr);
    cairo_translate(cr, 0, 0);
    // Four copies shifted diagonally by 1.2 % of the height make a slightly fatter cat. Erasing
    // the unshifted one from it leaves a thin rim just outside the body.
    const double grow = b.S(0.012);
    for (double dx : {-grow, grow})
      for (double dy : {-grow, grow}) {
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        FillSilhouette(cr, b, p);
        cairo_restore(cr);
      }
    cairo_restore(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    FillSilhouette(cr, b, p);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Inner lines: where the head meets the body and the legs part.
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    // Set after the silhouette has been erased, since drawing the tail left its own width behind.
    // The head's line has to follow the erasing as well, as it lies inside the silhouette.
    cairo_set_line_width(cr, b.S(0.014));
    if (!p.fromBehind) {
      // With y pointing down, 0.15π to 0.85π is the lower side of the head, the chin that overlaps
      // the body.
      cairo_arc(cr, b.X(p.head.x), b.Y(p.head.y), b.S(p.head.rx), 0.15 * std::numbers::pi, 0.85 * std::numbers::pi);
      cairo_stroke(cr);
    }
    cairo_pattern_t* line = cairo_pop_group(cr);
    cairo_set_source(cr, line);
    cairo_paint(cr);
    cairo_pattern_destroy(line);
  } else if (part.size() == 3 && part[0] == 'P' && part[1] == '0' && part[2] >= '0' && part[2] <= '9') {
    // The last digit picks the pattern, so "P07" draws number 7.
    const int pattern = part[2] - '0';
    InsideSilhouette(cr, b, p, [&] {
      cairo_set_source_rgba(cr, 1, 1, 1, 1);
      DrawPattern(cr, b, p, pattern);
    });
  }
  cairo_restore(cr);
  // Comes after the restore, because the water clip would cut away the part of the wave that dips
  // below the line.
  if (p.waterLine > 0 && part == "Line") {
    // Ripples where the swimmer meets the water.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, b.S(0.018));
    cairo_move_to(cr, b.X(0.22), b.Y(p.waterLine));
    cairo_curve_to(cr, b.X(0.4), b.Y(p.waterLine + 0.03), b.X(0.6), b.Y(p.waterLine - 0.03), b.X(0.9),
                   b.Y(p.waterLine));
    cairo_stroke(cr);
  }
}

// =====================================================================================================
// [SECTION] faces, costumes, shadow, priest, balloon
// =====================================================================================================

// A face drawn round the box's centre, for a head of radius kHead: eyes, nose and mouth in one
// colour (the game tints it a darker shade of the coat).
void DrawFace(cairo_t* cr, int face, double w, double h) {
  const Box b{w, h};
  const double cx = 0.5, cy = 0.5, r = kHead;
  // DrawFaceCostume uses the same ratios, 0.42 sideways and 0.12 up, so that glasses sit on the
  // eyes. Change both together.
  const double ex = r * 0.42, ey = cy + r * 0.12;  // eye offset and height
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, b.S(0.018));
  auto dot = [&](double x, double y, double rr) {
    EllipseAt(cr, b, {x, y, rr, rr});
    cairo_fill(cr);
  };
  auto arc = [&](double x, double y, double rr, bool up) {
    // Starts a new sub-path so that cairo does not join the arc to an earlier point with a line.
    cairo_new_sub_path(cr);
    // From π to 2π is the upper half on screen, a raised arch; from 0 to π is the lower half, a
    // cup.
    if (up)
      cairo_arc(cr, b.X(x), b.Y(y), b.S(rr), std::numbers::pi, 2 * std::numbers::pi);
    else
      cairo_arc(cr, b.X(x), b.Y(y), b.S(rr), 0, std::numbers::pi);
    cairo_stroke(cr);
  };
  for (double side : {-1.0, 1.0}) {
    const double x = cx + side * ex;
    switch (face) {
      case 0:  // round eyes
        dot(x, ey, r * 0.13);
        break;
      case 1:  // happy closed eyes
        arc(x, ey - r * 0.04, r * 0.13, true);
        break;
      case 2:  // sleepy lines
        cairo_move_to(cr, b.X(x - r * 0.15), b.Y(ey));
        cairo_line_to(cr, b.X(x + r * 0.15), b.Y(ey));
        cairo_stroke(cr);
        break;
      case 3:  // a wink
        // The left eye stays open and the right one is the closed arch.
        if (side < 0)
          dot(x, ey, r * 0.13);
        else
          arc(x, ey - r * 0.04, r * 0.13, true);
        break;
      case 4:  // big eyes with a shine
        dot(x, ey, r * 0.18);
        // The shine is a hole punched in the layer, so what lies behind the face shows through it.
        // The operator must go back to OVER, or the second eye and the mouth would erase as well.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        dot(x - r * 0.06, ey + r * 0.07, r * 0.06);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        break;
      case 5:  // grumpy brows
        dot(x, ey - r * 0.03, r * 0.11);
        cairo_move_to(cr, b.X(x - side * r * 0.2), b.Y(ey + r * 0.28));
        cairo_line_to(cr, b.X(x + side * r * 0.15), b.Y(ey + r * 0.16));
        cairo_stroke(cr);
        break;
      case 6:  // surprised
        cairo_new_sub_path(cr);
        cairo_arc(cr, b.X(x), b.Y(ey), b.S(r * 0.14), 0, 2 * std::numbers::pi);
        cairo_stroke(cr);
        dot(x, ey, r * 0.05);
        break;
      case 7:  // content, half closed
        arc(x, ey + r * 0.04, r * 0.13, false);
        break;
      default:  // 8: star-struck
        // Four full strokes through the centre, 45 degrees apart, make a star with eight points.
        for (int k = 0; k < 4; ++k) {
          const double a = k * std::numbers::pi / 4;
          cairo_move_to(cr, b.X(x - std::cos(a) * r * 0.17), b.Y(ey - std::sin(a) * r * 0.17));
          cairo_line_to(cr, b.X(x + std::cos(a) * r * 0.17), b.Y(ey + std::sin(a) * r * 0.17));
        }
        cairo_stroke(cr);
        break;
    }
  }
  // Nose and mouth.
  const double ny = cy - r * 0.2;
  cairo_move_to(cr, b.X(cx - r * 0.09), b.Y(ny + r * 0.05));
  cairo_line_to(cr, b.X(cx + r * 0.09), b.Y(ny + r * 0.05));
  cairo_line_to(cr, b.X(cx), b.Y(ny - r * 0.05));
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, b.S(0.013));
  // The surprised face gets a round open mouth in place of the usual one.
  if (face == 6) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.X(cx), b.Y(ny - r * 0.25), b.S(r * 0.1), 0, 2 * std::numbers::pi);
    cairo_stroke(cr);
  } else {
    // Two cups of radius 0.1 r, centred 0.1 r to either side, meet under the nose and form the
    // cat's mouth.
    arc(cx - r * 0.1, ny - r * 0.08, r * 0.1, false);
    arc(cx + r * 0.1, ny - r * 0.08, r * 0.1, false);
  }
  // Whiskers.
  cairo_set_line_width(cr, b.S(0.008));
  for (double side : {-1.0, 1.0})
    for (int k = 0; k < 2; ++k) {
      cairo_move_to(cr, b.X(cx + side * r * 0.35), b.Y(ny - k * r * 0.08));
      // The upper whisker rises a little towards its end and the lower one drops; both reach just
      // past the edge of the head.
      cairo_line_to(cr, b.X(cx + side * r * 1.05), b.Y(ny + r * 0.05 - k * r * 0.16));
      cairo_stroke(cr);
    }
}

// Costumes keep their own colours (the game tints them white unless the table says otherwise).
void DrawHeadCostume(cairo_t* cr, const Pose& p, int kind, double w, double h) {
  const Box b{w, h};
  const Ellipse& hd = p.head;
  // A little below the top of the head, at 0.9 of its radius, so costumes overlap the fur instead
  // of floating above it.
  const double top = hd.y + hd.ry * 0.9;
  switch (kind) {
    case 0: {  // a bow
      SetColor(cr, 0xFF7A6B);
      for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, b.X(hd.x + 0.02), b.Y(top));
        cairo_line_to(cr, b.X(hd.x + 0.02 + side * 0.09), b.Y(top + 0.05));
        cairo_line_to(cr, b.X(hd.x + 0.02 + side * 0.09), b.Y(top - 0.05));
        cairo_close_path(cr);
        cairo_fill(cr);
      }
      EllipseAt(cr, b, {hd.x + 0.02, top, 0.025, 0.025});
      cairo_fill(cr);
      break;
    }
    case 1:  // a flower
      for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * std::numbers::pi / 5;
        SetColor(cr, 0xFFF7E8);
        EllipseAt(cr, b, {hd.x - 0.07 + std::cos(a) * 0.035, top + std::sin(a) * 0.035, 0.028, 0.028});
        cairo_fill(cr);
      }
      // The centre comes after the petals to cover the place where they meet.
      SetColor(cr, 0xFFC94D);
      EllipseAt(cr, b, {hd.x - 0.07, top, 0.022, 0.022});
      cairo_fill(cr);
      break;
    case 2:  // a crown
      SetColor(cr, 0xFFC94D);
      cairo_move_to(cr, b.X(hd.x - 0.09), b.Y(top - 0.01));
      cairo_line_to(cr, b.X(hd.x - 0.10), b.Y(top + 0.09));
      cairo_line_to(cr, b.X(hd.x - 0.05), b.Y(top + 0.04));
      cairo_line_to(cr, b.X(hd.x), b.Y(top + 0.10));
      cairo_line_to(cr, b.X(hd.x + 0.05), b.Y(top + 0.04));
      cairo_line_to(cr, b.X(hd.x + 0.10), b.Y(top + 0.09));
      cairo_line_to(cr, b.X(hd.x + 0.09), b.Y(top - 0.01));
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case 3:  // a party hat
      SetColor(cr, 0x6BA8FF);
      cairo_move_to(cr, b.X(hd.x - 0.07), b.Y(top - 0.01));
      cairo_line_to(cr, b.X(hd.x + 0.01), b.Y(top + 0.17));
      cairo_line_to(cr, b.X(hd.x + 0.08), b.Y(top - 0.01));
      cairo_close_path(cr);
      cairo_fill(cr);
      SetColor(cr, 0xFFC94D);
      EllipseAt(cr, b, {hd.x + 0.01, top + 0.17, 0.022, 0.022});
      cairo_fill(cr);
      break;
    case 4:  // a beanie
      SetColor(cr, 0x7CC46B);
      cairo_new_sub_path(cr);
      // The upper half of a circle, closed by a straight lower edge. On a head of radius 0.17 the
      // dome ends about 0.126 above `top`, and the bobble's centre at about 0.145 sits just over
      // it.
      cairo_arc(cr, b.X(hd.x), b.Y(top - 0.03), b.S(hd.rx * 0.92), std::numbers::pi, 2 * std::numbers::pi);
      cairo_close_path(cr);
      cairo_fill(cr);
      SetColor(cr, 0xFFF7E8);
      EllipseAt(cr, b, {hd.x, top + hd.rx * 0.85, 0.03, 0.03});
      cairo_fill(cr);
      break;
    case 5:  // a leaf
      SetColor(cr, 0x4E9E45);
      cairo_move_to(cr, b.X(hd.x), b.Y(top - 0.01));
      cairo_curve_to(cr, b.X(hd.x - 0.09), b.Y(top + 0.08), b.X(hd.x + 0.02), b.Y(top + 0.15), b.X(hd.x + 0.06),
                     b.Y(top + 0.12));
      cairo_curve_to(cr, b.X(hd.x + 0.06), b.Y(top + 0.05), b.X(hd.x + 0.03), b.Y(top), b.X(hd.x), b.Y(top - 0.01));
      cairo_fill(cr);
      break;
    default:  // 6: a straw hat
      SetColor(cr, 0xE8C77A);
      // Drawn brim first, then the crown over it, then the band over the crown, so the order of
      // the fills matters.
      EllipseAt(cr, b, {hd.x, top - 0.01, hd.rx * 1.35, 0.03});
      cairo_fill(cr);
      EllipseAt(cr, b, {hd.x, top + 0.03, hd.rx * 0.65, 0.05});
      cairo_fill(cr);
      SetColor(cr, 0xD8343C);
      cairo_rectangle(cr, b.X(hd.x - hd.rx * 0.65), b.Y(top + 0.01), b.S(hd.rx * 1.3), b.S(0.018));
      cairo_fill(cr);
      break;
  }
}

void DrawFaceCostume(cairo_t* cr, const Pose& p, int kind, double w, double h) {
  // The sprite name stays valid for the pose seen from behind, but its picture is empty.
  if (p.fromBehind) return;
  const Box b{w, h};
  const Ellipse& hd = p.head;
  const double ey = hd.y + hd.ry * 0.12, ex = hd.rx * 0.42;
  cairo_set_line_width(cr, b.S(0.014));
  switch (kind) {
    case 0:  // round glasses
      SetColor(cr, 0x2F2A3A);
      for (double side : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, b.X(hd.x + side * ex), b.Y(ey), b.S(hd.rx * 0.26), 0, 2 * std::numbers::pi);
        cairo_stroke(cr);
      }
      // The bridge starts at 0.4 × 0.42 = 0.168 of the head's radius, right by the inner rim of a
      // lens at 0.42 - 0.26 = 0.16.
      cairo_move_to(cr, b.X(hd.x - ex * 0.4), b.Y(ey));
      cairo_line_to(cr, b.X(hd.x + ex * 0.4), b.Y(ey));
      cairo_stroke(cr);
      break;
    case 1:  // blush
      SetColor(cr, 0xFF7A6B, 0.7);
      for (double side : {-1.0, 1.0}) {
        EllipseAt(cr, b, {hd.x + side * hd.rx * 0.6, ey - hd.ry * 0.3, 0.03, 0.018});
        cairo_fill(cr);
      }
      break;
    default:  // 2: a bandana round the neck
      SetColor(cr, 0xD8343C);
      cairo_move_to(cr, b.X(hd.x - hd.rx * 0.8), b.Y(hd.y - hd.ry * 0.75));
      cairo_line_to(cr, b.X(hd.x + hd.rx * 0.8), b.Y(hd.y - hd.ry * 0.75));
      cairo_line_to(cr, b.X(hd.x), b.Y(hd.y - hd.ry * 1.25));
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
  }
}

void DrawShadow(cairo_t* cr, double w, double h) {
  SetColor(cr, 0x15657A, 0.35);
  // Fills the whole box, so the caller shapes the shadow through the width and height it asks for.
  EllipsePath(cr, w / 2, h / 2, w / 2, h / 2);
  cairo_fill(cr);
}

// The priest: a round figure in a robe with a hood and a staff; the pose shows in the staff.
void DrawPriest(cairo_t* cr, std::string_view anim, double w, double h) {
  // Painted back to front: ground shadow, robe, face, hood, eyes, staff. The eyes follow the hood
  // because their tops, at 0.70, reach over its lower edge at about 0.695.
  const Box b{w, h};
  SetColor(cr, 0x15657A, 0.3);
  EllipseAt(cr, b, {0.5, 0.1, 0.25, 0.05});
  cairo_fill(cr);
  SetColor(cr, 0x8E6CC9);
  cairo_move_to(cr, b.X(0.28), b.Y(0.1));
  cairo_curve_to(cr, b.X(0.3), b.Y(0.5), b.X(0.36), b.Y(0.6), b.X(0.5), b.Y(0.62));
  cairo_curve_to(cr, b.X(0.64), b.Y(0.6), b.X(0.7), b.Y(0.5), b.X(0.72), b.Y(0.1));
  cairo_close_path(cr);
  cairo_fill(cr);
  SetColor(cr, 0xF3DDB0);
  EllipseAt(cr, b, {0.5, 0.7, 0.13, 0.13});
  cairo_fill(cr);
  SetColor(cr, 0x6B4FA0);
  cairo_new_sub_path(cr);
  // Slightly more than the upper half of a circle; closing it draws a straight edge across the
  // face, which leaves the lower part uncovered.
  cairo_arc(cr, b.X(0.5), b.Y(0.72), b.S(0.16), std::numbers::pi * 0.95, std::numbers::pi * 2.05);
  cairo_close_path(cr);
  cairo_fill(cr);
  SetColor(cr, 0x2F2A3A);
  EllipseAt(cr, b, {0.45, 0.68, 0.015, 0.02});
  cairo_fill(cr);
  EllipseAt(cr, b, {0.55, 0.68, 0.015, 0.02});
  cairo_fill(cr);
  // Casting raises and tilts the staff and turns its orb from teal to yellow; the other animation
  // names share one picture.
  const bool casting = anim == "Casting";
  SetColor(cr, 0x9B6B3C);
  cairo_set_line_width(cr, b.S(0.035));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, b.X(0.2), b.Y(0.12));
  cairo_line_to(cr, b.X(casting ? 0.3 : 0.22), b.Y(casting ? 0.9 : 0.72));
  cairo_stroke(cr);
  SetColor(cr, casting ? 0xFFC94D : 0x2BB5C4);
  EllipseAt(cr, b, {casting ? 0.3 : 0.22, casting ? 0.92 : 0.75, 0.05, 0.05});
  cairo_fill(cr);
}

void DrawBalloon(cairo_t* cr, double w, double h) {
  const Box b{w, h};
  // The ropes go first so that the envelope hides their upper ends, which start at 0.45, inside
  // its lower edge; they end at 0.2, the top of the basket.
  cairo_set_line_width(cr, b.S(0.01));
  SetColor(cr, 0x2F2A3A, 0.6);
  for (double x : {0.38, 0.62}) {
    cairo_move_to(cr, b.X(x), b.Y(0.45));
    cairo_line_to(cr, b.X(x < 0.5 ? 0.42 : 0.58), b.Y(0.2));
    cairo_stroke(cr);
  }
  SetColor(cr, 0xFF7A6B);
  EllipseAt(cr, b, {0.5, 0.68, 0.3, 0.3});
  cairo_fill(cr);
  SetColor(cr, 0xFFC94D);
  // As tall as the envelope but narrower, so it reads as a coloured panel running from top to
  // bottom.
  EllipseAt(cr, b, {0.5, 0.68, 0.12, 0.3});
  cairo_fill(cr);
  SetColor(cr, 0x9B6B3C);
  RoundedRectPath(cr, b.X(0.4), b.Y(0.2), b.S(0.2), b.S(0.12), b.S(0.02));
  cairo_fill(cr);
}

}  // namespace

void RegisterCatSprites(ArtLibrary& library) {
  library.RegisterFamily("cat_", [](cairo_t* cr, std::string_view name, double w, double h) {
    // Drops the four characters of "cat_". The rest is "shadow", "face_1" to "face_9", "fc" or
    // "hc" with a kind and a pose as in "hc6_0", or a pose and a part as in "2_Body".
    const std::string_view rest = name.substr(4);
    // Reads one character as a number below `count`, or gives -1 when it is missing or out of
    // range: with a count of 8, '7' gives 7 and '8' gives -1.
    auto digit = [&](size_t i, int count) {
      return i < rest.size() && rest[i] >= '0' && rest[i] < '0' + count ? rest[i] - '0' : -1;
    };
    if (rest == "shadow") {
      DrawShadow(cr, w, h);
      return true;
    }
    // Names count faces from 1 and DrawFace counts from 0, so "face_0" is refused and "face_9"
    // becomes 8.
    if (rest.rfind("face_", 0) == 0 && rest.size() == 6 && digit(5, 10) >= 1) {
      DrawFace(cr, digit(5, 10) - 1, w, h);
      return true;
    }
    const int count = static_cast<int>(std::size(kPoses));
    if ((rest.rfind("fc", 0) == 0 || rest.rfind("hc", 0) == 0) && rest.size() == 5 && rest[3] == '_') {
      // Face costumes have kinds 0 to 2 and head costumes 0 to 6, so "fc3_0" is refused while
      // "hc3_0" is a party hat on the first pose. A new kind needs its limit raised here as well
      // as a case in the drawing function.
      const int kind = digit(2, rest[0] == 'f' ? 3 : 7), block = digit(4, count);
      if (kind < 0 || block < 0) return false;
      if (rest[0] == 'f')
        DrawFaceCostume(cr, kPoses[block], kind, w, h);
      else
        DrawHeadCostume(cr, kPoses[block], kind, w, h);
      return true;
    }
    const int block = digit(0, count);
    // The size check makes sure that there is a separator and at least one character of part name:
    // "7_Line" gives pose 7 and part "Line".
    if (block < 0 || rest.size() < 3 || rest[1] != '_') return false;
    DrawPart(cr, kPoses[block], rest.substr(2), w, h);
    return true;
  });
  // The lambdas keep the bare pointers; these point to string literals, which last for the whole
  // run, so they stay valid after the loop.
  for (const char* anim : {"Idle", "Move", "Casting"})
    library.Register(std::string("priest_") + anim,
                     [anim](cairo_t* cr, double w, double h) { DrawPriest(cr, anim, w, h); });
  library.Register("island_balloon", DrawBalloon);
}

}  // namespace art
