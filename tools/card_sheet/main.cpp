// card_sheet: renders contact sheets of the card table's art, to look at it.
//
//   card_sheet [output folder] [pixels per unit]
//
// Writes fronts.png (every front design: a row of cards composed as the card
// object composes them), detail_1.png and detail_2.png (a few cards of each
// design at twice the size), fans.png and fans_small.png (a stacked column per
// design at the table's stacking gap, at full and at 0.7 size), signs.png (every rank and suit sign at twice the size),
// backs.png, tablos.png, tablo_crops.png (part of each
// table at full size) and sheet.png (all of them on one page). Cards are 112 × 160 units, the table's stacking gap is
// 30 units.

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/ArtLibrary.h"
#include "art/cards/CardArt.h"
#include "art/cards/CardLayout.h"
#include "art/cards/CardPalette.h"
#include "core/GameDefine.h"

namespace {

using art::cards::CardBox;

constexpr double kCardH = 160, kCardW = kCardH * art::cards::kCardAspect;
constexpr double kGap = 14;
constexpr double kStackGap = 30;

// The ink slots each front uses for its black and red cards (the table of the
// interface's card colours).
int InkSlot(int design, bool red) {
  return palette::kInkSlots[design][red ? 1 : 0];
}

class Sheet {
 public:
  Sheet(art::ArtLibrary& library, double scale) : library_(library), scale_(scale) {}

  // Draws sprite `name` at (x, y, w, h) units, multiplied by `tint` (0xRRGGBB).
  void Sprite(cairo_t* cr, const std::string& name, double x, double y, double w, double h, uint32_t tint = 0xFFFFFF) {
    const int pw = std::max(1, static_cast<int>(w * scale_ + 0.5));
    const int ph = std::max(1, static_cast<int>(h * scale_ + 0.5));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* sc = cairo_create(s);
    library_.Draw(sc, name, pw, ph);
    cairo_destroy(sc);
    cairo_surface_flush(s);
    if (tint != 0xFFFFFF) Tint(s, tint);
    cairo_save(cr);
    cairo_translate(cr, x * scale_, y * scale_);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
  }

  void Box(cairo_t* cr, const std::string& name, const CardBox& b, double x, double y, uint32_t tint = 0xFFFFFF) {
    Sprite(cr, name, x + b.x * kCardW, y + b.y * kCardH, b.w * kCardW, b.h * kCardH, tint);
  }

  // A card as the card object draws it: shadow, face, tinted rank and small
  // suit, and the big symbol tinted for number cards (and for designs 2 and 5).
  void Card(cairo_t* cr, int design, int card, double x, double y, bool open = true, int back = 2) {
    using namespace art::cards;
    Box(cr, "card_shadow", kShadowBox, x, y);
    if (!open) {
      char name[32];
      std::snprintf(name, sizeof name, "card_back_%02d", back);
      Box(cr, name, kCardImgBox, x, y);
      return;
    }
    const auto front = static_cast<ECardFront>(design);
    const auto id = static_cast<ECard>(card);
    const bool red = card > 25;
    const uint32_t ink = kCardColors[InkSlot(design, red)];
    const int rank = card % 13;
    const bool court = rank >= 10;
    const bool tintedCourt = design == 1 || design == 4;
    Box(cr, GameDefine::GetCardFrontImgStr(front), kCardImgBox, x, y);
    Box(cr, GameDefine::GetCardNumberImgStr(front, id), kNumberBox, x, y, ink);
    Box(cr, GameDefine::GetCardSimbolImgStr(false, front, id), kSmallSuitBox, x, y, ink);
    Box(cr, GameDefine::GetCardSimbolImgStr(true, front, id), kBigSymbolBox, x, y,
        court && !tintedCourt ? 0xFFFFFF : ink);
  }

  void Felt(cairo_t* cr, int index, double x, double y, double w, double h) {
    char name[16];
    std::snprintf(name, sizeof name, "tablo_%02d", index);
    Sprite(cr, name, x, y, w, h, art::cards::kTableauColors[index - 1]);
  }

