// The SDL backend in this process, on the offscreen driver with the software
// renderer: what lands on screen, what the caches keep, what is allocated.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "OffscreenWindow.h"
#include "art/ArtCatalog.h"
#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/SdlRenderer.h"
#include "backend/sdl/SpriteTextures.h"
#include "backend/sdl/TextureLru.h"
#include "backend/sdl/TintedTextures.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "support/EngineFixture.h"

namespace {
namespace fs = std::filesystem;
using backend::sdl::FontLibrary;
using backend::sdl::SdlRenderer;
using backend::sdl::SpriteTextures;
using engine::DrawCommand;
using engine::DrawList;
using engine::DrawListMemory;

constexpr int kWidth = 200, kHeight = 200;

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heap::CountSdlAllocations();
    ASSERT_TRUE(screen_.Open(kWidth, kHeight)) << SDL_GetError();
    sdlRenderer_ = screen_.renderer;
    art::RegisterAllArt(art_);
    // Half-transparent white: shows whether alpha reaches the screen straight or premultiplied twice.
    art_.Register("test_half_white", [](cairo_t* cr, double w, double h) {
      cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_fill(cr);
    });
    // Two shades side by side, opaque and half transparent: pictures that are not one plain colour.
    for (const double alpha : {1.0, 0.5}) {
      art_.Register(alpha == 1 ? "test_stripes" : "test_half_stripes", [alpha](cairo_t* cr, double w, double h) {
        cairo_set_source_rgba(cr, 1, 1, 1, alpha);
        cairo_rectangle(cr, 0, 0, w / 2, h);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, alpha);
        cairo_rectangle(cr, w / 2, 0, w / 2, h);
        cairo_fill(cr);
      });
    }
    fonts_.Locate("", "");
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, art_, fonts_);
  }
  void TearDown() override {
    renderer_.reset();
    screen_.Close();
  }

  static DrawCommand SpriteAt(const std::string* name, engine::Vec2 center, engine::Vec2 size) {
    DrawCommand c;
    c.kind = DrawCommand::SpriteKind;
    c.name = name;
    c.center = center;
    c.size = size;
    return c;
  }
  static DrawCommand TextAt(const std::string* text, engine::Vec2 center, float px) {
    DrawCommand c;
    c.kind = DrawCommand::TextKind;
    c.name = text;
    c.center = center;
    c.fontSize = px;
    return c;
  }

  // Renders one frame with a screenshot and reads it back as 0xAARRGGBB.
  std::vector<uint32_t> Shoot(const DrawList& list) {
    const std::string path = (fs::path(temp_.path()) / "shot.png").string();
    renderer_->Render(list, path);
    std::vector<uint32_t> pixels;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return pixels;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    for (int y = 0; y < argb->h; ++y)
      for (int x = 0; x < argb->w; ++x) pixels.push_back(static_cast<uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x]);
    SDL_FreeSurface(argb);
    return pixels;
  }
  // Renders `list` as the engine hands it over: marked against the last frame's.
  void RenderChanges(DrawList& list, DrawListMemory& memory) {
    memory.MarkChanges(list);
    list.unchangedPrefix = memory.UnchangedPrefix(list);
    renderer_->Render(list, "");
    memory.Remember(list);
  }
  // The picture the last frames left on screen is the one `last` drawn from nothing gives.
  void ExpectAsDrawnFromNothing(const DrawList& last) {
    const std::vector<uint32_t> kept = Shoot(last);
    DrawList whole = last;
    whole.changed.clear();
    whole.unchangedPrefix = 0;
    const std::vector<uint32_t> fresh = Shoot(whole);
    ASSERT_EQ(kept.size(), static_cast<size_t>(kWidth * kHeight));
    ASSERT_EQ(fresh.size(), kept.size());
    EXPECT_LE(WorstChannelDifference(kept, fresh), 1) << "largest channel difference from a frame drawn from nothing";
  }
  static int Red(uint32_t p) { return (p >> 16) & 0xFF; }
  // The largest difference of a colour channel between two pictures of one size.
  static int WorstChannelDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int worst = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      for (int shift : {0, 8, 16}) {
        const int x = static_cast<int>((a[i] >> shift) & 0xFF), y = static_cast<int>((b[i] >> shift) & 0xFF);
        worst = std::max(worst, std::abs(x - y));
      }
    return worst;
  }

  testsupport::TempDir temp_;
  e2e::OffscreenWindow screen_;
  SDL_Renderer* sdlRenderer_ = nullptr;
  art::ArtLibrary art_;
  FontLibrary fonts_;
  std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(SdlBackendTest, StraightAlphaAndTintReachTheScreen) {
  const std::string half = "test_half_white", white = "white";
  DrawList list;
  list.clearColor = engine::Color::Black();
  list.commands.push_back(SpriteAt(&half, {50, 100}, {100, 200}));
  DrawCommand tinted = SpriteAt(&white, {150, 100}, {100, 200});
  tinted.color = {1, 0, 0, 0.25f};
  list.commands.push_back(tinted);

  const std::vector<uint32_t> shot = Shoot(list);
  ASSERT_EQ(shot.size(), static_cast<size_t>(kWidth * kHeight));
  // Half white over black is mid grey (premultiplied twice would give a quarter).
  EXPECT_NEAR(Red(shot[100 * kWidth + 50]), 128, 3) << std::hex << shot[100 * kWidth + 50];
  EXPECT_NEAR(Red(shot[100 * kWidth + 150]), 64, 3) << std::hex << shot[100 * kWidth + 150];
  EXPECT_EQ(shot[100 * kWidth + 150] & 0xFFFF, 0u) << "a red tint keeps green and blue out";
}

