/*
 * Paints the four title pictures with Cairo and registers each under its sprite name. The sea
 * works directly in fractions of the drawn size; the sun, island and cat first call FitDesign and
 * then use fixed design coordinates. Each picture is built from back to front, so the order of the
 * fills decides what covers what. Line caps, joins, widths and dashes stay set on the context
 * between helpers, so a helper has to set the ones it depends on.
 */
#include "art/TitleSprites.h"

#include <algorithm>
#include <cmath>

#include "art/Palette.h"
#include "art/Shapes.h"

namespace art {

void RegisterTitleSprites(ArtLibrary& library) {
  library.Register("title_sea", DrawTitleSea);
  library.Register("title_island", DrawTitleIsland);
  library.Register("title_cat", DrawTitleCat);
  library.Register("title_sun", DrawTitleSun);
}

// --- sea ------------------------------------------------------------------------

namespace {

void DrawCloud(cairo_t* cr, double cx, double cy, double s) {
  // Adds the whole cloud outline to the path, moved down by dy. It runs twice: first lowered and
  // bluish as the shaded underside, then in white on top.
  auto shape = [&](double dy) {
    EllipsePath(cr, cx - 0.45 * s, cy + dy, 0.32 * s, 0.28 * s);
    EllipsePath(cr, cx, cy - 0.18 * s + dy, 0.42 * s, 0.38 * s);
    EllipsePath(cr, cx + 0.48 * s, cy + 0.02 * s + dy, 0.3 * s, 0.25 * s);
    RoundedRectPath(cr, cx - 0.75 * s, cy - 0.05 * s + dy, 1.5 * s, 0.32 * s, 0.16 * s);
  };
  // The four parts overlap and run in the same direction, so the winding rule fills them as one
  // solid shape; even-odd would leave holes. A single fill also keeps the 0.96 alpha even where
  // they overlap.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  shape(0.06 * s);
  SetColor(cr, 0xCFEAF0);
  cairo_fill(cr);
  shape(0);
  SetColor(cr, 0xFFFFFF, 0.96);
  cairo_fill(cr);
}

// One gentle crest: a shallow arc, thicker near the viewer.
void DrawCrest(cairo_t* cr, double cx, double y, double length, double height, double width, double alpha) {
  cairo_move_to(cr, cx - length / 2, y);
  // Both control points sit at the full height, so the curve itself peaks at three quarters of it:
  // a height of 8 gives a crest of 6.
  cairo_curve_to(cr, cx - length / 4, y - height, cx + length / 4, y - height, cx + length / 2, y);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  cairo_stroke(cr);
}

}  // namespace

void DrawTitleSea(cairo_t* cr, double w, double h) {
  const double horizon = h * 0.40;

  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizon);
  AddStop(sky, 0, 0x7CCFE4);
  AddStop(sky, 0.7, 0xBDE9EE);
  AddStop(sky, 1, 0xFBEFD6);
  // Reaches one unit below the horizon so that no gap shows at the seam; the sea is painted over
  // the extra strip.
  cairo_rectangle(cr, 0, 0, w, horizon + 1);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  // The context keeps its own reference to the pattern, so ours is released as soon as the fill is
  // done.
  cairo_pattern_destroy(sky);

  // Clouds follow the smaller of the width and 60% of the height, so a very wide picture doesn't
  // blow them up: 1600 × 900 gives 540, and the largest cloud gets a scale of about 92.
  const double cloud = std::min(w, h * 0.6);
  DrawCloud(cr, w * 0.2, h * 0.11, cloud * 0.17);
  DrawCloud(cr, w * 0.8, h * 0.2, cloud * 0.13);
  DrawCloud(cr, w * 0.58, h * 0.06, cloud * 0.09);

  cairo_pattern_t* sea = cairo_pattern_create_linear(0, horizon, 0, h);
  AddStop(sea, 0, Shade(palette::kSea, 1.25));
  AddStop(sea, 0.12, palette::kSea);
  AddStop(sea, 1, palette::kDeepSea);
  cairo_rectangle(cr, 0, horizon, w, h - horizon);
  cairo_set_source(cr, sea);
  cairo_fill(cr);
  cairo_pattern_destroy(sea);

