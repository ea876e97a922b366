#include "art/ui/UiSprites.h"

#include <algorithm>
#include <cmath>

#include "art/Palette.h"
#include "art/Shapes.h"

// [SECTIONS] frames · buttons · small controls · the intro · registration

namespace art {
namespace {

constexpr double kPi = 3.14159265358979;

// --- frames ---------------------------------------------------------------------

// The cream window of every pop-up: a soft shadow below, a darker warm border,
// and a faint inner light along the top edge.
void DrawPopUpFrame(cairo_t* cr, double w, double h) {
  const double m = std::min(w, h);
  const double margin = std::clamp(m * 0.04, 2.0, 18.0);
  const double radius = std::clamp(m * 0.08, 4.0, 34.0);
  const double x = margin, y = margin * 0.6, bw = w - 2 * margin, bh = h - 2 * margin;
  SoftShadow(cr, x, y + margin * 0.5, bw, bh, radius, margin, 0.32);

  const double border = std::clamp(m * 0.012, 1.0, 5.0);
  RoundedRectPath(cr, x, y, bw, bh, radius);
  SetColor(cr, MixColor(palette::kSand, palette::kInk, 0.28));
  cairo_fill(cr);
  RoundedRectPath(cr, x + border, y + border, bw - 2 * border, bh - 2 * border, radius - border);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + bh);
  AddStop(fill, 0, Shade(palette::kCream, 1.01));
  AddStop(fill, 1, MixColor(palette::kCream, palette::kSand, 0.25));
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);

  RoundedRectPath(cr, x + border * 2.5, y + border * 2.5, bw - border * 5, bh - border * 5, radius - border * 2.5);
  cairo_set_line_width(cr, std::max(1.0, border * 0.6));
  cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
  cairo_stroke(cr);
}

// A white pill with a lighter top half; it takes the table's colour.
void DrawBand(cairo_t* cr, double w, double h) {
  const double r = h / 2;
  RoundedRectPath(cr, 0, 0, w, h, r);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  RoundedRectPath(cr, h * 0.3, h * 0.12, w - h * 0.6, h * 0.32, h * 0.16);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_fill(cr);
}

// --- buttons ----------------------------------------------------------------------

// A rounded button with a darker lip below its face, a soft shadow and a
// gentle highlight: pressable, but flat.
void DrawPillButton(cairo_t* cr, double w, double h, uint32_t face, uint32_t edge) {
  const double margin = std::clamp(std::min(w, h) * 0.07, 1.0, 8.0);
  const double lip = std::max(2.0, h * 0.08);
  const double x = margin, y = margin * 0.5, bw = w - 2 * margin, bh = h - 2 * margin;
  const double radius = std::min(bh * 0.42, bw / 2);
  SoftShadow(cr, x, y + margin * 0.6, bw, bh, radius, margin, 0.28);
  RoundedRectPath(cr, x, y, bw, bh, radius);
  SetColor(cr, edge);
  cairo_fill(cr);
  RoundedRectPath(cr, x, y, bw, bh - lip, radius);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + bh - lip);
  AddStop(g, 0, Shade(face, 1.08));
  AddStop(g, 1, face);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  RoundedRectPath(cr, x + radius * 0.45, y + (bh - lip) * 0.1, bw - radius * 0.9, (bh - lip) * 0.34, radius * 0.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
  cairo_fill(cr);
}

void DrawGreenButton(cairo_t* cr, double w, double h) {
  DrawPillButton(cr, w, h, 0x5DB85B, 0x3E8E46);
}
void DrawSeaButton(cairo_t* cr, double w, double h) {
  DrawPillButton(cr, w, h, palette::kSea, Shade(palette::kSea, 0.72));
}
void DrawCreamButton(cairo_t* cr, double w, double h) {
  DrawPillButton(cr, w, h, 0xFBEBCF, MixColor(palette::kSand, palette::kInk, 0.3));
}

// A round cream button with a warm border.
void DrawRoundButton(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2;
  SoftEllipseShadow(cr, w / 2, h / 2 + r * 0.08, r * 0.96, r * 0.96, 0.25);
  EllipsePath(cr, w / 2, h / 2, r * 0.9, r * 0.9);
  SetColor(cr, MixColor(palette::kSand, palette::kInk, 0.28));
  cairo_fill(cr);
  EllipsePath(cr, w / 2, h / 2 - r * 0.02, r * 0.82, r * 0.82);
  SetColor(cr, palette::kCream);
  cairo_fill(cr);
}

// --- small controls ------------------------------------------------------------------

