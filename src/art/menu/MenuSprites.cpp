/*
 * Draws the main screen's panels, icons and buttons as cairo vector shapes and registers each
 * under a sprite name. Every draw function gets a context and the sprite's width and height. The
 * icons and round buttons call FitDesign and then work in a 100-unit box, while the panels, the
 * pill and the start button measure straight from width and height. RoundButton paints a shared
 * button face and then runs a lambda for the symbol. Later fills cover earlier ones, so the order
 * of the steps decides what shows.
 */
#include "art/menu/MenuSprites.h"

#include <algorithm>
#include <cmath>

#include "art/Palette.h"
#include "art/Shapes.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A cream panel with a darker border and a soft drop shadow.
void CreamPanel(cairo_t* cr, double w, double h, double radius) {
  // The margin leaves room for the shadow, which sits 0.4 pad lower than the panel. A 400 by 200
  // sprite gives a pad of 10, a 380 by 180 panel and a border 3.5 wide.
  const double pad = std::min(w, h) * 0.05;
  SoftShadow(cr, pad, pad * 1.4, w - 2 * pad, h - 2 * pad, radius, pad * 0.8, 0.25);
  RoundedRectPath(cr, pad, pad, w - 2 * pad, h - 2 * pad, radius);
  SetColor(cr, palette::kCream);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, std::max(2.0, pad * 0.35));
  SetColor(cr, Shade(palette::kSand, 0.75));
  cairo_stroke(cr);
}

void DrawBottom(cairo_t* cr, double w, double h) {
  const double r = h * 0.35;
  // The shape is r taller than the sprite, so its lower rounded corners fall below the bottom
  // edge. With h = 200, r is 70 and the shape ends at 270.
  RoundedRectPath(cr, 0, 0, w, h + r, r);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  AddStop(g, 0, palette::kCream);
  AddStop(g, 1, palette::kSand);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to the source pattern; this releases the one from the
  // create call, which would otherwise leak.
  cairo_pattern_destroy(g);
  cairo_rectangle(cr, 0, 0, w, std::max(2.0, h * 0.03));
  SetColor(cr, Shade(palette::kSand, 0.7));
  cairo_fill(cr);
}

// The inset of 1 is half the line width, so the outer half of the border still fits inside the
// sprite.
void DrawPill(cairo_t* cr, double w, double h) {
  RoundedRectPath(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
  SetColor(cr, palette::kCream, 0.95);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, Shade(palette::kSand, 0.7));
  cairo_stroke(cr);
}

// Leaves a path for the caller to fill, in 100-unit coordinates. The tail starts at x = 68, inside
// the body that ends at 74, so the two join without a gap.
void FishPath(cairo_t* cr) {
  EllipsePath(cr, 44, 50, 30, 20);
  cairo_move_to(cr, 68, 50);
  cairo_line_to(cr, 94, 30);
  cairo_line_to(cr, 94, 70);
  cairo_close_path(cr);
}

void DrawFish(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 100, 100);
  FishPath(cr);
  SetColor(cr, palette::kSea);
  cairo_fill(cr);
  EllipsePath(cr, 30, 45, 5, 5);
  SetColor(cr, palette::kInk);
  cairo_fill(cr);
}

// Runs from the bottom tip round to the notch at (50, 30) and back. The right half mirrors the
// left about x = 50, so a point moved on one side needs its twin moved too.
void HeartPath(cairo_t* cr) {
  cairo_move_to(cr, 50, 86);
  cairo_curve_to(cr, 10, 58, 8, 30, 28, 20);
  cairo_curve_to(cr, 40, 14, 48, 22, 50, 30);
  cairo_curve_to(cr, 52, 22, 60, 14, 72, 20);
  cairo_curve_to(cr, 92, 30, 90, 58, 50, 86);
  cairo_close_path(cr);
}

