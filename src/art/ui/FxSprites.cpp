/*
 * Draws the sprites for effects, speech boxes and currency icons with cairo and registers them by
 * name. The effect shapes are white or nearly so and vary mainly in alpha, which lets a tint
 * colour them; fish, hearts and the boxes bring their own colours. Most functions scale from the
 * smaller side and centre on the sprite, so an oblong sprite does not stretch them. FishShape and
 * DrawHeart each serve several registered names, so a change to one shows in all of them.
 */
#include "art/ui/FxSprites.h"

#include <algorithm>
#include <cmath>

#include "art/Palette.h"
#include "art/Shapes.h"

// [SECTIONS] white shapes for tinting · fish and hearts · speech boxes · registration

namespace art {
namespace {

constexpr double kPi = 3.14159265358979;

// --- white shapes for tinting ------------------------------------------------------

// A soft round glow with a bright core and a faint four-point twinkle.
void DrawSpark(cairo_t* cr, double w, double h) {
  // The glow reaches the nearer edges. Past r the gradient keeps its last stop, which has alpha 0,
  // so the corners of the filled rectangle stay clear.
  const double r = std::min(w, h) / 2;
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.25, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.25);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  for (int k = 0; k < 2; ++k) {
    // Each blade needs its own save and restore. Without them the second translate would start
    // from the sprite's centre and move the origin to its lower right corner.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // One thin horizontal blade is drawn at 0 and then at 90 degrees, which gives the four points.
    cairo_rotate(cr, k * kPi / 2);
    cairo_move_to(cr, -r, 0);
    cairo_curve_to(cr, -r * 0.2, -r * 0.06, -r * 0.06, -r * 0.06, 0, -r * 0.06);
    cairo_curve_to(cr, r * 0.06, -r * 0.06, r * 0.2, -r * 0.06, r, 0);
    cairo_curve_to(cr, r * 0.2, r * 0.06, r * 0.06, r * 0.06, 0, r * 0.06);
    cairo_curve_to(cr, -r * 0.06, r * 0.06, -r * 0.2, r * 0.06, -r, 0);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// Places ten corners 36 degrees apart, even ones on the outer radius and odd ones on the inner.
// The first angle is -90 degrees, which is straight up because y points down. For a 100 by 100
// star, DrawStar passes centre (50, 53) and radii 43 and 21, so the first corner is (50, 10).
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + i * kPi / 5;
    const double r = i % 2 == 0 ? outer : inner;
    if (i == 0)
      cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    else
      cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
  }
  cairo_close_path(cr);
}

// A plump five-point star with rounded tips and a lighter face.
void DrawStar(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2;
  // The round join, together with the wide stroke over the fill, is what rounds the tips. The
  // stroke adds half its width, 0.08 r, so the tips reach 0.94 r from the star's centre.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  StarPath(cr, w / 2, h / 2 + r * 0.06, r * 0.86, r * 0.42);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, r * 0.16);
  cairo_stroke(cr);
  StarPath(cr, w / 2, h / 2 + r * 0.02, r * 0.42, r * 0.2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_fill(cr);
}

// Two circles with a gap between them. With r = 50 the strong band covers radii 39.5 to 46.5 and
// the faint one 33.75 to 36.25.
void DrawRing(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2;
  EllipsePath(cr, w / 2, h / 2, r * 0.86, r * 0.86);
  cairo_set_line_width(cr, r * 0.14);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_stroke(cr);
  EllipsePath(cr, w / 2, h / 2, r * 0.7, r * 0.7);
  cairo_set_line_width(cr, r * 0.05);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_stroke(cr);
}

// A cloud puff of overlapping soft circles.
void DrawPuff(cairo_t* cr, double w, double h) {
  // Each row holds a centre as fractions of width and height, then a radius as a fraction of the
  // smaller side. In a 100 by 100 sprite the first row is a circle at (50, 55) with radius 36.
  const double blobs[][3] = {
      {0.5, 0.55, 0.36}, {0.3, 0.6, 0.24}, {0.7, 0.6, 0.26}, {0.42, 0.38, 0.24}, {0.62, 0.4, 0.2}};
  for (const auto& b : blobs) {
    const double cx = b[0] * w, cy = b[1] * h, r = b[2] * std::min(w, h);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy - r * 0.2, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, 0.8);
    // Fading to alpha 0 at the rim hides the outline of each circle, so the overlaps blend into
    // one cloud.
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    EllipsePath(cr, cx, cy, r, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

// A see-through bubble with a bright rim and a highlight.
void DrawBubble(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 * 0.9;
  EllipsePath(cr, w / 2, h / 2, r, r);
  cairo_set_source_rgba(cr, 0.75, 0.95, 1, 0.28);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, std::max(1.0, r * 0.12));
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_stroke(cr);
  // The highlight runs from 198 to 261 degrees, which is the upper left with y pointing down. The
  // stroke before it has cleared the path, so no line leads into the arc.
  cairo_arc(cr, w / 2, h / 2, r * 0.62, kPi * 1.1, kPi * 1.45);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, std::max(1.0, r * 0.14));
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_stroke(cr);
}

void DrawConfetti(cairo_t* cr, double w, double h) {
  RoundedRectPath(cr, w * 0.12, h * 0.3, w * 0.76, h * 0.4, std::min(w, h) * 0.12);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

// A card-shaped glow: solid in the middle, soft towards the edges.
void DrawFlash(cairo_t* cr, double w, double h) {
  const double m = std::min(w, h);
  // Layers for i from 6 down to 1 each add white at alpha 0.16, from the smallest to the largest.
  // In the middle all six overlap, for a total of 1 - 0.84^6, about 0.65; near the edge fewer do,
  // which makes the fade.
  for (int i = 6; i >= 0; --i) {
    const double inset = m * 0.02 * i;
    RoundedRectPath(cr, inset, inset, w - 2 * inset, h - 2 * inset, m * 0.12);
    cairo_set_source_rgba(cr, 1, 1, 1, i == 0 ? 0.0 : 0.16);
    cairo_fill(cr);
  }
}

// The hint's rounded frame with a soft outer glow.
void DrawHint(cairo_t* cr, double w, double h) {
  const double m = std::min(w, h);
  const double line = std::max(2.0, m * 0.06);
  // The wider a glow stroke is, the nearer the edge it lies: with line = 6 the insets are 3, 6 and
  // 9 and the widths 14.4, 9.6 and 4.8. Along the sides their inner edges end under the solid
  // frame drawn last, so the glow shows outside it.
  for (int i = 3; i >= 1; --i) {
    RoundedRectPath(cr, line * 0.5 * (4 - i), line * 0.5 * (4 - i), w - line * (4 - i), h - line * (4 - i), m * 0.12);
    cairo_set_line_width(cr, line * i * 0.8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_stroke(cr);
  }
  RoundedRectPath(cr, line * 1.5, line * 1.5, w - line * 3, h - line * 3, m * 0.1);
  cairo_set_line_width(cr, line);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_stroke(cr);
}

// --- fish and hearts -------------------------------------------------------------------

// A round friendly fish facing right, with a tail, a fin and an eye.
void FishShape(cairo_t* cr, double w, double h, uint32_t body, uint32_t belly) {
  // All coordinates below are in a 100 by 70 box. The tail comes first because its root at x = 30
  // lies under the body, which begins at x = 18 and hides the joint.
  FitDesign(cr, w, h, 100, 70);
  const uint32_t edge = Shade(body, 0.7);
  // Tail.
  cairo_move_to(cr, 30, 35);
  cairo_curve_to(cr, 18, 22, 10, 14, 6, 14);
  cairo_curve_to(cr, 10, 28, 10, 42, 6, 56);
  cairo_curve_to(cr, 10, 56, 18, 48, 30, 35);
  SetColor(cr, Shade(body, 0.88));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColor(cr, edge);
  cairo_stroke(cr);
  // Body.
  EllipsePath(cr, 56, 35, 38, 26);
  SetColor(cr, body);
  cairo_fill_preserve(cr);
  SetColor(cr, edge);
  cairo_stroke(cr);
  // Belly.
  cairo_save(cr);
  // The clip is 1.5 smaller than the body, half the line width of 3, so the belly stops at the
  // inner edge of the outline. The restore lifts the clip again; without it the fin above the back
  // would be cut off.
  EllipsePath(cr, 56, 35, 36.5, 24.5);
  cairo_clip(cr);
  EllipsePath(cr, 60, 52, 32, 14);
  SetColor(cr, belly);
  cairo_fill(cr);
  cairo_restore(cr);
  // Fin and gill.
  cairo_move_to(cr, 50, 12);
  cairo_curve_to(cr, 56, 2, 68, 4, 72, 12);
  SetColor(cr, Shade(body, 0.88));
  cairo_fill(cr);
  cairo_arc(cr, 70, 35, 12, -kPi * 0.35, kPi * 0.35);
  cairo_set_line_width(cr, 2.5);
  SetColor(cr, edge, 0.6);
  cairo_stroke(cr);
  // Eye.
  EllipsePath(cr, 80, 30, 5.5, 5.5);
  SetColor(cr, palette::kInk);
  cairo_fill(cr);
  EllipsePath(cr, 81.5, 28.5, 1.8, 1.8);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

void DrawFish(cairo_t* cr, double w, double h) {
  FishShape(cr, w, h, 0x5CC4E0, 0xCFF1F7);
}
void DrawGoodsFish(cairo_t* cr, double w, double h) {
  FishShape(cr, w, h, 0x4DB6E3, 0xD4F2FA);
}

// Centres on cx and scales with s, but s is not the exact height: the bottom tip is 0.42 s below
// the centre and the notch 0.22 s above it. The two curves mirror each other about cx.
void HeartPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx, cy + s * 0.42);
  cairo_curve_to(cr, cx - s * 0.62, cy, cx - s * 0.5, cy - s * 0.5, cx, cy - s * 0.22);
  cairo_curve_to(cr, cx + s * 0.5, cy - s * 0.5, cx + s * 0.62, cy, cx, cy + s * 0.42);
  cairo_close_path(cr);
}

// A coral heart with a darker edge and a shine.
void DrawHeart(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  HeartPath(cr, w / 2, h / 2 + s * 0.02, s * 0.95);
  SetColor(cr, palette::kCoral);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, std::max(1.0, s * 0.05));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, Shade(palette::kCoral, 0.75));
  cairo_stroke(cr);
  EllipsePath(cr, w / 2 - s * 0.2, h / 2 - s * 0.14, s * 0.1, s * 0.07);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.65);
  cairo_fill(cr);
}