  void Label(cairo_t* cr, const std::string& text, double x, double y, double size, double alpha = 0.9) {
    cairo_select_font_face(cr, "NanumSquareRound", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size * scale_);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_move_to(cr, x * scale_, y * scale_);
    cairo_show_text(cr, text.c_str());
  }

  double scale() const { return scale_; }

 private:
  static void Tint(cairo_surface_t* s, uint32_t rgb) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const uint32_t tr = (rgb >> 16) & 0xFF, tg = (rgb >> 8) & 0xFF, tb = rgb & 0xFF;
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
      for (int x = 0; x < w; ++x) {
        const uint32_t p = row[x];
        const uint32_t r = ((p >> 16) & 0xFF) * tr / 255, g = ((p >> 8) & 0xFF) * tg / 255, b = (p & 0xFF) * tb / 255;
        row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
      }
    }
    cairo_surface_mark_dirty(s);
  }

  art::ArtLibrary& library_;
  double scale_;
};

const char* kDesignNames[8] = {"1 classic", "2 classic print", "3 royal",   "4 cozy cats",
                               "5 minimal", "6 bold",          "7 vintage", "8 four-colour"};

// A row of cards of mixed suits for each front design.
constexpr int kRowCards[] = {13, 32, 9, 49, 23, 37, 11, 51, 25};
constexpr double kLabelW = 130;

// Close-ups of four designs at a time, to check the small details.
constexpr int kDetailCards[] = {13, 35, 49, 24, 38};
double DetailWidth() {
  return kLabelW + std::size(kDetailCards) * (kCardW + kGap) + kGap;
}
double DetailHeight() {
  return 4 * (kCardH + kGap + 6) + kGap + 20;
}

template <int First>
void DrawDetail(Sheet& sheet, cairo_t* cr, double ox, double oy) {
  for (int design = First; design < First + 4; ++design) {
    const double y = oy + kGap + 20 + (design - First) * (kCardH + kGap + 6);
    sheet.Label(cr, kDesignNames[design], ox + kGap, y + kCardH / 2, 15);
    for (size_t i = 0; i < std::size(kDetailCards); ++i)
      sheet.Card(cr, design, kDetailCards[i], ox + kLabelW + i * (kCardW + kGap), y);
  }
}

double FrontsWidth() {
  return kLabelW + std::size(kRowCards) * (kCardW + kGap) + kGap;
}
double FrontsHeight() {
  return 8 * (kCardH + kGap + 6) + kGap + 20;
}

void DrawFronts(Sheet& sheet, cairo_t* cr, double ox, double oy) {
  for (int design = 0; design < 8; ++design) {
    const double y = oy + kGap + 20 + design * (kCardH + kGap + 6);
    sheet.Label(cr, kDesignNames[design], ox + kGap, y + kCardH / 2, 15);
    for (size_t i = 0; i < std::size(kRowCards); ++i)
      sheet.Card(cr, design, kRowCards[i], ox + kLabelW + i * (kCardW + kGap), y);
  }
}

// Columns as the table stacks them: two face down, then face up at the stacking gap.
constexpr int kFanCards[] = {25, 37, 10, 48, 21, 33, 6, 44};
double FansWidth() {
  return 8 * (kCardW + kGap) + kGap;
}
double FansHeight() {
  return kGap + 24 + kCardH + (std::size(kFanCards) + 1) * kStackGap + kGap;
}

void DrawFans(Sheet& sheet, cairo_t* cr, double ox, double oy) {
  for (int design = 0; design < 8; ++design) {
    const double x = ox + kGap + design * (kCardW + kGap);
    double y = oy + kGap + 24;
    sheet.Label(cr, kDesignNames[design], x, oy + kGap + 12, 12);
    for (int i = 0; i < 2; ++i, y += kStackGap * 0.5) sheet.Card(cr, design, 0, x, y, false, 1 + design);
    for (int card : kFanCards) {
      sheet.Card(cr, design, card, x, y);
      y += kStackGap;
    }
  }
}

double BacksWidth() {
  return 10 * (kCardW + kGap) + kGap;
}
double BacksHeight() {
  return kCardH + 2 * kGap + 24;
}

