// Sprites drawn ahead on the worker: a sprite shown before its raster is in
// is drawn at once, a raster drawn ahead gives the texture drawing it at once
// gives, and the textures go while the worker is busy without waiting for
// what it has queued.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "art/ArtCatalog.h"
#include "OffscreenWindow.h"
#include "backend/sdl/SpriteTextures.h"
#include "engine/Settings.h"
#include "support/EngineFixture.h"

namespace {
using backend::sdl::SpriteTextures;

constexpr int kSide = 64;
constexpr size_t kBudget = 32u << 20;

class SpritePrefetchTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine().settings().SetBool("workers.synchronous", false);
    ASSERT_TRUE(screen_.Open(kSide, kSide)) << SDL_GetError();
    renderer_ = screen_.renderer;
    art::RegisterAllArt(art_);
    // Held on the worker until the test lets it go; drawn at once on the main thread.
    const std::thread::id main = std::this_thread::get_id();
    art_.Register("test_gated", [this, main](cairo_t* cr, double w, double h) {
      if (std::this_thread::get_id() != main) {
        entered_.set_value();
        gate_.wait();
      }
      cairo_set_source_rgb(cr, 0.2, 0.6, 0.9);
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_fill(cr);
    });
  }
  void TearDown() override {
    screen_.Close();
    EngineFixture::TearDown();
  }

  // Frames of uploads until nothing asked for is left with the worker.
  static bool UploadAll(SpriteTextures& sprites) {
    for (int i = 0; i < 20000 && sprites.prefetching() > 0; ++i) {
      sprites.UploadPrepared(kBudget);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return sprites.prefetching() == 0;
  }

  // The texture copied onto a cleared screen, read back.
  std::vector<uint32_t> Pixels(SDL_Texture* texture) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
    std::vector<uint32_t> pixels(kSide * kSide);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kSide * 4);
    return pixels;
  }

  // The worker is drawing the gated raster: what is asked now waits behind it.
  void AwaitGate() { ASSERT_EQ(started_.wait_for(std::chrono::seconds(60)), std::future_status::ready); }

  std::promise<void> entered_;
  std::future<void> started_ = entered_.get_future();
  std::promise<void> release_;
  std::shared_future<void> gate_ = release_.get_future().share();
  e2e::OffscreenWindow screen_;
  SDL_Renderer* renderer_ = nullptr;
  art::ArtLibrary art_;
};

TEST_F(SpritePrefetchTest, ARasterDrawnAheadIsTheTextureDrawingItAtOnceGives) {
  SpriteTextures ahead(renderer_, art_, kBudget, 64), atOnce(renderer_, art_, kBudget, 64);
  // A card back, a flipped cat face (a family) and a frame.
  const struct {
    const char* name;
    bool flipX;
  } sprites[] = {{"card_back_02", false}, {"cat_face_1", true}, {"ui_panel", false}};
  for (const auto& s : sprites) ahead.Prefetch(s.name, kSide, kSide, s.flipX);
  EXPECT_EQ(ahead.prefetching(), 3u);
  ahead.Prefetch("card_back_02", kSide, kSide, false);
  EXPECT_EQ(ahead.prefetching(), 3u) << "asked for once";
  ASSERT_TRUE(UploadAll(ahead));
  EXPECT_EQ(ahead.prefetched(), 3);
  for (const auto& s : sprites) {
    const SpriteTextures::Found drawn = ahead.Get(s.name, kSide, kSide, s.flipX, 1);
    const SpriteTextures::Found direct = atOnce.Get(s.name, kSide, kSide, s.flipX, 1);
    ASSERT_NE(drawn.texture, nullptr) << s.name;
    EXPECT_EQ(drawn.mirrored, direct.mirrored) << s.name;
    EXPECT_EQ(drawn.opaque, direct.opaque) << s.name;
    EXPECT_EQ(Pixels(drawn.texture), Pixels(direct.texture)) << s.name;
  }
  EXPECT_EQ(ahead.misses(), 0) << "every one was there when shown";
  ahead.Prefetch("card_back_02", kSide, kSide, false);
  EXPECT_EQ(ahead.prefetching(), 0u) << "a texture already made is not asked for again";
}

// A raster larger than a frame's share of uploads goes in a band of rows a
// frame and is kept only once whole, the same texture drawing it at once gives.
TEST_F(SpritePrefetchTest, ALargeRasterGoesInOverSeveralFrames) {
  SpriteTextures ahead(renderer_, art_, kBudget, 64), atOnce(renderer_, art_, kBudget, 64);
  ahead.Prefetch("card_back_02", kSide, kSide, false);
  std::this_thread::sleep_for(std::chrono::seconds(2));  // a 64-pixel raster is drawn long before
  constexpr size_t kShare = kSide * 4 * 16;              // sixteen rows a frame
  for (int band = 1; band < 4; ++band) {
    ahead.UploadPrepared(kShare);
    EXPECT_EQ(ahead.count(), 0u) << "kept after " << band << " of 4 bands";
    EXPECT_EQ(ahead.prefetching(), 1u);
  }
  ahead.UploadPrepared(kShare);
  EXPECT_EQ(ahead.count(), 1u);
  EXPECT_EQ(ahead.prefetching(), 0u);
  EXPECT_EQ(ahead.prefetched(), 1);
  const SpriteTextures::Found drawn = ahead.Get("card_back_02", kSide, kSide, false, 1);
  const SpriteTextures::Found direct = atOnce.Get("card_back_02", kSide, kSide, false, 1);
  ASSERT_NE(drawn.texture, nullptr);
  EXPECT_EQ(ahead.misses(), 0);
  EXPECT_EQ(Pixels(drawn.texture), Pixels(direct.texture));
}