  // A bright line where the sea meets the sky.
  cairo_rectangle(cr, 0, horizon, w, std::max(1.0, h * 0.004));
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_fill(cr);

  // Rows of crests, denser and smaller towards the horizon.
  constexpr int kRows = 9;
  for (int row = 0; row < kRows; ++row) {
    const double t = (row + 0.6) / kRows;
    // The exponent pushes rows towards the horizon: the first has t = 0.07 and lies 2% of the way
    // down the sea, the last has t = 0.96 and lies 93% down.
    const double y = horizon + (h - horizon) * std::pow(t, 1.5);
    // Integer division drops one crest every second row, from 6 in rows 0 and 1 to 2 in row 8,
    // while each crest gets longer.
    const int crests = 6 - row / 2;
    const double length = w * (0.05 + 0.09 * t);
    for (int k = 0; k < crests; ++k) {
      // A sine stands in for random numbers, so every redraw gives the same sea. At most 0.35 of a
      // slot is added to the middle, which keeps each crest's centre inside its own slot.
      const double jitter = 0.35 * std::sin(row * 7.1 + k * 3.3);
      const double cx = (k + 0.5 + jitter) * w / crests;
      DrawCrest(cr, cx, y, length, h * (0.003 + 0.008 * t), std::max(1.0, h * (0.002 + 0.004 * t)), 0.12 + 0.2 * t);
    }
  }
}

// --- sun --------------------------------------------------------------------------

void DrawTitleSun(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 200, 200);
  // The glow fades to nothing at radius 100, exactly the edge of the design box, so it ends
  // without a visible rim.
  cairo_pattern_t* halo = cairo_pattern_create_radial(100, 100, 40, 100, 100, 100);
  AddStop(halo, 0, palette::kSun, 0.55);
  AddStop(halo, 1, palette::kSun, 0);
  cairo_arc(cr, 100, 100, 100, 0, 2 * M_PI);
  cairo_set_source(cr, halo);
  cairo_fill(cr);
  cairo_pattern_destroy(halo);

  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 8);
  SetColor(cr, palette::kSun, 0.85);
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    // Twelve rays, 30 degrees apart. The round caps add 4 units at each end, so a ray covers
    // radius 62 to 88 and leaves a gap around the disc of radius 54.
    cairo_move_to(cr, 100 + 66 * std::cos(a), 100 + 66 * std::sin(a));
    cairo_line_to(cr, 100 + 84 * std::cos(a), 100 + 84 * std::sin(a));
  }
  cairo_stroke(cr);

  // The inner circle is off centre, which puts the highlight at the upper left.
  cairo_pattern_t* disc = cairo_pattern_create_radial(86, 84, 6, 100, 100, 56);
  AddStop(disc, 0, 0xFFE9A0);
  AddStop(disc, 1, palette::kSun);
  cairo_arc(cr, 100, 100, 54, 0, 2 * M_PI);
  cairo_set_source(cr, disc);
  cairo_fill(cr);
  cairo_pattern_destroy(disc);
}

// --- island ---------------------------------------------------------------------

namespace {

constexpr uint32_t kTrunk = 0xB98A5E;
constexpr uint32_t kFrond = 0x4FA65A;

// A drooping palm leaf from (x, y) pointing along `angle` (radians, y down).
void DrawFrond(cairo_t* cr, double x, double y, double angle, double length) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  // In the rotated frame the leaf runs along x and its tip ends at (length, droop). A length of 92
  // gives a droop of about 26 and a width factor of about 20.
  const double droop = length * 0.28, width = length * 0.22;
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, length * 0.35, -width, length * 0.8, -width * 0.3 + droop * 0.6, length, droop);
  cairo_curve_to(cr, length * 0.7, width * 0.5 + droop * 0.6, length * 0.3, width * 0.6, 0, 0);
  SetColor(cr, kFrond);
  cairo_fill(cr);
  // The midrib shares the leaf's start and tip, so it stays joined to the blade at both ends.
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, length * 0.4, -width * 0.15, length * 0.75, droop * 0.45, length, droop);
  cairo_set_line_width(cr, length * 0.03);
  SetColor(cr, Shade(kFrond, 0.75));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawStarfish(cairo_t* cr, double cx, double cy, double r) {
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5;
    // Even points are tips and odd ones are notches, 36 degrees apart from the top. The y offsets
    // are flattened to 0.6 so the star seems to lie on the sand.
    const double rr = i % 2 == 0 ? r : r * 0.45;
    const double px = cx + rr * std::cos(a), py = cy + rr * std::sin(a) * 0.6;
    i == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, r * 0.25);
  SetColor(cr, palette::kCoral);
  cairo_fill_preserve(cr);
  // Stroking the preserved outline with round joins blunts the tips and widens the star by an
  // eighth of r.
  cairo_stroke(cr);
}