// --- speech boxes -------------------------------------------------------------------------

// A cream speech box with a tail at the lower left (where the cat is).
void DrawBox(cairo_t* cr, double w, double h) {
  const double m = std::min(w, h);
  const double border = std::max(1.5, m * 0.045);
  // The body takes the upper 80 percent and leaves the rest for the tail. A 200 by 100 box has a
  // border of 4.5, a body from y = 4.5 to 80 and a tail tip at (60, 95.5).
  const double bx = border, by = border, bw = w - 2 * border, bh = h * 0.8 - border;
  const double r = m * 0.22;
  auto shape = [&] {
    RoundedRectPath(cr, bx, by, bw, bh, r);
    // The tail's base starts 1 unit inside the body so that no gap shows between them.
    cairo_move_to(cr, w * 0.22, by + bh - 1);
    cairo_line_to(cr, w * 0.3, h - border);
    cairo_line_to(cr, w * 0.42, by + bh - 1);
    cairo_close_path(cr);
  };
  shape();
  SetColor(cr, MixColor(palette::kSand, palette::kInk, 0.35));
  // The stroke is twice the border because the cream fill then covers its inner half. That fill
  // also hides the lines where the tail meets the body, so it must come second; the stroke clears
  // the path, so the shape is built again.
  cairo_set_line_width(cr, border * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  shape();
  SetColor(cr, palette::kCream);
  cairo_fill(cr);
}

void DrawExclamation(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  SetColor(cr, palette::kCoral);
  // With s = 100 the bar spans 56 units, the dot below is 22 across, and a gap of 8 separates
  // them.
  RoundedRectPath(cr, w / 2 - s * 0.1, h / 2 - s * 0.42, s * 0.2, s * 0.56, s * 0.1);
  cairo_fill(cr);
  EllipsePath(cr, w / 2, h / 2 + s * 0.33, s * 0.11, s * 0.11);
  cairo_fill(cr);
}

void DrawNote(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  SetColor(cr, 0x3C8DBC);
  cairo_save(cr);
  cairo_translate(cr, w / 2 - s * 0.14, h / 2 + s * 0.26);
  // Tilts the note head by about 20 degrees, right end up, where the stem meets it. The restore
  // below puts the stem and flag back in upright coordinates.
  cairo_rotate(cr, -0.35);
  EllipsePath(cr, 0, 0, s * 0.17, s * 0.12);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_set_line_width(cr, s * 0.08);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, w / 2 + s * 0.01, h / 2 + s * 0.22);
  cairo_line_to(cr, w / 2 + s * 0.01, h / 2 - s * 0.38);
  cairo_curve_to(cr, w / 2 + s * 0.14, h / 2 - s * 0.3, w / 2 + s * 0.3, h / 2 - s * 0.28, w / 2 + s * 0.24,
                 h / 2 - s * 0.06);
  cairo_stroke(cr);
}