// Changes in opposite corners (a counter at the top, a ball at the bottom)
// are drawn again each in a rectangle of its own, not with the screen between
// them, and the picture is the one a frame drawn from nothing gives.
TEST_F(SdlBackendTest, ChangesFarApartAreDrawnAgainApart) {
  const std::string ground = "test_stripes", ball = "circle", cover = "white";
  auto list = [&](int frame) {
    DrawList l;
    l.commands.push_back(SpriteAt(&ground, {100, 100}, {200, 200}));
    l.commands.push_back(SpriteAt(&ball, {20.0f + frame, 20}, {16, 16}));
    l.commands.push_back(SpriteAt(&ball, {180.0f - frame, 180}, {16, 16}));
    DrawCommand veil = SpriteAt(&cover, {100, 100}, {200, 200});
    veil.color = {0.1f, 0.2f, 0.3f, 0.4f};
    l.commands.push_back(veil);
    return l;
  };
  DrawListMemory memory;
  DrawList last;
  for (int frame = 0; frame < 20; ++frame) {
    last = list(frame);
    RenderChanges(last, memory);
  }
  EXPECT_EQ(renderer_->lastDrawnAreas(), 2u);
  EXPECT_LT(renderer_->lastDrawnPixels(), kWidth * kHeight / 10) << "two small rectangles";
  ExpectAsDrawnFromNothing(last);
}

// A picture without transparent pixels keeps no alpha channel: faded or
// tinted, it still blends over what lies under it as a translucent one does.
TEST_F(SdlBackendTest, AFadedOpaquePictureBlendsOverWhatLiesUnder) {
  const std::string stripes = "test_stripes";  // white left, mid grey right, opaque
  const engine::Color ground = engine::Color::Hex(0x2BB5C4);
  const struct {
    engine::Color color;
  } cases[] = {{{1, 1, 1, 0.5f}}, {{1, 0.5f, 0.25f, 0.75f}}, {{0.2f, 0.9f, 0.6f, 0.3f}}, {{1, 1, 1, 1}}};
  for (const auto& c : cases) {
    DrawList list;
    list.clearColor = ground;
    DrawCommand faded = SpriteAt(&stripes, {100, 100}, {200, 200});
    faded.color = c.color;
    list.commands.push_back(faded);
    const std::vector<uint32_t> shot = Shoot(list);
    ASSERT_EQ(shot.size(), static_cast<size_t>(kWidth * kHeight));
    for (const auto& [x, shade] : {std::pair{50, 1.0f}, std::pair{150, 128 / 255.0f}}) {
      const uint32_t p = shot[100 * kWidth + x];
      const float mod[3] = {c.color.r, c.color.g, c.color.b}, under[3] = {ground.r, ground.g, ground.b};
      for (int ch = 0; ch < 3; ++ch) {
        const float expected = (shade * mod[ch] * c.color.a + under[ch] * (1 - c.color.a)) * 255;
        EXPECT_NEAR(static_cast<int>((p >> (16 - 8 * ch)) & 0xFF), expected, 4)
            << "channel " << ch << " at x " << x << ", alpha " << c.color.a;
      }
    }
  }
}

// Fills of a white square covering the screen, probed at the centres of its quarters.
TEST_F(SdlBackendTest, FillsShowTheirPart) {
  struct Case {
    engine::SpriteFill fill;
    float amount;
    bool flip;
    bool topLeft, topRight, bottomLeft, bottomRight;
  };
  const Case cases[] = {
      {engine::SpriteFill::Simple, 0.3f, false, true, true, true, true},
      {engine::SpriteFill::FilledHorizontal, 0.5f, false, true, false, true, false},
      {engine::SpriteFill::FilledHorizontal, 0.5f, true, false, true, false, true},
      {engine::SpriteFill::FilledHorizontal, 0.0f, false, false, false, false, false},
      {engine::SpriteFill::FilledRadial, 0.25f, false, false, true, false, false},
      {engine::SpriteFill::FilledRadial, 0.5f, false, false, true, false, true},
      {engine::SpriteFill::FilledRadial, 0.75f, false, false, true, true, true},
      {engine::SpriteFill::FilledRadial, 1.0f, false, true, true, true, true},
  };
  const std::string white = "white";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fill " << static_cast<int>(c.fill) << " amount " << c.amount << " flip "
                                    << c.flip);
    DrawList list;
    list.clearColor = engine::Color::Black();
    DrawCommand cmd = SpriteAt(&white, {100, 100}, {200, 200});
    cmd.fill = c.fill;
    cmd.fillAmount = c.amount;
    cmd.flipX = c.flip;
    list.commands.push_back(cmd);
    const std::vector<uint32_t> shot = Shoot(list);
    ASSERT_EQ(shot.size(), static_cast<size_t>(kWidth * kHeight));
    auto lit = [&](int x, int y) { return Red(shot[y * kWidth + x]) > 128; };
    EXPECT_EQ(lit(50, 50), c.topLeft);
    EXPECT_EQ(lit(150, 50), c.topRight);
    EXPECT_EQ(lit(50, 150), c.bottomLeft);
    EXPECT_EQ(lit(150, 150), c.bottomRight);
  }
}

