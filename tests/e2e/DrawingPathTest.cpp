// The game in this process on the offscreen driver with the software
// renderer, at 540×960, in both languages: every screen drawn the cheap way
// (exact-size textures, plain copies, culling under a cover, the composed
// layer, frames skipped when nothing changed) looks like the same frame drawn
// plainly, command by command from scaled textures; and the very first frame
// is the intro, with nothing of the play screen over it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "OffscreenGame.h"
#include "Picture.h"
#include "TutorialMoves.h"
#include "app/App.h"
#include "app/GameCommands.h"
#include "backend/sdl/SdlRenderer.h"
#include "core/GameEnums.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "island/MapManager.h"
#include "island/WorldCamera.h"
#include "support/EngineFixture.h"
#include "table/UIGamePlay.h"
#include "ui/UIManager.h"

namespace {
namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;

using e2e::LoadPng;
using e2e::Picture;

struct Difference {
  double mean = 255;  // mean absolute difference per channel, 0..255
  double far = 1;     // share of pixels where a channel differs by more than 64
  bool sameSize = false;
};

Difference Compare(const Picture& a, const Picture& b) {
  Difference d;
  d.sameSize = a.width == b.width && a.height == b.height && !a.pixels.empty();
  if (!d.sameSize) return d;
  double sum = 0;
  size_t far = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    int worst = 0;
    for (int shift : {0, 8, 16}) {
      const int diff =
          std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) - static_cast<int>((b.pixels[i] >> shift) & 0xFF));
      sum += diff;
      worst = std::max(worst, diff);
    }
    far += worst > 64;
  }
  d.mean = sum / (3.0 * static_cast<double>(a.pixels.size()));
  d.far = static_cast<double>(far) / static_cast<double>(a.pixels.size());
  return d;
}

// Drawn plainly, a sprite is scaled down from a texture up to an eighth
// larger (a little softer: the felt's grain blurs) and labels within a few
// percent of their rendered size are scaled too: a thin seam of pixels
// differs and fine grain softens, the picture does not.
constexpr double kMeanTolerance = 3.0;
constexpr double kFarTolerance = 0.01;
// In the middle of a camera flight the island is a scaled copy of a layer
// composed a few frames before: a pixel off and a little softer along its edges.
constexpr double kFlightFarTolerance = 0.02;

class DrawingPathTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    app_ = e2e::StartOffscreenGame(fs::path(temp_.path()) / "data", GetParam(), 5, kFrame);
    ASSERT_NE(app_, nullptr);
    renderer_ = dynamic_cast<backend::sdl::SdlRenderer*>(app_->engine().renderer());
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    app_.reset();
    engine::Log::SetConsole(true);
  }

  engine::Engine& engine() { return app_->engine(); }
  EGameStep step() { return UIManager::instance().GamePlay->step; }

  // Plays a script to its end, drawing only the last few frames (getting
  // there drawn would cost the sanitizers minutes).
  void Play(const std::string& script) {
    ASSERT_TRUE(app_->script().LoadText(script, "drawing"));
    engine().SetRenderer(nullptr);
    for (int i = 0; i < 60 * 300 && !app_->script().finished(); ++i) app_->Frame(kFrame);
    engine().SetRenderer(renderer_);
    ASSERT_TRUE(app_->script().finished() && !app_->script().failed());
    for (int i = 0; i < 20; ++i) app_->Frame(kFrame);
  }

  // Draws frames until one used the layer with nothing left to stand in, to
  // prefetch or to replace (the worker may need a while on a loaded machine).
  void DrawUntilSettled() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const auto settled = [&] {
      return renderer_->layerCommands() > 0 && !renderer_->NeedsFrame() && renderer_->sprites().prefetching() == 0;
    };
    while (!settled() && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      app_->Frame(kFrame);
    }
  }

  // The frame as the game draws it once nothing in it stands in for a sprite
  // the raster worker is still drawing (on a loaded machine it may need a
  // while; unless `settle` is off, for a frame in the middle of a move), then
  // the same list drawn plainly.
  void ExpectSamePicture(const std::string& name, double farTolerance = kFarTolerance, bool settle = true) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (settle && renderer_->NeedsFrame() && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      app_->Frame(kFrame);
    }
    const std::string fast = (fs::path(temp_.path()) / (name + "_fast.png")).string();
    const std::string plain = (fs::path(temp_.path()) / (name + "_plain.png")).string();
    engine().RequestScreenshot(fast);
    app_->Frame(kFrame);
    layerCommands_ = renderer_->layerCommands();
    renderer_->SetPlainDrawing(true);
    renderer_->Render(engine().lastDrawList(), plain);
    renderer_->SetPlainDrawing(false);
    engine().RequestRedraw();
    const Picture a = LoadPng(fast), b = LoadPng(plain);
    const Difference d = Compare(a, b);
    ASSERT_TRUE(d.sameSize) << name << ": " << a.width << "x" << a.height << " against " << b.width << "x" << b.height;
    EXPECT_LT(d.mean, kMeanTolerance) << name << " (" << GetParam() << ")";
    EXPECT_LT(d.far, farTolerance) << name << " (" << GetParam() << ")";
    if (const char* keep = std::getenv("SI_KEEP_SHOTS"); keep && *keep) {
      std::printf("%s %s: mean difference %.3f, far pixels %.4f%%\n", GetParam(), name.c_str(), d.mean, d.far * 100);
      fs::create_directories(keep);
      fs::copy_file(fast, fs::path(keep) / (std::string(GetParam()) + "_" + name + "_fast.png"),
                    fs::copy_options::overwrite_existing);
      fs::copy_file(plain, fs::path(keep) / (std::string(GetParam()) + "_" + name + "_plain.png"),
                    fs::copy_options::overwrite_existing);
    }
    shots_.push_back(a);
  }

  testsupport::TempDir temp_;
  std::unique_ptr<app::App> app_;
  backend::sdl::SdlRenderer* renderer_ = nullptr;
  std::vector<Picture> shots_;
  size_t layerCommands_ = 0;  // of the last picture drawn the cheap way
};