void DrawPalm(cairo_t* cr) {
  cairo_move_to(cr, 262, 194);
  cairo_curve_to(cr, 272, 150, 244, 92, 214, 64);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 15);
  SetColor(cr, kTrunk);
  cairo_stroke_preserve(cr);
  // Rings of the trunk: the same curve again, dashed and darker.
  const double dashes[] = {3, 9};
  cairo_set_dash(cr, dashes, 2, 0);
  // Round caps on a 15-wide line would lengthen each 3-unit dash by 7.5 at both ends and close the
  // 9-unit gaps, so the rings need butt caps.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  SetColor(cr, Shade(kTrunk, 0.7), 0.5);
  cairo_stroke(cr);
  // Dashes stay set on the context; without this reset the midribs of the fronds would be dashed
  // too.
  cairo_set_dash(cr, nullptr, 0, 0);

  // Degrees with y pointing down: 200 to 350 point upwards, 280 almost straight up, while 25 and
  // 160 hang below the crown. All start at the trunk's upper end, and the nuts are painted over
  // them.
  const double fronds[] = {200, 238, 280, 318, 350, 25, 160};
  for (double deg : fronds) DrawFrond(cr, 214, 64, deg * M_PI / 180, 92);
  SetColor(cr, 0x7A4E2D);
  cairo_arc(cr, 206, 72, 7, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, 221, 74, 7, 0, 2 * M_PI);
  cairo_fill(cr);
}

}  // namespace

void DrawTitleIsland(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 440, 280);

  // Shallow water around the shore, then the sand with its darker underside.
  EllipsePath(cr, 220, 220, 214, 52);
  SetColor(cr, 0x9BE6E8, 0.6);
  cairo_fill(cr);
  EllipsePath(cr, 220, 220, 196, 45);
  cairo_set_line_width(cr, 3);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_stroke(cr);

  EllipsePath(cr, 220, 212, 178, 44);
  SetColor(cr, Shade(palette::kSand, 0.85));
  cairo_fill(cr);
  // Twelve units higher than the dark ellipse and slightly smaller, so about 14 units of shade
  // stay visible along the lower edge.
  EllipsePath(cr, 220, 200, 176, 42);
  SetColor(cr, palette::kSand);
  cairo_fill(cr);
  EllipsePath(cr, 190, 192, 118, 20);
  SetColor(cr, Shade(palette::kSand, 1.35), 0.6);
  cairo_fill(cr);

  // Grass: a darker rim below a lighter top.
  EllipsePath(cr, 258, 194, 92, 24);
  // The two patches overlap and are filled as one path, so they merge into a single meadow.
  EllipsePath(cr, 172, 198, 52, 15);
  SetColor(cr, Shade(palette::kGrass, 0.8));
  cairo_fill(cr);
  EllipsePath(cr, 258, 190, 90, 21);
  EllipsePath(cr, 172, 195, 50, 12);
  SetColor(cr, palette::kGrass);
  cairo_fill(cr);

  DrawStarfish(cr, 120, 214, 10);
  DrawPalm(cr);
}

// --- cat ----------------------------------------------------------------------------