TEST_F(SdlBackendTest, LabelsDrawGlyphsInTheirColour) {
  if (!fonts_.available()) {
    GTEST_SKIP() << "fonts-nanum is not installed";
  }
  const std::string text = "솔리테어";
  DrawList list;
  list.clearColor = engine::Color::Black();
  DrawCommand label = TextAt(&text, {100, 100}, 40);
  label.color = {0, 1, 0, 1};
  label.outline = {1, 0, 0, 1};
  label.size = fonts_.Measure(engine::FontKind::Title, 40, text, 0);
  list.commands.push_back(label);
  const std::vector<uint32_t> shot = Shoot(list);
  ASSERT_EQ(shot.size(), static_cast<size_t>(kWidth * kHeight));
  int green = 0, red = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t p = shot[y * kWidth + x];
      // The outline (40 / 14 ≈ 3 px) may reach past the measured box, plus a pixel of smoothing.
      const bool inBox = std::fabs(x - 100.0f) < label.size.x / 2 + 5 && std::fabs(y - 100.0f) < label.size.y / 2 + 5;
      if ((p & 0xFFFFFF) != 0 && !inBox) ++outside;
      if (((p >> 8) & 0xFF) > 200 && Red(p) < 60) ++green;
      if (Red(p) > 200 && ((p >> 8) & 0xFF) < 60) ++red;
    }
  }
  EXPECT_GT(green, 200) << "the glyphs in the label's colour";
  EXPECT_GT(red, 50) << "the outline behind them";
  EXPECT_EQ(outside, 0) << "nothing outside the measured box";
}

// A label squeezed to a fixed width (its box narrower than its glyphs at
// their height) is drawn within that width, at its full height.
TEST_F(SdlBackendTest, ASqueezedLabelKeepsToItsNarrowerBox) {
  if (!fonts_.available()) {
    GTEST_SKIP() << "fonts-nanum is not installed";
  }
  const std::string text = "Winnable deals";
  const engine::Vec2 full = fonts_.Measure(engine::FontKind::Title, 24, text, 0);
  struct Case {
    float share;  // of the measured width
    const char* why;
  };
  for (const Case c : {Case{1.0f, "not squeezed"}, Case{0.6f, "squeezed to three fifths"}}) {
    SCOPED_TRACE(c.why);
    DrawList list;
    list.clearColor = engine::Color::Black();
    DrawCommand label = TextAt(&text, {100, 100}, 24);
    label.font = engine::FontKind::Title;
    label.color = engine::Color::White();
    label.size = {full.x * c.share, full.y};
    list.commands.push_back(label);
    const std::vector<uint32_t> shot = Shoot(list);
    ASSERT_EQ(shot.size(), static_cast<size_t>(kWidth * kHeight));
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (Red(shot[y * kWidth + x]) > 100) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, left) << "glyphs drawn";
    const float inked = static_cast<float>(right - left + 1);
    EXPECT_LE(inked, label.size.x + 2) << "no wider than its box";
    EXPECT_GE(inked, label.size.x * 0.8f) << "filling most of it";
    EXPECT_GE(bottom - top + 1, full.y * 0.45f) << "its glyphs keep their height";
  }
}

// A label shown in part, as a line printed letter by letter, looks like a
// label of the part alone; each further letter is drawn from the same texture.
TEST_F(SdlBackendTest, ARevealedLabelShowsItsBeginningFromOneTexture) {
  if (!fonts_.available()) {
    GTEST_SKIP() << "fonts-nanum is not installed";
  }
  const std::string text = "The priest\nsays hello\n안녕하세요 고양이";
  auto draw = [&](const std::string& shown, uint32_t reveal) {
    DrawList list;
    list.clearColor = engine::Color::Black();
    DrawCommand label = TextAt(&shown, {}, 18);
    label.align = engine::TextAlign::Left;
    label.color = engine::Color::White();
    label.size = fonts_.Measure(engine::FontKind::Text, 18, shown, 0);
    label.center = {10 + label.size.x / 2, 10 + label.size.y / 2};  // both pictures from the same top left
    label.reveal = reveal;
    list.commands.push_back(label);
    return Shoot(list);
  };
  struct Case {
    size_t bytes;
    const char* why;
  };
  for (const Case c : {Case{0, "nothing yet"}, Case{6, "inside the first line"}, Case{11, "the first line and its break"},
                       Case{15, "into the second line"}, Case{text.size() - 10, "into the Korean line"}}) {
    SCOPED_TRACE(c.why);
    const std::vector<uint32_t> revealed = draw(text, static_cast<uint32_t>(c.bytes));
    const std::vector<uint32_t> part = draw(text.substr(0, c.bytes), UINT32_MAX);
    ASSERT_EQ(revealed.size(), part.size());
    int inked = 0, far = 0;
    for (size_t i = 0; i < revealed.size(); ++i) {
      inked += Red(part[i]) > 64;
      far += std::abs(Red(revealed[i]) - Red(part[i])) > 64;
    }
    // The same glyphs in the same places; a pixel or so may differ where a letter is cut from the next.
    EXPECT_LE(far, inked / 100 + 1) << "of " << inked << " inked pixels";
  }
  DrawList list;
  DrawCommand label = TextAt(&text, {100, 100}, 18);
  label.align = engine::TextAlign::Left;
  label.size = fonts_.Measure(engine::FontKind::Text, 18, text, 0);
  list.commands.push_back(label);
  renderer_->Render(list, "");
  const int misses = renderer_->texts().misses();
  const int64_t before = heap::Allocations();
  for (uint32_t bytes = 0; bytes < text.size(); ++bytes) {
    list.commands[0].reveal = bytes;
    renderer_->Render(list, "");
  }
  EXPECT_EQ(renderer_->texts().misses(), misses) << "every step drawn from the one texture";
  EXPECT_EQ(heap::Allocations() - before, 0);
}