TEST_P(DrawingPathTest, TheFirstFrameIsTheIntroWithNothingOverIt) {
  app_->Frame(kFrame);
  ASSERT_TRUE(engine().presentedLastFrame());
  const engine::DrawList& list = engine().lastDrawList();
  ASSERT_GT(renderer_->firstDrawn(), 0u) << "the intro's backdrop covers the screen, nothing under it is drawn";
  // The loading text waits for the language: none in the other one shows.
  const std::string otherLanguage = std::string(GetParam()) == "ko" ? "Loading..." : "불러오는 중...";
  for (size_t i = renderer_->firstDrawn(); i < list.commands.size(); ++i) {
    const std::string& name = *list.commands[i].name;
    EXPECT_FALSE(name.starts_with("menu_")) << name << " is drawn over the intro";
    EXPECT_NE(name, otherLanguage) << "the first frame speaks the wrong language";
  }
  EXPECT_EQ(renderer_->sprites().misses(), static_cast<int>(renderer_->sprites().count()))
      << "only what shows was drawn into textures";
  EXPECT_EQ(renderer_->sprites().standIns(), 0) << "the first frame shows every sprite at its own size";
  EXPECT_FALSE(renderer_->NeedsFrame());
}

TEST_P(DrawingPathTest, EveryScreenLooksTheSameDrawnEitherWay) {
  for (int i = 0; i < 10; ++i) app_->Frame(kFrame);
  ExpectSamePicture("intro");

  // The tutorial deal after its first two moves.
  std::vector<std::string> win;
  std::ifstream in(SI_SOURCE_DIR "/tests/e2e/scripts/win_tutorial.txt");
  for (std::string line; std::getline(in, line);) win.push_back(line + "\n");
  ASSERT_GT(win.size(), 10u);
  Play(std::string(e2e::kFirstScene) + e2e::kSkillScene + win[2] + win[3] + win[4] + win[5]);
  ASSERT_EQ(step(), EGameStep::Play);
  ExpectSamePicture("table");

  // A card held over the felt: the layer under it, the card over it.
  engine::Input& input = engine().input();
  const engine::InterfaceCamera& camera = engine().interfaceCamera();
  input.PushTouch(0, engine::TouchPhase::Began, camera.InterfaceToScreen({308, 150}));
  int64_t smallestArea = INT64_MAX;
  for (int i = 0; i < 10; ++i) {
    input.PushTouch(0, engine::TouchPhase::Moved, camera.InterfaceToScreen({300 - i * 30.f, 0}));
    app_->Frame(kFrame);
    const SDL_Rect drawn = renderer_->lastDrawnArea();
    smallestArea = std::min(smallestArea, int64_t{drawn.w} * drawn.h);
  }
  EXPECT_LT(smallestArea, 540 * 960 / 4) << "a frame of the drag draws only around the card";
  // A sprite the raster worker is still drawing shows a stand-in, and a layer holding one is composed
  // again: the card is held still until a frame used the layer with nothing left to stand in or to
  // prefetch (the next frame, the compared one, uses it too).
  DrawUntilSettled();
  ExpectSamePicture("drag");
  EXPECT_GT(renderer_->layerBuilds(), 0) << "the felt and the cards at rest were composed into a layer";
  EXPECT_GT(layerCommands_, 0u) << "the frame of a drag copies the layer";
  input.PushTouch(0, engine::TouchPhase::Ended, camera.InterfaceToScreen({-300, 0}));

  // The rest of the win up to the auto-complete question, then the clear
  // screen while its rows and effects play.
  ASSERT_EQ(win.back(), "tap-button Yes\n");
  std::string rest = "wait 1\n";
  for (size_t i = 6; i + 1 < win.size(); ++i) rest += win[i];
  Play(rest);
  ExpectSamePicture("question");
  Play(win.back());
  engine().SetRenderer(nullptr);
  for (int i = 0; i < 60 * 30 && step() != EGameStep::Clear; ++i) app_->Frame(kFrame);
  engine().SetRenderer(renderer_);
  ASSERT_EQ(step(), EGameStep::Clear);
  for (int i = 0; i < 60; ++i) app_->Frame(kFrame);
  ExpectSamePicture("clear");

  // The won hand's fish fill the develop gauge: the priest's building line is read first.
  Play("wait 8\ntap-button Subtitle\nwait 1\ntap-button okBtn\nwait 8\ntap-button extendBtn\nwait 3\n");
  ASSERT_EQ(step(), EGameStep::Hide);
  ExpectSamePicture("island");

  // The world camera flown to the altar and in, every frame drawn: what moves
  // with it is copied scaled from a layer, in the middle of the flight too;
  // at rest again the exact picture comes back.
  GameManager& game = GameManager::instance();
  ASSERT_TRUE(game.WorldCam && game.MapMgr);
  game.WorldCam->CameraAniMove(game.MapMgr->GetAltarPosition(), 2, 1);
  int scaledFrames = 0;
  for (int i = 0; i < 30; ++i) {
    app_->Frame(kFrame);
    scaledFrames += renderer_->scaledLayerCommands() > 0;
  }
  EXPECT_GT(scaledFrames, 0) << "the flight's frames copy the layer of what moves with the camera";
  ExpectSamePicture("flight", kFlightFarTolerance, false);
  for (int i = 0; i < 60 && game.WorldCam->isAni; ++i) app_->Frame(kFrame);
  ASSERT_FALSE(game.WorldCam->isAni);
  DrawUntilSettled();
  EXPECT_EQ(renderer_->scaledLayerCommands(), 0u) << "at rest the exact picture shows";
  ExpectSamePicture("flight_end");
  Play("key back\nwait 1\n");
  ExpectSamePicture("leave");

  // The comparison sees a different screen.
  ASSERT_GE(shots_.size(), 2u);
  const Difference other = Compare(shots_.front(), shots_[1]);
  EXPECT_GT(other.mean, 5 * kMeanTolerance) << "the intro against the table";
  EXPECT_GT(other.far, 5 * kFarTolerance) << "the intro against the table";
}

// A returning player's island at its last step: forty cats, the rocking ones
// from turned copies, under the day's gift and its translucent cover.
TEST_P(DrawingPathTest, TheFullIslandUnderADailyGiftLooksTheSameDrawnEitherWay) {
  app_.reset();
  app_ = e2e::StartReturningPlayer(fs::path(temp_.path()) / "data", GetParam(), 5, kFrame, 20);
  ASSERT_NE(app_, nullptr);
  renderer_ = dynamic_cast<backend::sdl::SdlRenderer*>(app_->engine().renderer());
  ASSERT_NE(renderer_, nullptr);
  for (int i = 0; i < 300; ++i) app_->Frame(kFrame);  // the intro's flight, drawn
  ASSERT_EQ(GameManager::instance().playerData.CurrentLandStep(), 20);
  EXPECT_GT(renderer_->turned().count(), 0u) << "rocking cats are drawn from turned copies";
  ExpectSamePicture("island_step20");
}

INSTANTIATE_TEST_SUITE_P(Languages, DrawingPathTest, ::testing::Values("en", "ko"));

}  // namespace