void DrawHeart(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 100, 100);
  HeartPath(cr);
  SetColor(cr, palette::kCoral);
  cairo_fill(cr);
  EllipsePath(cr, 32, 34, 7, 5);
  SetColor(cr, 0xFFFFFF, 0.6);
  cairo_fill(cr);
}

// A round button face in a colour; the symbol is drawn by `symbol` in a 100-unit box.
template <typename Symbol>
void RoundButton(cairo_t* cr, double w, double h, uint32_t color, Symbol symbol) {
  // This scale stays in force while `symbol` runs. The darker disc lies 4 units lower than the
  // face and shows as a lip below it; symbols should centre on the face at (50, 48).
  FitDesign(cr, w, h, 100, 100);
  SoftEllipseShadow(cr, 50, 56, 44, 44, 0.25);
  EllipsePath(cr, 50, 52, 44, 44);
  SetColor(cr, Shade(color, 0.8));
  cairo_fill(cr);
  EllipsePath(cr, 50, 48, 44, 44);
  SetColor(cr, color);
  cairo_fill(cr);
  symbol(cr);
}

void DrawOption(cairo_t* cr, double w, double h) {
  RoundButton(cr, w, h, palette::kDeepSea, [](cairo_t* c) {
    // Eight spokes, 45 degrees apart, gather in one path and are stroked together. The first runs
    // from (64, 48) to (76, 48); the hub of radius 18 then covers the inner ends.
    for (int i = 0; i < 8; ++i) {
      const double a = i * kPi / 4;
      cairo_move_to(c, 50 + 14 * std::cos(a), 48 + 14 * std::sin(a));
      cairo_line_to(c, 50 + 26 * std::cos(a), 48 + 26 * std::sin(a));
    }
    cairo_set_line_width(c, 9);
    SetColor(c, palette::kCream);
    cairo_stroke(c);
    EllipsePath(c, 50, 48, 18, 18);
    cairo_fill(c);
    EllipsePath(c, 50, 48, 8, 8);
    SetColor(c, palette::kDeepSea);
    cairo_fill(c);
  });
}

void DrawCard(cairo_t* cr, double w, double h) {
  RoundButton(cr, w, h, palette::kCoral, [](cairo_t* c) {
    RoundedRectPath(c, 30, 24, 40, 52, 6);
    SetColor(c, palette::kCream);
    cairo_fill(c);
    cairo_save(c);
    // Shrinks the heart about (50, 50) to fit the card: its tip at y = 86 lands at 50 + 0.3 * 36 =
    // 60.8.
    cairo_translate(c, 50, 50);
    cairo_scale(c, 0.3, 0.3);
    cairo_translate(c, -50, -50);
    HeartPath(c);
    SetColor(c, palette::kRed);
    cairo_fill(c);
    cairo_restore(c);
  });
}

void DrawShop(cairo_t* cr, double w, double h) {
  RoundButton(cr, w, h, palette::kSun, [](cairo_t* c) {
    RoundedRectPath(c, 28, 40, 44, 34, 5);
    SetColor(c, palette::kCream);
    cairo_fill(c);
    // With y pointing down, the angles from pi to 2 pi give the upper half circle, a handle whose
    // ends meet the bag's top edge at y = 40.
    cairo_arc(c, 50, 40, 12, kPi, 2 * kPi);
    cairo_set_line_width(c, 6);
    SetColor(c, palette::kInk);
    cairo_stroke(c);
  });
}

void DrawCat(cairo_t* cr, double w, double h) {
  RoundButton(cr, w, h, palette::kGrass, [](cairo_t* c) {
    EllipsePath(c, 50, 54, 22, 19);
    cairo_move_to(c, 30, 46);
    cairo_line_to(c, 33, 24);
    cairo_line_to(c, 46, 38);
    cairo_move_to(c, 70, 46);
    cairo_line_to(c, 67, 24);
    cairo_line_to(c, 54, 38);
    SetColor(c, palette::kCream);
    cairo_fill(c);
    EllipsePath(c, 42, 52, 3, 4);
    EllipsePath(c, 58, 52, 3, 4);
    SetColor(c, palette::kInk);
    cairo_fill(c);
  });
}

