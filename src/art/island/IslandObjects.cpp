/*
 * Draws one island object by its kind, as flat cairo shapes in a 100 × 100 box with y pointing
 * down. DrawIslandObject fits that box to the wanted size, picks the drawing function by an exact
 * match of the kind and puts the context back afterwards. The drawings paint from back to front,
 * so the order of calls inside them decides what hides what. Outlined shapes go through Fill,
 * which changes colour and line width, so a drawing sets both again before its own strokes.
 */
#include "art/island/IslandObjects.h"

#include <cmath>
#include <tuple>

#include "art/Palette.h"
#include "art/Shapes.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kWood = 0xC9935B;
constexpr uint32_t kDarkWood = 0x8A5A34;
constexpr uint32_t kLeaf = 0x5FAE57;
constexpr uint32_t kStone = 0xB9B4C2;

// The height follows from the width: a bench's rx of 42 gives a vertical radius of 13.44. It goes
// before the object's own shapes, since it would darken what is already painted.
void Shadow(double cx, double cy, double rx, cairo_t* cr) {
  SoftEllipseShadow(cr, cx, cy, rx, rx * 0.32, 0.22);
}

// Uses up the current path: the fill keeps it so that the line can follow the same edge, and the
// stroke then clears it. An open path is filled as if closed, but its missing edge gets no line.
void Fill(cairo_t* cr, uint32_t rgb, uint32_t line) {
  SetColor(cr, rgb);
  cairo_fill_preserve(cr);
  SetColor(cr, line);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// The outline is derived from the fill, so a caller picks one colour; shapes that need another
// outline call Fill directly.
void Box(cairo_t* cr, double x, double y, double w, double h, double r, uint32_t rgb) {
  RoundedRectPath(cr, x, y, w, h, r);
  Fill(cr, rgb, Shade(rgb, 0.7));
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, uint32_t rgb) {
  EllipsePath(cr, cx, cy, rx, ry);
  Fill(cr, rgb, Shade(rgb, 0.7));
}

void Bench(cairo_t* cr) {
  Shadow(50, 80, 42, cr);
  // The legs start at 62 and the seat, painted later, reaches down to 66 and hides their tops. The
  // back posts come last and overlap the back and the seat by 2 units each.
  Box(cr, 14, 62, 6, 18, 2, kDarkWood);
  Box(cr, 80, 62, 6, 18, 2, kDarkWood);
  Box(cr, 8, 52, 84, 14, 4, kWood);
  Box(cr, 8, 30, 84, 12, 4, kWood);
  Box(cr, 14, 40, 5, 14, 2, kDarkWood);
  Box(cr, 81, 40, 5, 14, 2, kDarkWood);
}

void Cushion(cairo_t* cr, uint32_t rgb) {
  Shadow(50, 74, 38, cr);
  RoundedRectPath(cr, 12, 38, 76, 38, 18);
  Fill(cr, rgb, Shade(rgb, 0.72));
  SetColor(cr, Shade(rgb, 1.3), 0.8);
  EllipsePath(cr, 50, 50, 22, 6);
  cairo_fill(cr);
  SetColor(cr, Shade(rgb, 0.7));
  cairo_arc(cr, 50, 57, 3, 0, 2 * kPi);
  cairo_fill(cr);
}

void Crate(cairo_t* cr) {
  Shadow(50, 82, 38, cr);
  Box(cr, 16, 30, 68, 52, 5, kWood);
  SetColor(cr, kDarkWood);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, 18, 32);
  cairo_line_to(cr, 82, 80);
  cairo_move_to(cr, 16, 48);
  cairo_line_to(cr, 84, 48);
  cairo_stroke(cr);
}

void Boat(cairo_t* cr) {
  Shadow(50, 78, 44, cr);
  cairo_move_to(cr, 6, 46);
  cairo_curve_to(cr, 14, 86, 86, 86, 94, 46);
  cairo_close_path(cr);
  Fill(cr, palette::kCoral, Shade(palette::kCoral, 0.65));
  cairo_move_to(cr, 10, 46);
  cairo_line_to(cr, 90, 46);
  SetColor(cr, palette::kCream);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  Box(cr, 30, 52, 40, 8, 3, kWood);
}

void Umbrella(cairo_t* cr) {
  Shadow(50, 88, 34, cr);
  Box(cr, 47, 36, 6, 52, 2, palette::kCream);
  cairo_move_to(cr, 6, 42);
  cairo_curve_to(cr, 14, 4, 86, 4, 94, 42);
  cairo_close_path(cr);
  Fill(cr, palette::kCoral, Shade(palette::kCoral, 0.7));
  SetColor(cr, palette::kCream);
  cairo_move_to(cr, 50, 12);
  cairo_curve_to(cr, 40, 20, 38, 32, 38, 42);
  cairo_line_to(cr, 62, 42);
  cairo_curve_to(cr, 62, 32, 60, 20, 50, 12);
  cairo_fill(cr);
}