// The frame path: once every texture is cached, drawing the same list again
// allocates nothing (neither our code nor SDL) and rasterises nothing.
TEST_F(SdlBackendTest, RenderAllocatesNothingOnceCachesAreWarm) {
  const std::string sea = "title_sea", circle = "circle", panel = "ui_panel", button = "ui_button";
  const std::string title = "Solitaire Isle", korean = "솔리테어 아일",
                    wrapped = "A longer line that wraps across the width of its box";
  DrawList list;
  list.commands.push_back(SpriteAt(&sea, {100, 100}, {200, 200}));
  DrawCommand pie = SpriteAt(&circle, {60, 60}, {50, 50});
  pie.fill = engine::SpriteFill::FilledRadial;
  pie.fillAmount = 0.6f;
  pie.rotation = 30;
  list.commands.push_back(pie);
  DrawCommand bar = SpriteAt(&panel, {100, 150}, {160, 40});
  bar.fill = engine::SpriteFill::FilledHorizontal;
  bar.fillAmount = 0.4f;
  bar.flipX = true;
  list.commands.push_back(bar);
  DrawCommand tinted = SpriteAt(&button, {100, 180}, {120, 30});
  tinted.color = {1, 0.5f, 0.5f, 0.8f};
  list.commands.push_back(tinted);
  DrawCommand titleLabel = TextAt(&title, {100, 30}, 24);
  titleLabel.font = engine::FontKind::Title;
  titleLabel.outline = {0, 0, 0, 1};
  list.commands.push_back(titleLabel);
  list.commands.push_back(TextAt(&korean, {100, 60}, 20.5f));
  DrawCommand wrap = TextAt(&wrapped, {100, 110}, 16);
  wrap.wrapWidth = 150;
  wrap.align = engine::TextAlign::Left;
  list.commands.push_back(wrap);

  for (int i = 0; i < 3; ++i) renderer_->Render(list, "");
  const int spriteMisses = renderer_->sprites().misses(), textMisses = renderer_->texts().misses();
  const int64_t before = heap::Allocations(), sdlBefore = heap::SdlAllocations();
  for (int i = 0; i < 30; ++i) renderer_->Render(list, "");
  EXPECT_EQ(heap::Allocations() - before, 0) << "allocations in 30 warm frames";
  // SDL's software renderer makes temporary surfaces inside SDL for scaled and
  // flipped copies; its GL renderers allocate nothing here. Recorded, not judged.
  RecordProperty("sdl_allocations_per_frame", static_cast<int>((heap::SdlAllocations() - sdlBefore) / 30));
  EXPECT_EQ(renderer_->sprites().misses(), spriteMisses);
  EXPECT_EQ(renderer_->texts().misses(), textMisses);
  EXPECT_EQ(renderer_->sprites().count(), 4u);
}

// A tint that holds (a cat's coat, a caption's colour) is drawn from a copy with
// the tint in its pixels, which must look as the tinted blend did.
TEST_F(SdlBackendTest, SteadyTintsLookTheSameFromTheirCopies) {
  const std::string half = "test_half_stripes", white = "test_stripes", text = "Fish 42";
  DrawList list;
  list.clearColor = engine::Color::Hex(0x2BB5C4);
  DrawCommand glass = SpriteAt(&half, {60, 60}, {100, 100});
  glass.color = {0.2f, 0.6f, 1, 0.7f};
  list.commands.push_back(glass);
  DrawCommand solid = SpriteAt(&white, {150, 60}, {80, 100});  // opaque: its copy needs no blending
  solid.color = {0.9f, 0.3f, 0.1f, 1};
  list.commands.push_back(solid);
  if (fonts_.available()) {
    DrawCommand label = TextAt(&text, {100, 150}, 30);
    label.color = {0.18f, 0.16f, 0.23f, 1};
    list.commands.push_back(label);
  }

  const std::vector<uint32_t> modded = Shoot(list);
  EXPECT_EQ(renderer_->tinted().count(), 0u) << "the first frames use the mods";
  for (int i = 0; i < backend::sdl::TintedTextures::kSteadyFrames; ++i) renderer_->Render(list, "");
  const std::vector<uint32_t> copied = Shoot(list);
  EXPECT_EQ(renderer_->tinted().count(), list.commands.size());
  ASSERT_EQ(modded.size(), copied.size());
  ASSERT_FALSE(modded.empty());
  EXPECT_LE(WorstChannelDifference(modded, copied), 2) << "largest channel difference";
}

// A translucent cover larger than the window, with a ball moving under it and
// a panel over it: frame after frame only around the ball is drawn again, and
// the cover is blended once over every pixel, as a frame drawn from nothing
// does it and in the colour the plain drawing gives.
TEST_F(SdlBackendTest, ACoverOverAChangingPictureIsBlendedOnce) {
  const std::string ground = "test_stripes", ball = "circle", cover = "white", panel = "ui_panel";
  auto list = [&](int frame) {
    DrawList l;
    l.commands.push_back(SpriteAt(&ground, {100, 100}, {200, 200}));
    l.commands.push_back(SpriteAt(&ball, {30.0f + 4 * frame, 60}, {30, 30}));
    DrawCommand veil = SpriteAt(&cover, {100, 100}, {260, 260});
    veil.color = {0.1f, 0.2f, 0.3f, 0.4f};
    l.commands.push_back(veil);
    l.commands.push_back(SpriteAt(&panel, {100, 150}, {120, 60}));
    return l;
  };
  DrawListMemory memory;
  int64_t smallest = kWidth * kHeight;
  DrawList last;
  for (int frame = 0; frame < 30; ++frame) {
    last = list(frame);
    RenderChanges(last, memory);
    const SDL_Rect drawn = renderer_->lastDrawnArea();
    smallest = std::min<int64_t>(smallest, int64_t{drawn.w} * drawn.h);
  }
  EXPECT_LT(smallest, kWidth * kHeight / 4) << "frames drew only around the moving ball";
  const std::vector<uint32_t> kept = Shoot(last);
  DrawList whole = last;
  whole.changed.clear();
  whole.unchangedPrefix = 0;
  const std::vector<uint32_t> fresh = Shoot(whole);
  renderer_->SetPlainDrawing(true);
  const std::vector<uint32_t> plain = Shoot(whole);
  renderer_->SetPlainDrawing(false);
  ASSERT_EQ(kept.size(), static_cast<size_t>(kWidth * kHeight));
  ASSERT_EQ(fresh.size(), kept.size());
  ASSERT_EQ(plain.size(), kept.size());
  EXPECT_LE(WorstChannelDifference(kept, fresh), 1) << "largest channel difference from a frame drawn from nothing";
  // Within each stripe, clear of edges: 60 % of the stripe and 40 % of the cover's colour.
  for (const int x : {20, 180}) {
    const uint32_t f = fresh[100 * kWidth + x], p = plain[100 * kWidth + x];
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(static_cast<int>((f >> shift) & 0xFF), static_cast<int>((p >> shift) & 0xFF), 2)
          << std::hex << f << " against " << p << " at x " << std::dec << x;
  }
}

