#include "art/cards/CardRanks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "art/Shapes.h"

namespace art::cards {
namespace {

// Rank paths are built in glyph units: ink from y = 0 (cap top) to y = 100
// (baseline), starting near x = 0.
constexpr double kCap = 100;
constexpr double kLineWidth = 17;  // the monoline pen
constexpr double kHalf = kLineWidth / 2;

struct FontStyle {
  const char* family;
  double bolden;  // extra stroke around the glyph outline, in glyph units
  double gap;     // ink gap between the two digits of "10", in glyph units
};

FontStyle FontOf(RankStyle style) {
  if (style == RankStyle::Serif) return {"NanumMyeongjo", 8, 3};
  return {"NanumSquareRound", 7, 4};
}

void SelectFont(cairo_t* cr, const FontStyle& font) {
  cairo_select_font_face(cr, font.family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_font_options_t* options = cairo_font_options_create();
  // Outlines are scaled freely, so hinting would only distort them.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// Glyph outlines of the rank text, scaled so that "K" (flat top and baseline)
// is exactly the cap height once the bolden stroke is added.
void FontRankPath(cairo_t* cr, const FontStyle& font, std::string_view text) {
  SelectFont(cr, font);
  cairo_set_font_size(cr, 100);
  cairo_text_extents_t ref;
  cairo_text_extents(cr, "K", &ref);
  const double cap = kCap - font.bolden;
  const double size = 100 * cap / std::max(1.0, ref.height);
  cairo_set_font_size(cr, size);
  const double baseline = kCap - font.bolden / 2;

  double x = font.bolden / 2;
  for (size_t i = 0; i < text.size(); ++i) {
    const char glyph[2] = {text[i], 0};
    cairo_text_extents_t ext;
    cairo_text_extents(cr, glyph, &ext);
    cairo_move_to(cr, x - ext.x_bearing, baseline);
    cairo_text_path(cr, glyph);
    x += ext.width + font.bolden + font.gap;
  }
}

// --- the monoline glyphs ------------------------------------------------------------
// Skeletons stay kHalf inside the ink box so that the pen's ink spans 0…100.

void Seg(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}
void Oval(cairo_t* cr, double cx, double cy, double rx, double ry) {
  EllipsePath(cr, cx, cy, rx, ry);
}

void LineGlyph(cairo_t* cr, char c) {
  switch (c) {
    case 'A':
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 8, 92);
      cairo_line_to(cr, 37, 8);
      cairo_line_to(cr, 66, 92);
      Seg(cr, 19, 64, 55, 64);
      break;
    case '1':
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 8, 26);
      cairo_line_to(cr, 30, 8);
      cairo_line_to(cr, 30, 92);
      break;
    case '0':
      Oval(cr, 33, 50, 25, 42);
      break;
    case '2':
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 10, 30);
      cairo_curve_to(cr, 10, 8, 58, 2, 58, 31);
      cairo_curve_to(cr, 58, 50, 22, 66, 9, 92);
      cairo_line_to(cr, 60, 92);
      break;
    case '3':
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 11, 20);
      cairo_curve_to(cr, 20, 4, 56, 4, 56, 28);
      cairo_curve_to(cr, 56, 44, 42, 49, 28, 49);
      cairo_curve_to(cr, 46, 49, 60, 56, 60, 70);
      cairo_curve_to(cr, 60, 96, 20, 100, 9, 80);
      break;
    case '4':
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 46, 92);
      cairo_line_to(cr, 46, 8);
      cairo_line_to(cr, 8, 68);
      cairo_line_to(cr, 63, 68);
      break;
    case '5':
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 56, 8);
      cairo_line_to(cr, 17, 8);
      cairo_line_to(cr, 13, 46);
      cairo_curve_to(cr, 22, 40, 60, 36, 60, 66);
      cairo_curve_to(cr, 60, 97, 18, 99, 9, 80);
      break;
    case '6':
      Oval(cr, 34, 66, 25, 26);
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 9, 66);
      cairo_curve_to(cr, 9, 22, 30, 4, 54, 14);
      break;
    case '7':
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 8, 8);
      cairo_line_to(cr, 60, 8);
      cairo_line_to(cr, 26, 92);
      break;
    case '8':
      Oval(cr, 34, 29, 20, 21);
      Oval(cr, 34, 69, 25, 23);
      break;
    case '9':
      Oval(cr, 34, 34, 25, 26);
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 59, 34);
      cairo_curve_to(cr, 59, 78, 38, 96, 14, 86);
      break;
    case 'J':
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 52, 8);
      cairo_line_to(cr, 52, 64);
      cairo_curve_to(cr, 52, 96, 12, 98, 8, 72);
      break;
    case 'Q':
      Oval(cr, 40, 48, 32, 40);
      Seg(cr, 46, 68, 76, 93);
      break;
    case 'K':
      Seg(cr, 10, 8, 10, 92);
      Seg(cr, 58, 8, 12, 60);
      Seg(cr, 27, 45, 62, 92);
      break;
    default:
      break;
  }
}