void DrawIsland(cairo_t* cr, double w, double h) {
  RoundButton(cr, w, h, palette::kSea, [](cairo_t* c) {
    EllipsePath(c, 50, 62, 30, 11);
    SetColor(c, palette::kSand);
    cairo_fill(c);
    cairo_move_to(c, 50, 60);
    cairo_curve_to(c, 48, 45, 52, 35, 56, 28);
    cairo_set_line_width(c, 5);
    SetColor(c, 0x8A6A45);
    cairo_stroke(c);
    EllipsePath(c, 56, 28, 16, 7);
    SetColor(c, palette::kGrass);
    cairo_fill(c);
  });
}

void DrawStart(cairo_t* cr, double w, double h) {
  const double pad = h * 0.08;
  SoftShadow(cr, pad, pad * 1.5, w - 2 * pad, h - 2 * pad, (h - 2 * pad) / 2, pad, 0.3);
  RoundedRectPath(cr, pad, pad, w - 2 * pad, h - 2 * pad, (h - 2 * pad) / 2);
  SetColor(cr, Shade(palette::kGrass, 0.8));
  cairo_fill(cr);
  // The light face ends 0.8 pad above the dark one, which shows as a lip. With h = 100 the dark
  // shape spans 8 to 92 and the light one 4.8 to 85.6.
  RoundedRectPath(cr, pad, pad * 0.6, w - 2 * pad, h - 2 * pad - pad * 0.4, (h - 2 * pad) / 2);
  SetColor(cr, palette::kGrass);
  cairo_fill(cr);
  // A play triangle in the middle.
  const double s = h * 0.26, cx = w / 2 + s * 0.15, cy = h / 2;
  cairo_move_to(cr, cx - s * 0.6, cy - s);
  cairo_line_to(cr, cx + s, cy);
  cairo_line_to(cr, cx - s * 0.6, cy + s);
  cairo_close_path(cr);
  SetColor(cr, palette::kCream);
  cairo_fill(cr);
}

void DrawExtend(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 100, 100);
  SoftEllipseShadow(cr, 50, 54, 42, 42, 0.25);
  EllipsePath(cr, 50, 50, 42, 42);
  // White, so the button takes the tableau's colour as its tint.
  SetColor(cr, 0xFFFFFF);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  SetColor(cr, 0xFFFFFF, 0.6);
  cairo_stroke(cr);
}

void DrawClearPanel(cairo_t* cr, double w, double h) {
  CreamPanel(cr, w, h, std::min(w, h) * 0.08);
  // A sea-coloured band behind the totals.
  const double pad = std::min(w, h) * 0.05;
  // The pad must match the one in CreamPanel: the panel starts at one pad, so the band sits one
  // pad inside its edge.
  RoundedRectPath(cr, pad * 2, pad * 2, w - pad * 4, h * 0.16, pad);
  SetColor(cr, palette::kSea, 0.25);
  cairo_fill(cr);
}

}  // namespace

void RegisterMenuSprites(ArtLibrary& library) {
  library.Register("menu_bottom", DrawBottom);
  library.Register("menu_pill", DrawPill);
  library.Register("menu_fish", DrawFish);
  library.Register("menu_heart", DrawHeart);
  library.Register("menu_btn_option", DrawOption);
  library.Register("menu_btn_card", DrawCard);
  library.Register("menu_btn_shop", DrawShop);
  library.Register("menu_btn_cat", DrawCat);
  library.Register("menu_btn_island", DrawIsland);
  library.Register("menu_start", DrawStart);
  library.Register("menu_extend", DrawExtend);
  library.Register("menu_clear_panel", DrawClearPanel);
}

}  // namespace art