// The dark translucent pill of the toast.
void DrawToast(cairo_t* cr, double w, double h) {
  const double margin = std::clamp(h * 0.1, 1.0, 10.0);
  const double x = margin, y = margin * 0.6, bw = w - 2 * margin, bh = h - 2 * margin;
  SoftShadow(cr, x, y + margin * 0.4, bw, bh, bh / 2, margin, 0.3);
  RoundedRectPath(cr, x, y, bw, bh, bh / 2);
  SetColor(cr, palette::kInk, 0.9);
  cairo_fill(cr);
  RoundedRectPath(cr, x + 1.5, y + 1.5, bw - 3, bh - 3, bh / 2 - 1.5);
  cairo_set_line_width(cr, 1.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
  cairo_stroke(cr);
}

void DrawSwitch(cairo_t* cr, double w, double h, bool on) {
  const double r = h / 2 * 0.86;
  const double x = h / 2 - r, y = h / 2 - r, tw = w - 2 * x, th = 2 * r;
  RoundedRectPath(cr, x, y, tw, th, r);
  SetColor(cr, on ? 0x5DB85B : 0xC9C2BA);
  cairo_fill(cr);
  RoundedRectPath(cr, x + 1, y + 1, tw - 2, th - 2, r - 1);
  cairo_set_line_width(cr, std::max(1.0, h * 0.03));
  cairo_set_source_rgba(cr, 0, 0, 0, 0.08);
  cairo_stroke(cr);
  const double kx = on ? w - h / 2 : h / 2;
  SoftEllipseShadow(cr, kx, h / 2 + r * 0.08, r * 0.86, r * 0.86, 0.25);
  EllipsePath(cr, kx, h / 2, r * 0.8, r * 0.8);
  SetColor(cr, 0xFFFFFF);
  cairo_fill(cr);
}
void DrawSwitchOn(cairo_t* cr, double w, double h) {
  DrawSwitch(cr, w, h, true);
}
void DrawSwitchOff(cairo_t* cr, double w, double h) {
  DrawSwitch(cr, w, h, false);
}

// A rounded chevron pointing up, white.
void DrawArrow(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, s * 0.16);
  cairo_move_to(cr, w / 2 - s * 0.32, h / 2 + s * 0.16);
  cairo_line_to(cr, w / 2, h / 2 - s * 0.16);
  cairo_line_to(cr, w / 2 + s * 0.32, h / 2 + s * 0.16);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_stroke(cr);
}

void DrawBarBack(cairo_t* cr, double w, double h) {
  RoundedRectPath(cr, 0, 0, w, h, h / 2);
  SetColor(cr, palette::kInk, 0.45);
  cairo_fill(cr);
}

// The filled part of a bar: sun yellow with a light top edge. Drawn at the
// bar's full size; the renderer shows the filled share of it.
void DrawBarFill(cairo_t* cr, double w, double h) {
  const double inset = std::max(1.0, h * 0.14);
  RoundedRectPath(cr, inset, inset, w - 2 * inset, h - 2 * inset, (h - 2 * inset) / 2);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  AddStop(g, 0, Shade(palette::kSun, 1.12));
  AddStop(g, 1, Shade(palette::kSun, 0.9));
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Eight dots in a ring, fading round: it turns while the game loads.
void DrawSpinner(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2;
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;
    EllipsePath(cr, w / 2 + std::cos(a) * r * 0.7, h / 2 + std::sin(a) * r * 0.7, r * 0.14, r * 0.14);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25 + 0.75 * i / 7.0);
    cairo_fill(cr);
  }
}

// --- the intro ---------------------------------------------------------------------------

// The intro's gradients: sky to sea, and the sun's glow over them.
void DrawLogoLight(cairo_t* cr, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  AddStop(g, 0, 0x7FD6E0);
  AddStop(g, 0.45, palette::kSea);
  AddStop(g, 1, palette::kDeepSea);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h * 0.3, 0, w / 2, h * 0.3, w * 0.8);
  AddStop(glow, 0, 0xFFF3C4, 0.55);
  AddStop(glow, 1, 0xFFF3C4, 0);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
}

// The intro's sky-to-sea background with a soft sun glow and rising bubbles.
// It is the first frame's picture, so it is made quickly: the gradients hold
// no detail, they are drawn at a small size and stretched smoothly over the
// screen; only the bubbles are drawn at full size.
void DrawLogoBack(cairo_t* cr, double w, double h) {
  constexpr double kShrink = 8;
  const int sw = std::max(2, static_cast<int>(std::ceil(w / kShrink))) + 1;
  const int sh = std::max(2, static_cast<int>(std::ceil(h / kShrink))) + 1;
  cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sw, sh);
  cairo_t* scr = cairo_create(small);
  // The small picture's pixel centres stand where the large one's stretched pixels take them from.
  cairo_scale(scr, (sw - 1) / w, (sh - 1) / h);
  cairo_translate(scr, w / (sw - 1) / 2, h / (sh - 1) / 2);
  DrawLogoLight(scr, w, h);
  cairo_destroy(scr);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_scale(cr, w / (sw - 1), h / (sh - 1));
  cairo_translate(cr, -0.5, -0.5);
  cairo_set_source_surface(cr, small, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_destroy(small);
  // Rising bubbles.
  const double spots[][3] = {{0.15, 0.78, 0.018}, {0.22, 0.62, 0.01}, {0.82, 0.7, 0.022},
                             {0.76, 0.86, 0.012}, {0.4, 0.9, 0.015},  {0.62, 0.56, 0.009}};
  for (const auto& s : spots) {
    EllipsePath(cr, s[0] * w, s[1] * h, s[2] * w, s[2] * w);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    cairo_set_line_width(cr, std::max(1.0, w * 0.003));
    cairo_stroke(cr);
  }
}