// A fade asks for a new tint every frame and gets no copies; a walk cycle
// brings its few tints back every other frame and gets one for each.
TEST_F(SdlBackendTest, FadesMakeNoTintedCopiesCyclesDo) {
  const std::string white = "test_stripes";
  for (int frame = 0; frame < 40; ++frame) {
    DrawList list;
    DrawCommand fading = SpriteAt(&white, {50, 50}, {40, 40});
    fading.color.a = 1 - static_cast<float>(frame) / 60;
    list.commands.push_back(fading);
    renderer_->Render(list, "");
  }
  EXPECT_EQ(renderer_->tinted().count(), 0u);
  for (int frame = 0; frame < 12; ++frame) {
    DrawList list;
    DrawCommand step = SpriteAt(&white, {50, 50}, {40, 40});
    step.color = frame % 2 == 0 ? engine::Color{1, 0.8f, 0.6f, 1} : engine::Color{0.6f, 0.5f, 0.4f, 1};
    list.commands.push_back(step);
    renderer_->Render(list, "");
  }
  EXPECT_EQ(renderer_->tinted().count(), 2u);
}

// A rocking sprite comes back to the same few angles and is drawn from turned
// copies that look as SDL's own turned copy did; a spinning one, whose angles
// do not come back soon, gets none.
TEST_F(SdlBackendTest, RockingSpritesAreDrawnFromTurnedCopies) {
  const std::string part = "ui_button", star = "circle";
  const float rock[] = {6, 3.5f, 0, -3.5f, -6, -3.5f, 0, 3.5f};
  auto frame = [&](int f) {
    DrawList list;
    list.clearColor = engine::Color::Hex(0x2BB5C4);
    DrawCommand c = SpriteAt(&part, {100.4f, 80.6f}, {90, 50});
    c.color = {1, 0.7f, 0.5f, 1};
    c.rotation = rock[f % 8];
    list.commands.push_back(c);
    return list;
  };
  const std::vector<uint32_t> direct = Shoot(frame(0));
  EXPECT_EQ(renderer_->turned().count(), 0u) << "an angle seen once is turned by SDL";
  for (int f = 1; f < 24; ++f) renderer_->Render(frame(f), "");
  EXPECT_EQ(renderer_->turned().count(), 4u) << "one copy for each angle but upright";
  const std::vector<uint32_t> copied = Shoot(frame(0));
  ASSERT_EQ(direct.size(), copied.size());
  ASSERT_FALSE(direct.empty());
  int lit = 0;
  for (uint32_t p : direct) lit += p != direct[0];
  EXPECT_GT(lit, 90 * 50 / 2) << "the part shows";
  // The tint is rounded once more on its way through the copy.
  EXPECT_LE(WorstChannelDifference(direct, copied), 4) << "largest channel difference";

  for (int f = 0; f < 60; ++f) {
    DrawList list;
    DrawCommand c = SpriteAt(&star, {100, 150}, {30, 30});
    c.rotation = static_cast<float>(f) * 7;
    list.commands.push_back(c);
    renderer_->Render(list, "");
  }
  EXPECT_EQ(renderer_->turned().count(), 4u) << "a spinning sprite makes no copies";
}

// A label popping in changes its pixel size every frame: it is rendered at a
// few bucketed sizes, not once a frame, and at its own size once it rests.
TEST_F(SdlBackendTest, ALabelGrowingRendersAFewSizes) {
  if (!fonts_.available()) {
    GTEST_SKIP() << "fonts-nanum is not installed";
  }
  const std::string text = "+586";
  auto frame = [&](float px) {
    DrawList list;
    list.commands.push_back(TextAt(&text, {100, 100}, px));
    renderer_->Render(list, "");
  };
  for (int f = 0; f <= 30; ++f) frame(28.0f + f);  // 31 sizes
  const int growing = renderer_->texts().misses();
  EXPECT_LE(growing, 10) << "renders while growing through 31 sizes";
  for (int f = 0; f < 3; ++f) frame(58);
  const int rested = renderer_->texts().misses();
  EXPECT_EQ(rested, growing + 1) << "its own size once it rests";
  for (int f = 0; f < 10; ++f) frame(58);
  EXPECT_EQ(renderer_->texts().misses(), rested) << "at rest nothing is rendered again";
}

// A sprite that grows in a tween reuses a few bucketed textures.
TEST_F(SdlBackendTest, ScalingSpriteReusesBucketedTextures) {
  const std::string panel = "ui_panel";
  for (int frame = 0; frame <= 60; ++frame) {
    const float s = 100 + frame * 2.0f;  // 100 → 220 px, every frame a new size
    DrawList list;
    list.commands.push_back(SpriteAt(&panel, {100, 100}, {s, s}));
    renderer_->Render(list, "");
  }
  EXPECT_LE(renderer_->sprites().misses(), 12) << "61 sizes";
}