void Towel(cairo_t* cr) {
  RoundedRectPath(cr, 10, 30, 80, 44, 6);
  Fill(cr, palette::kSun, Shade(palette::kSun, 0.75));
  SetColor(cr, palette::kCoral);
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, 20 + i * 24, 30, 8, 44);
  }
  cairo_fill(cr);
}

void Hammock(cairo_t* cr) {
  Shadow(50, 86, 44, cr);
  Box(cr, 6, 20, 8, 66, 3, kDarkWood);
  Box(cr, 86, 20, 8, 66, 3, kDarkWood);
  // The first curve sags from post to post and the second returns above it to the start. Halfway,
  // the lower edge is at 0.25 × 34 + 0.75 × 74 = 64 and the upper at 50.5, so the cloth is 13.5
  // units deep there.
  cairo_move_to(cr, 12, 34);
  cairo_curve_to(cr, 30, 74, 70, 74, 88, 34);
  cairo_curve_to(cr, 70, 56, 30, 56, 12, 34);
  Fill(cr, palette::kCream, 0xC9B99A);
}

void Basket(cairo_t* cr) {
  Shadow(50, 82, 36, cr);
  cairo_move_to(cr, 18, 44);
  cairo_line_to(cr, 26, 80);
  cairo_line_to(cr, 74, 80);
  cairo_line_to(cr, 82, 44);
  cairo_close_path(cr);
  Fill(cr, 0xD9A86C, kDarkWood);
  Ellipse(cr, 50, 44, 32, 9, 0xB9834A);
  SetColor(cr, kDarkWood);
  cairo_set_line_width(cr, 4);
  // With y pointing down, angles from pi to two pi run over the top, so the handle rises to 44 −
  // 26 = 18.
  cairo_arc(cr, 50, 44, 26, kPi, 2 * kPi);
  cairo_stroke(cr);
}

void Stump(cairo_t* cr) {
  Shadow(50, 82, 34, cr);
  RoundedRectPath(cr, 22, 40, 56, 42, 8);
  Fill(cr, kDarkWood, Shade(kDarkWood, 0.7));
  Ellipse(cr, 50, 42, 28, 10, 0xE3C08E);
  SetColor(cr, kWood);
  cairo_set_line_width(cr, 2);
  EllipsePath(cr, 50, 42, 16, 5);
  cairo_stroke(cr);
}

void Mushroom(cairo_t* cr) {
  Shadow(50, 86, 30, cr);
  Box(cr, 40, 48, 20, 38, 8, palette::kCream);
  cairo_move_to(cr, 12, 54);
  cairo_curve_to(cr, 14, 10, 86, 10, 88, 54);
  cairo_close_path(cr);
  Fill(cr, palette::kCoral, Shade(palette::kCoral, 0.7));
  SetColor(cr, 0xFFFFFF);
  for (auto [x, y, r] : {std::tuple{32.0, 36.0, 6.0}, {56.0, 26.0, 7.0}, {70.0, 42.0, 5.0}}) {
    // Without a new subpath, cairo_arc would draw a line from the end of the last spot to the
    // start of this one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
  }
  cairo_fill(cr);
}

void Blanket(cairo_t* cr) {
  RoundedRectPath(cr, 8, 28, 84, 50, 5);
  Fill(cr, 0xFFFFFF, 0xD0C6C6);
  SetColor(cr, palette::kRed, 0.75);
  for (int i = 0; i < 4; ++i) {
    // The bars join one path and one fill, so where they cross the 0.75 red is laid down once and
    // does not get denser. The last column ends at 85 and the last row at 73, inside the cloth.
    cairo_rectangle(cr, 8 + i * 22, 28, 11, 50);
    cairo_rectangle(cr, 8, 28 + i * 13, 84, 6);
  }
  cairo_fill(cr);
  Basket(cr);
}

void Well(cairo_t* cr) {
  Shadow(50, 86, 40, cr);
  Box(cr, 16, 50, 68, 36, 10, kStone);
  Ellipse(cr, 50, 52, 34, 10, Shade(kStone, 1.1));
  EllipsePath(cr, 50, 52, 24, 6);
  SetColor(cr, palette::kDeepSea);
  cairo_fill(cr);
  Box(cr, 18, 14, 6, 40, 2, kDarkWood);
  Box(cr, 76, 14, 6, 40, 2, kDarkWood);
  cairo_move_to(cr, 8, 20);
  cairo_line_to(cr, 50, 4);
  cairo_line_to(cr, 92, 20);
  cairo_close_path(cr);
  Fill(cr, palette::kCoral, Shade(palette::kCoral, 0.7));
}