void DrawBacks(Sheet& sheet, cairo_t* cr, double ox, double oy) {
  for (int i = 1; i <= 9; ++i) {
    const double x = ox + kGap + (i - 1) * (kCardW + kGap);
    sheet.Label(cr, "card_back_0" + std::to_string(i), x, oy + kGap + 12, 12);
    sheet.Card(cr, 0, 0, x, oy + kGap + 24, false, i);
  }
  // A face-down stock: backs stacked with a small offset.
  const double x = ox + kGap + 9 * (kCardW + kGap);
  for (int i = 0; i < 4; ++i) sheet.Card(cr, 0, 0, x + i * 2, oy + kGap + 24 + i * 2, false, 2);
}

// Each table at a quarter of a 720 × 1280 screen, with a few cards on it.
constexpr double kTabloW = 180, kTabloH = 320;
double TablosWidth() {
  return 6 * (kTabloW + kGap) + kGap;
}
double TablosHeight() {
  return 2 * (kTabloH + kGap + 20) + kGap;
}

void DrawTablos(Sheet& sheet, cairo_t* cr, double ox, double oy) {
  for (int i = 1; i <= 12; ++i) {
    const double x = ox + kGap + ((i - 1) % 6) * (kTabloW + kGap);
    const double y = oy + kGap + 20 + ((i - 1) / 6) * (kTabloH + kGap + 20);
    sheet.Label(cr, "tablo_" + std::string(i < 10 ? "0" : "") + std::to_string(i), x, y - 6, 12);
    sheet.Felt(cr, i, x, y, kTabloW, kTabloH);
    cairo_save(cr);
    const double s = 0.45;  // cards at the scale of the quarter-size screen
    cairo_scale(cr, s, s);
    sheet.Card(cr, (i - 1) % 8, 0, (x + 14) / s, (y + 150) / s, false, 1 + (i - 1) % 9);
    sheet.Card(cr, (i - 1) % 8, 38, (x + 70) / s, (y + 150) / s);
    sheet.Card(cr, (i - 1) % 8, 23, (x + 70) / s, (y + 150 + kStackGap * s) / s);
    cairo_restore(cr);
  }
}

// Every rank sign and suit sign of the three styles, on a card-white strip.
constexpr double kSignW = 54, kSignH = 34;
double SignsWidth() {
  return kLabelW + 13 * (kSignW + 6) + kGap;
}
double SignsHeight() {
  return 6 * (kSignH + 10) + 2 * kGap;
}

void DrawSigns(Sheet& sheet, cairo_t* cr, double ox, double oy) {
  static constexpr const char* kRanks[] = {"a", "2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k"};
  static constexpr const char* kSuits[] = {"clover", "heart", "dia", "spade"};
  const double s = sheet.scale();
  cairo_rectangle(cr, (ox + kLabelW - 6) * s, (oy + kGap - 6) * s, (SignsWidth() - kLabelW - kGap + 12) * s,
                  (SignsHeight() - 2 * kGap + 12) * s);
  cairo_set_source_rgb(cr, 1, 0.984, 0.953);
  cairo_fill(cr);
  for (int style = 1; style <= 3; ++style) {
    const double y = oy + kGap + (style - 1) * 2 * (kSignH + 10);
    sheet.Label(cr, "number_" + std::to_string(style) + "_", ox + kGap, y + kSignH * 0.7, 13);
    sheet.Label(cr, "pattern_" + std::to_string(style) + "_", ox + kGap, y + kSignH * 1.7 + 10, 13);
    for (int i = 0; i < 13; ++i) {
      const uint32_t ink = art::cards::kCardColors[i % 2 == 0 ? 0 : 1];
      sheet.Sprite(cr, "number_" + std::to_string(style) + "_" + kRanks[i], ox + kLabelW + i * (kSignW + 6), y, kSignW,
                   kSignH, ink);
    }
    for (int i = 0; i < 4; ++i) {
      const uint32_t ink = art::cards::kCardColors[i == 1 || i == 2 ? 1 : 0];
      sheet.Sprite(cr, "pattern_" + std::to_string(style) + "_" + kSuits[i], ox + kLabelW + i * (kSignW + 6),
                   y + kSignH + 10, kSignH, kSignH, ink);
    }
  }
}