// One sprite drawn at five sizes a frame (the fog over each region) while the
// camera zooms: every copy changes size every frame and reuses bucketed
// textures (or a near one while the worker draws a bucket); once the zoom
// stops, every size settles on its own exact texture and the picture is finished.
TEST_F(SdlBackendTest, ASpriteAtSeveralSizesAFrameZoomsOnBucketsAndSettles) {
  const std::string fog = "ui_panel";
  auto frame = [&](float zoom) {
    DrawList list;
    for (int i = 0; i < 5; ++i) {
      const float s = (100 + 20 * i) * zoom;
      list.commands.push_back(SpriteAt(&fog, {60.0f + 80 * i, 300}, {s, s}));
    }
    renderer_->Render(list, "");
  };
  // Textures made, on this thread or on the worker.
  const auto made = [&] { return renderer_->sprites().misses() + renderer_->sprites().prefetched(); };
  for (int f = 0; f <= 60; ++f) frame(1.0f + f * 0.01f);  // 300 sized copies in all
  const int zoomMade = made();
  EXPECT_LE(zoomMade, 40) << "a zoom over 61 frames of five sizes";
  for (int f = 0; f < 3; ++f) frame(1.6f);
  for (int f = 0; f < 5000 && (renderer_->sprites().prefetching() > 0 || renderer_->NeedsFrame()); ++f) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    frame(1.6f);
  }
  EXPECT_FALSE(renderer_->NeedsFrame()) << "the picture at rest is finished";
  const int settled = made();
  EXPECT_GE(settled - zoomMade, 5) << "the five sizes at rest get their exact textures";
  for (int f = 0; f < 10; ++f) frame(1.6f);
  EXPECT_EQ(made(), settled) << "at rest nothing is made again";
}

// A large sprite shown at a new size near one it has a texture of (the island
// under a zooming camera) is drawn from that texture while the worker draws
// the new size; the frame after the worker's raster is in draws the picture
// again, and it is the picture drawing that size at once gives.
TEST_F(SdlBackendTest, ALargeSpriteAtANewSizeStandsInUntilItsOwnIsIn) {
  const std::string panel = "ui_panel";
  const auto list = [&](float side) {
    DrawList l;
    l.clearColor = engine::Color::Hex(0x2BB5C4);
    l.commands.push_back(SpriteAt(&panel, {100, 100}, {side, side}));
    return l;
  };
  renderer_->Render(list(180), "");
  const int before = renderer_->sprites().misses();
  renderer_->Render(list(190), "");  // growing
  renderer_->Render(list(190), "");  // at rest
  EXPECT_EQ(renderer_->sprites().misses(), before) << "no new size drawn on this thread";
  EXPECT_GE(renderer_->sprites().standIns(), 1);
  EXPECT_TRUE(renderer_->NeedsFrame()) << "the picture is not finished";
  for (int f = 0; f < 5000 && renderer_->NeedsFrame(); ++f) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    renderer_->Render(list(190), "");
  }
  ASSERT_FALSE(renderer_->NeedsFrame()) << "the worker's raster never came in";
  const std::vector<uint32_t> finished = Shoot(list(190));

  // Drawn at that size from the first frame on, on this thread.
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, art_, fonts_);
  const std::vector<uint32_t> atOnce = Shoot(list(190));
  EXPECT_EQ(renderer_->sprites().standIns(), 0);
  ASSERT_FALSE(finished.empty());
  ASSERT_EQ(finished.size(), atOnce.size());
  EXPECT_EQ(WorstChannelDifference(finished, atOnce), 0);
}