void Barrel(cairo_t* cr) {
  Shadow(50, 86, 30, cr);
  RoundedRectPath(cr, 26, 26, 48, 60, 16);
  Fill(cr, kWood, kDarkWood);
  SetColor(cr, kDarkWood);
  cairo_set_line_width(cr, 4);
  for (double y : {40.0, 72.0}) {
    cairo_move_to(cr, 26, y);
    cairo_line_to(cr, 74, y);
  }
  cairo_stroke(cr);
  Ellipse(cr, 50, 28, 22, 6, 0xE3C08E);
}

void Hut(cairo_t* cr) {
  Shadow(50, 88, 46, cr);
  Box(cr, 16, 46, 68, 42, 4, 0xE8C48F);
  Box(cr, 42, 60, 16, 28, 6, kDarkWood);
  cairo_move_to(cr, 4, 50);
  cairo_line_to(cr, 50, 10);
  cairo_line_to(cr, 96, 50);
  cairo_close_path(cr);
  Fill(cr, 0xD9B45A, 0xA8843A);
}

void TreeHouse(cairo_t* cr) {
  Shadow(50, 92, 40, cr);
  Box(cr, 42, 40, 16, 52, 5, kDarkWood);
  Ellipse(cr, 50, 30, 44, 28, kLeaf);
  Ellipse(cr, 30, 36, 22, 16, Shade(kLeaf, 1.15));
  Box(cr, 26, 44, 48, 26, 4, kWood);
  cairo_move_to(cr, 20, 46);
  cairo_line_to(cr, 50, 26);
  cairo_line_to(cr, 80, 46);
  cairo_close_path(cr);
  Fill(cr, palette::kCoral, Shade(palette::kCoral, 0.7));
  Box(cr, 44, 52, 12, 18, 4, kDarkWood);
  SetColor(cr, kDarkWood);
  cairo_set_line_width(cr, 2.5);
  // Gives rungs at 72, 78, 84 and 90; the next would lie past the trunk's foot at 92.
  for (double y = 72; y < 92; y += 6) {
    cairo_move_to(cr, 60, y);
    cairo_line_to(cr, 68, y);
  }
  cairo_stroke(cr);
}

void Lighthouse(cairo_t* cr) {
  Shadow(50, 94, 28, cr);
  cairo_move_to(cr, 34, 94);
  cairo_line_to(cr, 40, 26);
  cairo_line_to(cr, 60, 26);
  cairo_line_to(cr, 66, 94);
  cairo_close_path(cr);
  Fill(cr, 0xFFFFFF, 0xC8C0C0);
  SetColor(cr, palette::kRed);
  // The bands follow the tower's slanted sides: the left side moves from 34 at the foot to 40 at y
  // 26, so at y 74 it is near 35.8 and the band starts at 36. Changing the tower's width means
  // changing these corners too.
  cairo_move_to(cr, 36, 74);
  cairo_line_to(cr, 64, 74);
  cairo_line_to(cr, 63, 62);
  cairo_line_to(cr, 37, 62);
  cairo_close_path(cr);
  cairo_move_to(cr, 38, 50);
  cairo_line_to(cr, 62, 50);
  cairo_line_to(cr, 61, 40);
  cairo_line_to(cr, 39, 40);
  cairo_close_path(cr);
  cairo_fill(cr);
  Box(cr, 38, 14, 24, 14, 3, palette::kSun);
  cairo_move_to(cr, 34, 15);
  cairo_line_to(cr, 50, 2);
  cairo_line_to(cr, 66, 15);
  cairo_close_path(cr);
  Fill(cr, palette::kRed, Shade(palette::kRed, 0.7));
}

void Tree(cairo_t* cr) {
  Shadow(50, 92, 30, cr);
  Box(cr, 44, 50, 12, 42, 4, kDarkWood);
  Ellipse(cr, 50, 34, 34, 28, kLeaf);
  Ellipse(cr, 38, 30, 14, 10, Shade(kLeaf, 1.2));
}

