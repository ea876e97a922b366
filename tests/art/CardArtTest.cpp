// The card table's art: every sprite name the card helpers build for every
// front design and card is drawn by the card art (never the placeholder), and
// the sprites the card tints are white or grey so that tinting gives its ink.

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "art/ArtLibrary.h"
#include "art/cards/CardArt.h"
#include "core/GameDefine.h"

namespace {

// Cairo's toy text keeps fontconfig caches until told to let go; release them
// so the leak checker sees only our own allocations.
class FontCacheRelease : public ::testing::Environment {
 public:
  void TearDown() override {
    cairo_debug_reset_static_data();
    FcFini();
  }
};
const auto* const kFontCacheRelease = ::testing::AddGlobalTestEnvironment(new FontCacheRelease);

// Sprite names the card object asks for: face, rank, small and big suit of every card in every design.
std::set<std::string> FaceUpNames() {
  std::set<std::string> names;
  for (const auto& front : EnumEntries<ECardFront>()) {
    for (int v = 0; v < 52; ++v) {
      const auto card = static_cast<ECard>(v);
      names.insert(GameDefine::GetCardFrontImgStr(front.value));
      names.insert(GameDefine::GetCardNumberImgStr(front.value, card));
      names.insert(GameDefine::GetCardSimbolImgStr(false, front.value, card));
      names.insert(GameDefine::GetCardSimbolImgStr(true, front.value, card));
    }
  }
  return names;
}

std::set<std::string> TableNames() {
  std::set<std::string> names{"card_shadow"};
  for (const auto& back : EnumEntries<ECardBack>()) names.emplace(back.name);
  for (const auto& tablo : EnumEntries<ECardTablo>()) names.emplace(tablo.name);
  return names;
}

struct Pixels {
  int w, h;
  std::vector<uint32_t> argb;  // straight alpha
  static uint32_t A(uint32_t p) { return p >> 24; }
  static uint32_t R(uint32_t p) { return (p >> 16) & 0xFF; }
  static uint32_t G(uint32_t p) { return (p >> 8) & 0xFF; }
  static uint32_t B(uint32_t p) { return p & 0xFF; }
  int Opaque() const {
    return static_cast<int>(std::count_if(argb.begin(), argb.end(), [](uint32_t p) { return A(p) == 255; }));
  }
  int Visible() const {
    return static_cast<int>(std::count_if(argb.begin(), argb.end(), [](uint32_t p) { return A(p) > 16; }));
  }
};

class CardArt : public ::testing::Test {
 protected:
  void SetUp() override { art::cards::RegisterCardArt(library_); }
  Pixels Draw(const std::string& name, int w, int h) {
    Pixels p{w, h, {}};
    EXPECT_TRUE(library_.Rasterize(name, w, h, p.argb)) << name;
    return p;
  }
  art::ArtLibrary library_;
};

TEST_F(CardArt, DrawsEveryNameTheCardHelpersBuildAndNothingElse) {
  std::set<std::string> wanted = FaceUpNames();
  ASSERT_EQ(wanted.count(""), 0u) << "a helper built an empty name";
  for (const std::string& name : wanted) EXPECT_TRUE(library_.Has(name)) << "no sprite for " << name;

  // Nothing registered that no card ever shows, and no name registered twice.
  wanted.merge(TableNames());
  const std::vector<std::string> registered = art::cards::CardSpriteNames();
  const std::set<std::string> unique(registered.begin(), registered.end());
  EXPECT_EQ(unique.size(), registered.size());
  std::vector<std::string> extra, missing;
  std::set_difference(unique.begin(), unique.end(), wanted.begin(), wanted.end(), std::back_inserter(extra));
  std::set_difference(wanted.begin(), wanted.end(), unique.begin(), unique.end(), std::back_inserter(missing));
  EXPECT_TRUE(extra.empty()) << "unused sprite, e.g. " << (extra.empty() ? "" : extra.front());
  EXPECT_TRUE(missing.empty()) << "missing sprite, e.g. " << (missing.empty() ? "" : missing.front());
}

TEST_F(CardArt, EverySpriteDrawsSomething) {
  for (const std::string& name : art::cards::CardSpriteNames()) {
    const Pixels p = Draw(name, 56, 80);
    EXPECT_GT(p.Visible(), 56 * 80 / 50) << name << " is (nearly) empty";
    // The placeholder's magenta never appears in the card art.
    const bool placeholder = std::any_of(p.argb.begin(), p.argb.end(), [](uint32_t px) {
      return Pixels::A(px) == 255 && Pixels::R(px) == 255 && Pixels::G(px) == 0 && Pixels::B(px) == 255;
    });
    EXPECT_FALSE(placeholder) << name << " drew the placeholder";
    // A card squeezed by the turn animation asks for slivers; they must draw too.
    std::vector<uint32_t> sliver;
    EXPECT_TRUE(library_.Rasterize(name, 1, 80, sliver)) << name;
    EXPECT_TRUE(library_.Rasterize(name, 2, 3, sliver)) << name;
  }
}

// The card multiplies these sprites by its ink: white gives exactly the ink,
// grey a darker shade, alpha a paler one. Any hue would shift the ink.
TEST_F(CardArt, TintedSpritesAreWhiteOrGrey) {
  std::vector<std::string> white, grey;
  for (const std::string& name : art::cards::CardSpriteNames()) {
    if (name.starts_with("number_") || name.starts_with("pattern_")) white.push_back(name);
    if (name.starts_with("card_2_") || (name.starts_with("card_5_") && name != "card_5_front")) grey.push_back(name);
  }
  ASSERT_EQ(white.size(), 3u * 13 + 3u * 4);
  ASSERT_EQ(grey.size(), 3u + 12);
  for (const std::string& name : white) {
    const Pixels p = Draw(name, 48, 40);
    for (uint32_t px : p.argb) {
      if (Pixels::A(px) <= 16) continue;
      ASSERT_TRUE(Pixels::R(px) >= 250 && Pixels::G(px) >= 250 && Pixels::B(px) >= 250)
          << name << " has a pixel that is not white: " << std::hex << px;
    }
  }
  for (const std::string& name : grey) {
    const Pixels p = Draw(name, 90, 110);
    for (uint32_t px : p.argb) {
      if (Pixels::A(px) <= 16) continue;
      const int r = Pixels::R(px), g = Pixels::G(px), b = Pixels::B(px);
      ASSERT_TRUE(std::abs(r - g) <= 2 && std::abs(g - b) <= 2) << name << " has a coloured pixel: " << std::hex << px;
    }
  }
}

// Rank signs must be solid enough to read when only the top strip of a card shows.
TEST_F(CardArt, RankSignsAreSolidAndFitTheirBox) {
  for (const char* style : {"number_1_", "number_2_", "number_3_"}) {
    for (const char* rank : {"a", "2", "7", "10", "j", "q", "k"}) {
      const std::string name = std::string(style) + rank;
      // The corner index box of a 160-unit card, drawn at 1.5 pixels per unit.
      const Pixels p = Draw(name, 100, 40);
      EXPECT_GT(p.Opaque(), p.h * p.h / 10) << name << " has too little solid ink";
      // Ink stays off the box's last pixel row and column: a sign cut by its box.
      bool touchesEdge = false;
      for (int x = 0; x < p.w; ++x) touchesEdge |= Pixels::A(p.argb[(p.h - 1) * p.w + x]) > 64;
      for (int y = 0; y < p.h; ++y) touchesEdge |= Pixels::A(p.argb[y * p.w + p.w - 1]) > 64;
      EXPECT_FALSE(touchesEdge) << name << " is cut off by its box";
    }
  }
}

// Table backgrounds are opaque grey textures whose brightest part is white, so
// the tableau colour they are tinted with shows unchanged in the middle.
TEST_F(CardArt, TableausAreOpaqueGreyWithAWhiteMiddle) {
  for (const auto& tablo : EnumEntries<ECardTablo>()) {
    const Pixels p = Draw(std::string(tablo.name), 90, 160);
    EXPECT_EQ(p.Opaque(), 90 * 160) << tablo.name;
    uint32_t brightest = 0;
    for (uint32_t px : p.argb) {
      ASSERT_TRUE(Pixels::R(px) == Pixels::G(px) && Pixels::G(px) == Pixels::B(px)) << tablo.name;
      brightest = std::max(brightest, Pixels::R(px));
    }
    EXPECT_GE(brightest, 240u) << tablo.name;
    const uint32_t middle = p.argb[80 * 90 + 45];
    EXPECT_GE(Pixels::R(middle), 200u) << tablo.name << " is too dark in the middle";
  }
}

}  // namespace