void DrawIconHeart(cairo_t* cr, double w, double h) {
  DrawHeart(cr, w, h);
}

// A tangled scribble: an annoyed cat's mood.
void DrawAnnoying(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  cairo_set_line_width(cr, s * 0.07);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, palette::kInk);
  cairo_move_to(cr, w / 2 - s * 0.38, h / 2 + s * 0.1);
  for (int i = 0; i < 5; ++i) {
    const double x = w / 2 - s * 0.3 + i * s * 0.15;
    // Each curve starts where the last one ended. Its second control point lies to the right of
    // its end point, so the line swings back to the left and makes the tangle, while the ends move
    // on by 0.15 s.
    cairo_curve_to(cr, x, h / 2 - s * 0.4, x + s * 0.22, h / 2 - s * 0.3, x + s * 0.05, h / 2 + s * 0.05);
  }
  cairo_stroke(cr);
  cairo_move_to(cr, w / 2 - s * 0.3, h / 2 + s * 0.3);
  cairo_line_to(cr, w / 2 + s * 0.32, h / 2 + s * 0.26);
  cairo_stroke(cr);
}

}  // namespace

// --- registration -----------------------------------------------------------------------------

void RegisterFxSprites(ArtLibrary& library) {
  library.Register("fx_spark", DrawSpark);
  library.Register("fx_star", DrawStar);
  library.Register("fx_ring", DrawRing);
  library.Register("fx_puff", DrawPuff);
  library.Register("fx_bubble", DrawBubble);
  library.Register("fx_confetti", DrawConfetti);
  library.Register("fx_flash", DrawFlash);
  library.Register("fx_hint", DrawHint);
  library.Register("fx_fish", DrawFish);
  library.Register("fx_heart", DrawHeart);
  library.Register("fx_box", DrawBox);
  library.Register("fx_icon_exclamation", DrawExclamation);
  library.Register("fx_icon_note", DrawNote);
  library.Register("fx_icon_heart", DrawIconHeart);
  library.Register("fx_icon_annoying", DrawAnnoying);
  library.Register("goods_fish", DrawGoodsFish);
  library.Register("goods_heart", DrawHeart);
}

}  // namespace art