void Palm(cairo_t* cr) {
  Shadow(50, 92, 26, cr);
  cairo_move_to(cr, 46, 92);
  cairo_curve_to(cr, 44, 60, 52, 40, 56, 30);
  cairo_line_to(cr, 62, 32);
  cairo_curve_to(cr, 58, 44, 54, 60, 56, 92);
  cairo_close_path(cr);
  Fill(cr, kWood, kDarkWood);
  for (double a : {-2.6, -1.9, -1.2, -0.5, 0.2}) {
    cairo_move_to(cr, 58, 30);
    // The leaf's tip is lowered by 14 so that it droops: at −2.6 it lands near (24, 38) and at 0.2
    // near (97, 46), still inside the box.
    cairo_curve_to(cr, 58 + std::cos(a) * 20, 30 + std::sin(a) * 24 - 6, 58 + std::cos(a) * 36,
                   30 + std::sin(a) * 20 + 6, 58 + std::cos(a) * 40, 30 + std::sin(a) * 12 + 14);
    cairo_curve_to(cr, 58 + std::cos(a) * 24, 30 + std::sin(a) * 14 + 6, 58 + std::cos(a) * 12, 32, 58, 34);
    // Done leaf by leaf so that each outline shows over the leaf before it. The path ends 4 units
    // below its start, and that short edge stays without a line.
    Fill(cr, kLeaf, Shade(kLeaf, 0.7));
  }
}

void Rock(cairo_t* cr) {
  Shadow(50, 80, 38, cr);
  cairo_move_to(cr, 14, 80);
  cairo_curve_to(cr, 10, 50, 30, 34, 52, 36);
  cairo_curve_to(cr, 78, 36, 92, 56, 86, 80);
  cairo_close_path(cr);
  Fill(cr, kStone, Shade(kStone, 0.7));
  SetColor(cr, 0xFFFFFF, 0.35);
  EllipsePath(cr, 40, 48, 12, 5);
  cairo_fill(cr);
}