// What waits for the worker is bounded in pixels too: screenfuls asked for
// while it is busy wait in a later frame instead of piling up in memory.
TEST_F(SpritePrefetchTest, TheWorkersQueueHoldsAFewScreenfulsAtMost) {
  SpriteTextures sprites(renderer_, art_, kBudget, 64);
  sprites.Prefetch("test_gated", kSide, kSide, false);
  for (int i = 0; i < 12; ++i) sprites.Prefetch("card_back_02", 1000 + i, 1000, false);  // 4 MB each
  EXPECT_EQ(sprites.prefetching(), 3u) << "the held one and two screenfuls";
  release_.set_value();
  ASSERT_TRUE(UploadAll(sprites));
  sprites.Prefetch("card_back_02", 1100, 1000, false);
  EXPECT_EQ(sprites.prefetching(), 1u) << "room again once they are in";
}

TEST_F(SpritePrefetchTest, ASpriteShownBeforeItsRasterIsInIsDrawnAtOnce) {
  SpriteTextures sprites(renderer_, art_, kBudget, 64);
  sprites.Prefetch("test_gated", kSide, kSide, false);
  const SpriteTextures::Found shown = sprites.Get("test_gated", kSide, kSide, false, 1);
  ASSERT_NE(shown.texture, nullptr) << "the frame did not wait for the worker";
  EXPECT_EQ(sprites.misses(), 1);
  sprites.UploadPrepared(kBudget);  // nothing finished yet
  EXPECT_EQ(sprites.prefetching(), 1u);

  release_.set_value();
  ASSERT_TRUE(UploadAll(sprites));
  EXPECT_EQ(sprites.prefetched(), 0) << "the late raster is dropped";
  EXPECT_EQ(sprites.count(), 1u);
  EXPECT_EQ(sprites.Get("test_gated", kSide, kSide, false, 2).texture, shown.texture);
}

TEST_F(SpritePrefetchTest, TheTexturesGoWhileTheWorkerIsBusyWithoutDrawingItsQueue) {
  auto sprites = std::make_unique<SpriteTextures>(renderer_, art_, kBudget, 64);
  sprites->Prefetch("test_gated", kSide, kSide, false);
  for (int i = 0; i < 20; ++i) sprites->Prefetch("card_back_03", kSide + i, kSide, false);
  // Let the worker go a moment after the textures start going.
  std::thread releaser([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release_.set_value();
  });
  const auto before = std::chrono::steady_clock::now();
  sprites.reset();
  releaser.join();
  // The raster under way ends; the twenty waiting behind it are never drawn (the sanitizers watch the rest).
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
}

// Two sprites of one name at new sizes in the same frames (two clouds, near
// sizes it has a texture of) each stand in, and once both sizes are asked
// for nothing is asked again however long the worker takes: neither's request
// takes the other's place.
TEST_F(SpritePrefetchTest, TwoSpritesOfANameStandInWithoutTakingTheOthersRequest) {
  SpriteTextures sprites(renderer_, art_, kBudget, 64);
  ASSERT_NE(sprites.Get("card_back_02", 200, 200, false, 1).texture, nullptr);  // nothing to stand in: drawn at once
  sprites.Prefetch("test_gated", kSide, kSide, false);
  AwaitGate();
  int asked = 0;
  for (uint64_t frame = 20; frame < 30; ++frame) {
    sprites.NewFrame();
    for (const int side : {216, 232}) {
      const SpriteTextures::Found shown = sprites.Get("card_back_02", side, side, false, frame);
      ASSERT_NE(shown.texture, nullptr);
      EXPECT_FALSE(shown.exact) << side << " in frame " << frame << " stands in";
    }
    if (frame == 21) asked = sprites.asks();  // both at rest from here on
  }
  EXPECT_EQ(sprites.asks(), asked) << "asked for again while the worker was busy";
  EXPECT_EQ(sprites.misses(), 1) << "neither size drawn on this thread";
  release_.set_value();
  ASSERT_TRUE(UploadAll(sprites));
  sprites.NewFrame();
  for (const int side : {216, 232}) EXPECT_TRUE(sprites.Get("card_back_02", side, side, false, 30).exact) << side;
  EXPECT_EQ(sprites.misses(), 1);
}

TEST_F(SpritePrefetchTest, TheSynchronousModeDrawsNothingAhead) {
  engine().settings().SetBool("workers.synchronous", true);
  SpriteTextures sprites(renderer_, art_, kBudget, 64);
  sprites.Prefetch("card_back_02", kSide, kSide, false);
  EXPECT_EQ(sprites.prefetching(), 0u);
  sprites.UploadPrepared(kBudget);
  EXPECT_EQ(sprites.count(), 0u);
  ASSERT_NE(sprites.Get("card_back_02", kSide, kSide, false, 1).texture, nullptr);
  EXPECT_EQ(sprites.misses(), 1);
}

}  // namespace