void LineRankPath(cairo_t* cr, std::string_view text) {
  double x = 0;
  for (char c : text) {
    cairo_save(cr);
    cairo_translate(cr, x, 0);
    LineGlyph(cr, c);
    cairo_restore(cr);
    x += c == '1' ? 34 : 70;
  }
}

void RankPath(cairo_t* cr, RankStyle style, std::string_view text) {
  if (style == RankStyle::Line)
    LineRankPath(cr, text);
  else
    FontRankPath(cr, FontOf(style), text);
}

void Ink(cairo_t* cr, RankStyle style) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (style == RankStyle::Line) {
    cairo_set_line_width(cr, kLineWidth);
    cairo_stroke(cr);
    return;
  }
  cairo_set_line_width(cr, FontOf(style).bolden);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

struct InkBox {
  double left, right, bottom;
};

// The ink extent of the rank in glyph units (the top is the cap line, 0).
InkBox MeasureInk(cairo_t* cr, RankStyle style, std::string_view text) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  RankPath(cr, style, text);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_new_path(cr);
  cairo_restore(cr);
  const double pen = style == RankStyle::Line ? kHalf : FontOf(style).bolden / 2;
  return {x0 - pen, x1 + pen, y1 + pen};
}

std::string RankText(std::string_view rank) {
  std::string text(rank);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

bool IsRankWord(std::string_view rank) {
  static constexpr std::array<std::string_view, 13> kWords = {"a", "2", "3",  "4", "5", "6", "7",
                                                              "8", "9", "10", "j", "q", "k"};
  return std::find(kWords.begin(), kWords.end(), rank) != kWords.end();
}

bool DrawRank(cairo_t* cr, RankStyle style, std::string_view rank, double w, double h) {
  if (!IsRankWord(rank) || w <= 0 || h <= 0) return false;
  const std::string text = RankText(rank);

  // Leave room below the baseline for the tail of the Q.
  const double top = h * 0.04, capHeight = h * 0.86, bottom = h * 0.955;
  const InkBox ink = MeasureInk(cr, style, text);
  const double inkWidth = ink.right - ink.left;
  double sy = capHeight / kCap;
  double sx = sy;
  const double room = w * 0.97;
  if (inkWidth * sx > room) {
    // Wide ranks (the 10) are narrowed a little first, then made smaller.
    const double narrowest = style == RankStyle::Line ? 1.0 : 0.8;
    sx = std::max(room / inkWidth, sy * narrowest);
    if (inkWidth * sx > room) {
      sx = room / inkWidth;
      sy = std::min(sy, sx / narrowest);
    }
  }
  // A glyph that reaches far below the baseline (a serif J) is made smaller
  // and hangs from the cap line instead.
  double originY = top + (capHeight - kCap * sy);
  if (originY + ink.bottom * sy > bottom) {
    const double fit = (bottom - top) / ink.bottom;
    sx *= fit / sy;
    sy = fit;
    originY = top;
  }
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_translate(cr, w * 0.01 - ink.left * sx, originY);
  cairo_scale(cr, sx, sy);
  RankPath(cr, style, text);
  Ink(cr, style);
  cairo_restore(cr);
  return true;
}

}  // namespace art::cards