// A 300 × 300 crop of each table drawn at the full 720 × 1280, to see the texture as it is shown.
constexpr double kCrop = 300;
double CropsWidth() {
  return 4 * (kCrop + kGap) + kGap;
}
double CropsHeight() {
  return 3 * (kCrop + kGap + 20) + kGap;
}

void DrawTabloCrops(Sheet& sheet, cairo_t* cr, double ox, double oy) {
  for (int i = 1; i <= 12; ++i) {
    const double x = ox + kGap + ((i - 1) % 4) * (kCrop + kGap);
    const double y = oy + kGap + 20 + ((i - 1) / 4) * (kCrop + kGap + 20);
    sheet.Label(cr, "tablo_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + " (full size)", x, y - 6, 12);
    cairo_save(cr);
    cairo_rectangle(cr, x * sheet.scale(), y * sheet.scale(), kCrop * sheet.scale(), kCrop * sheet.scale());
    cairo_clip(cr);
    sheet.Felt(cr, i, x - 60, y - 450, 720, 1280);
    cairo_restore(cr);
  }
}

using SectionFn = void (*)(Sheet&, cairo_t*, double, double);

bool WritePng(Sheet& sheet, const std::string& path, double w, double h, const std::vector<SectionFn>& sections,
              const std::vector<double>& heights) {
  const double s = sheet.scale();
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w * s), static_cast<int>(h * s));
  cairo_t* cr = cairo_create(surface);
  sheet.Felt(cr, 1, 0, 0, w, h);
  double y = 0;
  for (size_t i = 0; i < sections.size(); ++i) {
    sections[i](sheet, cr, 0, y);
    y += heights[i];
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  std::printf("%s %s (%.0f x %.0f px)\n", ok ? "wrote" : "FAILED", path.c_str(), w * s, h * s);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : ".";
  const double scale = argc > 2 ? std::atof(argv[2]) : 1.0;
  art::ArtLibrary library;
  art::cards::RegisterCardArt(library);
  Sheet sheet(library, scale > 0 ? scale : 1.0);

  bool ok = true;
  ok &= WritePng(sheet, out + "/fronts.png", FrontsWidth(), FrontsHeight(), {DrawFronts}, {FrontsHeight()});
  ok &= WritePng(sheet, out + "/fans.png", FansWidth(), FansHeight(), {DrawFans}, {FansHeight()});
  ok &= WritePng(sheet, out + "/backs.png", BacksWidth(), BacksHeight(), {DrawBacks}, {BacksHeight()});
  ok &= WritePng(sheet, out + "/tablos.png", TablosWidth(), TablosHeight(), {DrawTablos}, {TablosHeight()});
  Sheet signs(library, 2 * sheet.scale());
  ok &= WritePng(signs, out + "/signs.png", SignsWidth(), SignsHeight(), {DrawSigns}, {SignsHeight()});
  ok &= WritePng(sheet, out + "/tablo_crops.png", CropsWidth(), CropsHeight(), {DrawTabloCrops}, {CropsHeight()});
  Sheet small(library, 0.7 * sheet.scale());
  ok &= WritePng(small, out + "/fans_small.png", FansWidth(), FansHeight(), {DrawFans}, {FansHeight()});
  Sheet detail(library, 2 * sheet.scale());
  ok &= WritePng(detail, out + "/detail_1.png", DetailWidth(), DetailHeight(), {DrawDetail<0>}, {DetailHeight()});
  ok &= WritePng(detail, out + "/detail_2.png", DetailWidth(), DetailHeight(), {DrawDetail<4>}, {DetailHeight()});
  const double width = std::max({FrontsWidth(), FansWidth(), BacksWidth(), TablosWidth()});
  ok &= WritePng(sheet, out + "/sheet.png", width, FrontsHeight() + FansHeight() + BacksHeight() + TablosHeight(),
                 {DrawFronts, DrawFans, DrawBacks, DrawTablos},
                 {FrontsHeight(), FansHeight(), BacksHeight(), TablosHeight()});
  // Let the leak checker see only our own allocations.
  cairo_debug_reset_static_data();
  FcFini();
  return ok ? 0 : 1;
}