void Flowers(cairo_t* cr) {
  Ellipse(cr, 50, 62, 42, 22, Shade(palette::kGrass, 0.85));
  const uint32_t colours[] = {palette::kCoral, palette::kSun, 0xFFFFFF, 0xE58BD0};
  for (int i = 0; i < 7; ++i) {
    // A scatter without random numbers, the same on each drawing. For i = 3, 111 % 60 = 51 gives x
    // 71 and 69 % 22 = 3 gives y 53. The remainders keep x within 20 to 79 and y within 50 to 71.
    const double x = 20 + (i * 37) % 60, y = 50 + (i * 23) % 22;
    SetColor(cr, colours[i % 4]);
    for (int p = 0; p < 5; ++p) {
      const double a = p * 2 * kPi / 5;
      cairo_new_sub_path(cr);
      cairo_arc(cr, x + std::cos(a) * 4, y + std::sin(a) * 4, 3.4, 0, 2 * kPi);
    }
    cairo_fill(cr);
    SetColor(cr, palette::kSun);
    cairo_arc(cr, x, y, 2.2, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void LilyPad(cairo_t* cr) {
  cairo_move_to(cr, 50, 50);
  // The current point at the centre makes cairo_arc draw one straight side of the notch first, and
  // closing the path draws the other. Leaving out 0.3 radians on both sides of the x axis opens
  // about 34 degrees to the right.
  cairo_arc(cr, 50, 50, 40, 0.3, 2 * kPi - 0.3);
  cairo_close_path(cr);
  Fill(cr, kLeaf, Shade(kLeaf, 0.7));
  SetColor(cr, 0xF7B6D2);
  cairo_arc(cr, 36, 40, 8, 0, 2 * kPi);
  cairo_fill(cr);
}

void Chair(cairo_t* cr) {
  Shadow(50, 84, 38, cr);
  cairo_move_to(cr, 14, 80);
  cairo_line_to(cr, 30, 30);
  cairo_line_to(cr, 40, 30);
  cairo_line_to(cr, 30, 60);
  cairo_line_to(cr, 86, 60);
  cairo_line_to(cr, 90, 80);
  cairo_close_path(cr);
  Fill(cr, kWood, kDarkWood);
  cairo_move_to(cr, 32, 34);
  cairo_line_to(cr, 26, 58);
  cairo_line_to(cr, 84, 58);
  cairo_line_to(cr, 80, 48);
  cairo_close_path(cr);
  Fill(cr, 0x6CC3D9, 0x3E8FA6);
}

void Lookout(cairo_t* cr) {
  Shadow(50, 94, 36, cr);
  SetColor(cr, kDarkWood);
  cairo_set_line_width(cr, 5);
  cairo_move_to(cr, 26, 94);
  cairo_line_to(cr, 34, 40);
  cairo_move_to(cr, 74, 94);
  cairo_line_to(cr, 66, 40);
  cairo_move_to(cr, 30, 70);
  cairo_line_to(cr, 70, 70);
  cairo_stroke(cr);
  Box(cr, 22, 30, 56, 14, 3, kWood);
  cairo_move_to(cr, 20, 30);
  cairo_line_to(cr, 50, 6);
  cairo_line_to(cr, 80, 30);
  cairo_close_path(cr);
  Fill(cr, 0x6CC3D9, 0x3E8FA6);
}

void Altar(cairo_t* cr) {
  Shadow(50, 86, 42, cr);
  Box(cr, 12, 62, 76, 24, 6, Shade(kStone, 0.9));
  Box(cr, 22, 40, 56, 26, 6, kStone);
  Ellipse(cr, 50, 40, 30, 8, Shade(kStone, 1.15));
  SetColor(cr, palette::kSun);
  cairo_move_to(cr, 50, 46);
  cairo_line_to(cr, 58, 54);
  cairo_line_to(cr, 50, 62);
  cairo_line_to(cr, 42, 54);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void Portal(cairo_t* cr) {
  Shadow(50, 92, 36, cr);
  Box(cr, 16, 84, 68, 10, 4, kStone);
  cairo_new_path(cr);
  cairo_arc(cr, 50, 48, 32, kPi, 2 * kPi);
  cairo_line_to(cr, 82, 86);
  cairo_line_to(cr, 70, 86);
  cairo_line_to(cr, 70, 48);
  // Going from 0 to pi in the negative direction, cairo ends at minus pi, so the inner edge runs
  // back over the top from right to left. The frame becomes one closed outline, 12 units thick.
  cairo_arc_negative(cr, 50, 48, 20, 0, kPi);
  cairo_line_to(cr, 30, 86);
  cairo_line_to(cr, 18, 86);
  cairo_close_path(cr);
  Fill(cr, Shade(kStone, 1.05), Shade(kStone, 0.7));
  // Past its outer circle the gradient keeps its last colour. The glow needs that: its top at y 29
  // is 31 units from the centre, while the gradient ends at 24.
  cairo_pattern_t* g = cairo_pattern_create_radial(50, 60, 2, 50, 60, 24);
  AddStop(g, 0, 0xFFFFFF, 0.95);
  AddStop(g, 0.5, 0xB48CF0, 0.8);
  AddStop(g, 1, 0x6C5BD9, 0.6);
  cairo_set_source(cr, g);
  cairo_new_path(cr);
  // A radius of 19 reaches into the frame's line, which covers 18.75 to 21.25, so no gap shows
  // between glow and stone.
  cairo_arc_negative(cr, 50, 48, 19, 0, kPi);
  cairo_line_to(cr, 31, 84);
  cairo_line_to(cr, 69, 84);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

}  // namespace

// An unknown kind paints nothing. The match is on the whole text, case included.
bool DrawIslandObject(cairo_t* cr, std::string_view kind, double w, double h) {
  // Paired with the restore below, which also runs for unknown kinds and undoes the fitting,
  // colours and line widths.
  cairo_save(cr);
  FitDesign(cr, w, h, 100, 100);
  bool known = true;
  // "box" leads to Crate; the function Box is only the helper for rounded rectangles.
  if (kind == "bench")
    Bench(cr);
  else if (kind == "cushion")
    Cushion(cr, palette::kCoral);
  else if (kind == "cushion_blue")
    Cushion(cr, 0x6CC3D9);
  else if (kind == "box")
    Crate(cr);
  else if (kind == "boat")
    Boat(cr);
  else if (kind == "umbrella")
    Umbrella(cr);
  else if (kind == "towel")
    Towel(cr);
  else if (kind == "hammock")
    Hammock(cr);
  else if (kind == "basket")
    Basket(cr);
  else if (kind == "stump")
    Stump(cr);
  else if (kind == "mushroom")
    Mushroom(cr);
  else if (kind == "blanket")
    Blanket(cr);
  else if (kind == "well")
    Well(cr);
  else if (kind == "barrel")
    Barrel(cr);
  else if (kind == "hut")
    Hut(cr);
  else if (kind == "treehouse")
    TreeHouse(cr);
  else if (kind == "lighthouse")
    Lighthouse(cr);
  else if (kind == "tree")
    Tree(cr);
  else if (kind == "palm")
    Palm(cr);
  else if (kind == "rock")
    Rock(cr);
  else if (kind == "flowers")
    Flowers(cr);
  else if (kind == "lilypad")
    LilyPad(cr);
  else if (kind == "chair")
    Chair(cr);
  else if (kind == "lookout")
    Lookout(cr);
  else if (kind == "altar")
    Altar(cr);
  else if (kind == "portal")
    Portal(cr);
  else
    known = false;
  cairo_restore(cr);
  return known;
}

}  // namespace art