// A sprite standing in over the layer (a ring popping up over the island)
// leaves the layer as it is: the frames until its own texture is in, and the
// one after, copy the layer and draw the rest whole, and the picture ends as
// one drawn from nothing.
TEST_F(SdlBackendTest, AStandInOverTheLayerKeepsTheLayer) {
  const std::string ground = "test_stripes", ball = "circle", panel = "ui_panel";
  auto list = [&](int frame, float side) {
    DrawList l;
    l.commands.push_back(SpriteAt(&ground, {100, 100}, {200, 200}));
    l.commands.push_back(SpriteAt(&ball, {20.0f + frame % 50, 20}, {16, 16}));
    if (side > 0) l.commands.push_back(SpriteAt(&panel, {100, 110}, {side, side}));
    return l;
  };
  DrawListMemory memory;
  DrawList last;
  int frame = 0;
  for (; frame < 10; ++frame) {
    last = list(frame, 0);
    RenderChanges(last, memory);
  }
  last = list(frame++, 110);  // nothing to stand in yet: drawn at once
  RenderChanges(last, memory);
  ASSERT_GT(renderer_->layerCommands(), 0u);
  const int builds = renderer_->layerBuilds();
  const int standIns = renderer_->sprites().standIns();
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  do {
    last = list(frame++, 118);  // a new size near the one at hand
    RenderChanges(last, memory);
    EXPECT_GT(renderer_->layerCommands(), 0u) << "frame " << frame << " copies the layer";
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while ((renderer_->NeedsFrame() || renderer_->sprites().prefetching() > 0) &&
           std::chrono::steady_clock::now() < giveUp);
  ASSERT_FALSE(renderer_->NeedsFrame()) << "the worker's raster never came in";
  EXPECT_GT(renderer_->sprites().standIns(), standIns) << "the new size stood in";
  EXPECT_EQ(renderer_->layerBuilds(), builds) << "the layer was composed again";
  ExpectAsDrawnFromNothing(last);
}

// A screenful of art with no texture of it at hand (the felt as the table
// comes back) first shows from a copy drawn a quarter its size, while the
// worker draws it; once that is in, the picture is the one drawing it at once
// gives, and nothing of its size was drawn on this thread.
TEST_F(SdlBackendTest, AScreenfulWithNoTextureAtHandShowsASmallerCopyUntilItsOwnIsIn) {
  const std::string felt = "tablo_01", ball = "circle", cover = "white";
  // The first frame draws what it shows at once; the second has the worker draw what lies under a cover.
  DrawList start;
  start.commands.push_back(SpriteAt(&cover, {100, 100}, {200, 200}));
  renderer_->Render(start, "");
  start.commands.insert(start.commands.begin(), SpriteAt(&ball, {100, 100}, {30, 30}));
  renderer_->Render(start, "");
  const int before = renderer_->sprites().misses();
  DrawList list;
  list.clearColor = engine::Color::Hex(0x2BB5C4);
  list.commands.push_back(SpriteAt(&felt, {100, 100}, {400, 400}));
  list.commands.back().color = engine::Color::Hex(0x3C8D5A);
  renderer_->Render(list, "");
  EXPECT_EQ(renderer_->sprites().misses(), before + 1) << "only the small copy is drawn on this thread";
  EXPECT_GE(renderer_->sprites().standIns(), 1);
  EXPECT_TRUE(renderer_->NeedsFrame()) << "the picture is not finished";
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (renderer_->NeedsFrame() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    renderer_->Render(list, "");
  }
  ASSERT_FALSE(renderer_->NeedsFrame()) << "the worker's raster never came in";
  EXPECT_EQ(renderer_->sprites().misses(), before + 1);
  EXPECT_GE(renderer_->sprites().prefetched(), 1);
  const std::vector<uint32_t> finished = Shoot(list);

  engine::Engine e;
  e.settings().SetBool("workers.synchronous", true);
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, art_, fonts_);
  const std::vector<uint32_t> atOnce = Shoot(list);
  EXPECT_EQ(renderer_->sprites().standIns(), 0) << "drawn at once, nothing stands in";
  EXPECT_EQ(renderer_->sprites().misses(), 1);
  ASSERT_FALSE(finished.empty());
  ASSERT_EQ(finished.size(), atOnce.size());
  EXPECT_EQ(WorstChannelDifference(finished, atOnce), 0);
}

// A large sprite zoomed through many sizes (the island's ground under the
// camera) keeps only its last steps: the earlier ones are no longer drawn and
// would crowd the screen's other textures out of the budget.
TEST_F(SdlBackendTest, AZoomedSpriteLeavesNoTrailOfTextures) {
  // Every step drawn at once, none by the worker: the same textures on every run.
  engine::Engine e;
  e.settings().SetBool("workers.synchronous", true);
  const std::string ground = "ui_panel";
  auto frame = [&](float s) {
    DrawList list;
    list.commands.push_back(SpriteAt(&ground, {100, 100}, {s, s}));
    renderer_->Render(list, "");
  };
  for (int f = 0; f <= 100; ++f) frame(300 + f * 4.0f);  // 300 → 700 px through a dozen buckets
  EXPECT_LE(renderer_->sprites().count(), 2u) << "the steps it is at, not the ones it passed";
  for (int f = 0; f < 3; ++f) frame(700);
  EXPECT_LE(renderer_->sprites().count(), 2u) << "its exact texture at rest, besides at most the last step";
  EXPECT_LE(renderer_->sprites().bytes(), size_t{2} * 704 * 704 * 4);
}

// A touch catcher far larger than the window must not push the screen's other
// textures out of the set: drawn frame after frame, nothing is made again.
TEST_F(SdlBackendTest, AHugeSpriteLeavesTheOtherTexturesInTheSet) {
  const std::string panel = "ui_panel", cover = "white";
  for (int f = 0; f < 10; ++f) {
    DrawList list;
    list.commands.push_back(SpriteAt(&cover, {270, 480}, {3000, 3000}));
    list.commands.push_back(SpriteAt(&panel, {100, 100}, {120, 120}));
    renderer_->Render(list, "");
  }
  EXPECT_EQ(renderer_->sprites().misses(), 2) << "each texture made once";
}

// A key of the texture set that an int stands in for.
struct IntKey {
  int v = 0;
  void Assign(int x) { v = x; }
  static int V(int x) { return x; }
  static int V(const IntKey& k) { return k.v; }
  struct Hash {
    using is_transparent = void;
    size_t operator()(int x) const { return std::hash<int>{}(x); }
    size_t operator()(const IntKey& k) const { return std::hash<int>{}(k.v); }
  };
  struct Eq {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return V(a) == V(b);
    }
  };
};

TEST_F(SdlBackendTest, TextureLruEvictsTheLeastRecentlyUsed) {
  // Three 16×16 textures are 3 KB; the budget holds two.
  backend::sdl::TextureLru<IntKey, IntKey::Hash, IntKey::Eq> lru(2 * 16 * 16 * 4 + 100, 16);
  auto make = [&] {
    return SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
  };
  lru.Insert(1, make(), 16, 16);
  lru.Insert(2, make(), 16, 16);
  ASSERT_NE(lru.Find(1), nullptr);  // 1 is now the most recent
  lru.Insert(3, make(), 16, 16);
  EXPECT_EQ(lru.count(), 2u);
  EXPECT_NE(lru.Find(1), nullptr);
  EXPECT_EQ(lru.Find(2), nullptr) << "2 was the least recently used";
  EXPECT_NE(lru.Find(3), nullptr);
  EXPECT_EQ(lru.bytes(), 2u * 16 * 16 * 4);
}