// The emblem: a round sea badge with a sandy island, a palm, a cat and two
// fanned cards.
void DrawLogo(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 400, 300);
  SoftEllipseShadow(cr, 200, 160, 150, 130, 0.3);
  EllipsePath(cr, 200, 150, 140, 125);
  SetColor(cr, palette::kCream);
  cairo_fill(cr);
  EllipsePath(cr, 200, 150, 128, 113);
  cairo_pattern_t* sea = cairo_pattern_create_linear(0, 40, 0, 260);
  AddStop(sea, 0, 0x9FE3EA);
  AddStop(sea, 1, palette::kSea);
  cairo_set_source(cr, sea);
  cairo_fill(cr);
  cairo_pattern_destroy(sea);
  // Sun.
  EllipsePath(cr, 262, 92, 26, 26);
  SetColor(cr, palette::kSun);
  cairo_fill(cr);
  // Cards behind the island.
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 150 + i * 26, 150);
    cairo_rotate(cr, (-14 + i * 20) * kPi / 180);
    RoundedRectPath(cr, -30, -44, 60, 86, 8);
    SetColor(cr, 0xFFFBF3);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, MixColor(palette::kSand, palette::kInk, 0.3));
    cairo_stroke(cr);
    // A heart on the front card, a spade on the back one.
    SetColor(cr, i == 1 ? palette::kRed : palette::kBlack);
    if (i == 1) {
      cairo_move_to(cr, 0, 12);
      cairo_curve_to(cr, -22, -2, -12, -22, 0, -10);
      cairo_curve_to(cr, 12, -22, 22, -2, 0, 12);
    } else {
      cairo_move_to(cr, 0, -16);
      cairo_curve_to(cr, 20, 0, 14, 14, 0, 6);
      cairo_curve_to(cr, -14, 14, -20, 0, 0, -16);
      cairo_rectangle(cr, -3, 4, 6, 12);
    }
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Island.
  EllipsePath(cr, 200, 222, 96, 30);
  SetColor(cr, palette::kSand);
  cairo_fill(cr);
  EllipsePath(cr, 200, 214, 80, 20);
  SetColor(cr, palette::kGrass);
  cairo_fill(cr);
  // Palm.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 9);
  SetColor(cr, 0x9A6B45);
  cairo_move_to(cr, 256, 214);
  cairo_curve_to(cr, 258, 180, 250, 150, 262, 120);
  cairo_stroke(cr);
  SetColor(cr, 0x4E9E55);
  for (int k = 0; k < 5; ++k) {
    const double a = (-170 + k * 40) * kPi / 180;
    cairo_save(cr);
    cairo_translate(cr, 262, 120);
    cairo_rotate(cr, a);
    EllipsePath(cr, 26, 0, 28, 8);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Cat sitting on the grass, seen from behind looking at the sea.
  SetColor(cr, palette::kInk);
  EllipsePath(cr, 196, 196, 20, 22);
  cairo_fill(cr);
  EllipsePath(cr, 196, 168, 15, 14);
  cairo_fill(cr);
  cairo_move_to(cr, 184, 162);
  cairo_line_to(cr, 186, 146);
  cairo_line_to(cr, 194, 157);
  cairo_close_path(cr);
  cairo_move_to(cr, 208, 162);
  cairo_line_to(cr, 206, 146);
  cairo_line_to(cr, 198, 157);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, 6);
  cairo_move_to(cr, 214, 208);
  cairo_curve_to(cr, 236, 210, 236, 190, 226, 184);
  cairo_stroke(cr);
}

}  // namespace

// --- registration ------------------------------------------------------------------------------

void RegisterUiSprites(ArtLibrary& library) {
  library.Register("ui_popup_frame", DrawPopUpFrame);
  library.Register("ui_popup_band", DrawBand);
  library.Register("ui_btn_green", DrawGreenButton);
  library.Register("ui_btn_sea", DrawSeaButton);
  library.Register("ui_btn_cream", DrawCreamButton);
  library.Register("ui_round", DrawRoundButton);
  library.Register("ui_toast", DrawToast);
  library.Register("ui_switch_on", DrawSwitchOn);
  library.Register("ui_switch_off", DrawSwitchOff);
  library.Register("ui_arrow", DrawArrow);
  library.Register("ui_bar_back", DrawBarBack);
  library.Register("ui_bar_fill", DrawBarFill);
  library.Register("ui_spinner", DrawSpinner);
  library.Register("ui_logo_back", DrawLogoBack);
  library.Register("ui_logo", DrawLogo);
}

}  // namespace art