namespace {

constexpr uint32_t kFur = 0x3A3347;
constexpr uint32_t kEar = 0xFF9A8B;

void DrawEar(cairo_t* cr, double baseX1, double tipX, double baseX2, double inset) {
  // Adds the ear triangle shrunk by k: x moves towards the middle of the base and y by fixed
  // amounts. With k = 1 the tip is at y = 14; with 0.55 it drops to 24.8, which leaves a fur
  // border around the inner ear.
  auto ear = [&](double k) {
    const double mx = (baseX1 + baseX2) / 2;
    cairo_move_to(cr, mx + (baseX1 - mx) * k, 64 - 4 * (1 - k));
    cairo_line_to(cr, mx + (tipX - mx) * k, 14 + 24 * (1 - k));
    cairo_line_to(cr, mx + (baseX2 - mx) * k, 46 + 8 * (1 - k));
    cairo_close_path(cr);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 10);
  ear(1);
  SetColor(cr, kFur);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
  ear(inset);
  SetColor(cr, kEar);
  cairo_fill(cr);
}

void DrawEye(cairo_t* cr, double cx, double cy) {
  EllipsePath(cr, cx, cy, 9.5, 11);
  SetColor(cr, palette::kSun);
  cairo_fill(cr);
  EllipsePath(cr, cx, cy + 1, 3.8, 9);
  SetColor(cr, palette::kInk);
  cairo_fill(cr);
  // The glint has the same offset in both eyes, so the light seems to come from one side.
  EllipsePath(cr, cx + 3, cy - 4, 2.2, 2.2);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

void DrawWhiskers(cairo_t* cr) {
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < 3; ++i) {
      const double y = 98 + i * 5;
      cairo_move_to(cr, 100 + side * 22, y);
      // The outer ends fan out: starts at 98, 103 and 108 lead to ends at 92, 103 and 114.
      cairo_line_to(cr, 100 + side * 50, y - 6 + i * 6);
    }
  }
  cairo_stroke(cr);
}

}  // namespace

void DrawTitleCat(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 200, 240);
  SoftEllipseShadow(cr, 104, 228, 72, 10, 0.35);

  // Tail curling up beside the body.
  cairo_move_to(cr, 140, 218);
  cairo_curve_to(cr, 196, 214, 196, 160, 172, 146);
  cairo_set_line_width(cr, 16);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, kFur);
  cairo_stroke(cr);

  // Body: a pear shape.
  cairo_move_to(cr, 100, 96);
  cairo_curve_to(cr, 142, 96, 162, 172, 156, 214);
  cairo_curve_to(cr, 152, 230, 48, 230, 44, 214);
  cairo_curve_to(cr, 38, 172, 58, 96, 100, 96);
  cairo_close_path(cr);
  SetColor(cr, kFur);
  cairo_fill(cr);
  EllipsePath(cr, 100, 170, 24, 34);
  SetColor(cr, Shade(kFur, 1.12));
  cairo_fill(cr);
  EllipsePath(cr, 80, 222, 15, 8);
  EllipsePath(cr, 120, 222, 15, 8);
  SetColor(cr, Shade(kFur, 1.2));
  cairo_fill(cr);

  DrawEar(cr, 52, 56, 94, 0.55);
  // The first ear mirrored about x = 100: 52 becomes 148, 56 becomes 144 and 94 becomes 106.
  DrawEar(cr, 148, 144, 106, 0.55);
  // The head comes after the ears to cover their bases, and before the face that is drawn on it.
  EllipsePath(cr, 100, 80, 54, 46);
  SetColor(cr, kFur);
  cairo_fill(cr);

  EllipsePath(cr, 68, 98, 9, 6);
  EllipsePath(cr, 132, 98, 9, 6);
  SetColor(cr, palette::kCoral, 0.45);
  cairo_fill(cr);
  DrawEye(cr, 79, 80);
  DrawEye(cr, 121, 80);

  cairo_move_to(cr, 94, 94);
  cairo_line_to(cr, 106, 94);
  cairo_line_to(cr, 100, 100);
  cairo_close_path(cr);
  SetColor(cr, kEar);
  cairo_fill(cr);
  cairo_move_to(cr, 92, 104);
  cairo_curve_to(cr, 95, 108, 99, 107, 100, 102);
  cairo_curve_to(cr, 101, 107, 105, 108, 108, 104);
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_stroke(cr);
  DrawWhiskers(cr);
}

}  // namespace art