TEST(SpriteTexturesBucket, CoversTheSizeWithinAnEighth) {
  EXPECT_EQ(SpriteTextures::Bucket(0.2f), 4);
  EXPECT_EQ(SpriteTextures::Bucket(40), 40);
  EXPECT_EQ(SpriteTextures::Bucket(100), 104);
  EXPECT_EQ(SpriteTextures::Bucket(540), 576);
  int previous = 0;
  for (int s = 1; s <= 4096; ++s) {
    const int b = SpriteTextures::Bucket(static_cast<float>(s));
    ASSERT_GE(b, s);
    ASSERT_GE(b, previous) << "buckets never shrink as sizes grow";
    if (s >= 32) {
      ASSERT_LE(b - s, s / 8) << "size " << s;
    }
    previous = b;
  }
}

// --- without a window ------------------------------------------------------------

TEST(FontLibrary, MeasuresInTheUnitsItIsGiven) {
  FontLibrary fonts;
  fonts.Locate("", "");
  if (!fonts.available()) {
    GTEST_SKIP() << "fonts-nanum is not installed";
  }
  const std::string text = "Tap to start 시작하려면 누르세요";
  const engine::Vec2 small = fonts.Measure(engine::FontKind::Text, 28, text, 0);
  const engine::Vec2 large = fonts.Measure(engine::FontKind::Text, 56, text, 0);
  EXPECT_GT(small.x, 28 * 5);
  EXPECT_NEAR(large.x / small.x, 2.0, 0.1);
  EXPECT_NEAR(large.y / small.y, 2.0, 0.1);

  const engine::Vec2 wrapped = fonts.Measure(engine::FontKind::Text, 28, text, small.x * 0.6f);
  EXPECT_LE(wrapped.x, small.x * 0.6f + 1);
  EXPECT_GT(wrapped.y, small.y * 1.5f) << "two lines";
}

// Only a few sizes stay open; one closed on the way is opened again and
// measures as before.
TEST(FontLibrary, ASizeClosedForOthersMeasuresTheSameWhenOpenedAgain) {
  FontLibrary fonts;
  fonts.Locate("", "");
  if (!fonts.available()) {
    GTEST_SKIP() << "fonts-nanum is not installed";
  }
  const std::string text = "+586 하트";
  const engine::Vec2 first = fonts.Measure(engine::FontKind::Title, 20, text, 0);
  for (int px = 21; px < 61; ++px) fonts.Measure(engine::FontKind::Title, static_cast<float>(px), text, 0);
  const engine::Vec2 again = fonts.Measure(engine::FontKind::Title, 20, text, 0);
  EXPECT_EQ(again.x, first.x);
  EXPECT_EQ(again.y, first.y);
  SDL_Surface* s = fonts.RenderWhite(engine::FontKind::Title, 20, text, 0, engine::TextAlign::Left, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->w, first.x, 1);
  SDL_FreeSurface(s);
}

TEST(FontLibrary, OverridesWinAndMissingFilesFallBack) {
  testsupport::LogCapture logs;
  const std::string text = backend::sdl::FindFontFile("NanumGothic", false);
  if (text.empty()) {
    GTEST_SKIP() << "fonts-nanum is not installed";
  }
  FontLibrary fonts;
  fonts.Locate("/nonexistent/font.ttf", text);
  EXPECT_EQ(fonts.path(engine::FontKind::Text), text) << "a missing override falls back to fontconfig";
  EXPECT_EQ(fonts.path(engine::FontKind::Title), text) << "an existing override wins";
  EXPECT_TRUE(logs.Contains("/nonexistent/font.ttf"));
  EXPECT_EQ(backend::sdl::FindFontFile("No Such Family Anywhere", false), "") << "no silent swap for another family";
}

TEST(ArtLibrary, UnknownNamesDrawThePlaceholderAndLogOnce) {
  testsupport::LogCapture logs;
  art::ArtLibrary library;
  art::RegisterAllArt(library);
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(library.Rasterize("no_such_sprite", 32, 32, pixels));
  ASSERT_TRUE(library.Rasterize("no_such_sprite", 64, 64, pixels));
  EXPECT_EQ(logs.Count("Sprite not found: no_such_sprite"), 1);
  EXPECT_EQ(pixels[0], 0xFFFF00FFu) << "magenta corner, got " << std::hex << pixels[0];

  for (const char* name :
       {"title_sea", "title_island", "title_cat", "title_sun", "ui_panel", "ui_button", "white", "circle"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(library.Has(name));
    ASSERT_TRUE(library.Rasterize(name, 48, 48, pixels));
    EXPECT_NE(std::count(pixels.begin(), pixels.end(), 0u), static_cast<long>(pixels.size())) << "draws something";
  }
  EXPECT_EQ(logs.Count("Sprite not found"), 1);
}

TEST(ArtLibrary, FamiliesServeTheirPrefixLongestFirst) {
  art::ArtLibrary library;
  std::string drawnBy;
  library.RegisterFamily("card_", [&](cairo_t*, std::string_view, double, double) {
    drawnBy = "card_";
    return true;
  });
  library.RegisterFamily("card_back_", [&](cairo_t*, std::string_view name, double, double) {
    drawnBy = "card_back_";
    return name != "card_back_unknown";
  });
  std::vector<uint32_t> pixels;
  library.Rasterize("card_back_stripes", 8, 8, pixels);
  EXPECT_EQ(drawnBy, "card_back_");
  library.Rasterize("card_front_ace", 8, 8, pixels);
  EXPECT_EQ(drawnBy, "card_");
  // A member the family does not know falls through to the shorter prefix.
  library.Rasterize("card_back_unknown", 8, 8, pixels);
  EXPECT_EQ(drawnBy, "card_");
  EXPECT_FALSE(library.Has("deck"));
}

}  // namespace
