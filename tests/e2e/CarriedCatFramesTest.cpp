// The game in this process on the offscreen driver with the software
// renderer: a returning player's island at its last step, a cat picked up and
// carried round over it. Once the first round is drawn and the raster worker
// has caught up, the frames of the carry ask the worker for nothing more and
// draw no sprite from a texture of another size (the other cats' new poses
// are small: drawn at once).

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <thread>

#include "OffscreenGame.h"
#include "app/App.h"
#include "backend/sdl/SdlRenderer.h"
#include "characters/CharacterManager.h"
#include "characters/NormalCat.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "island/InputManager.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "support/EngineFixture.h"

namespace {
namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;
constexpr int kRound = 126;  // frames of one round of the carry

class CarriedCatFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    app_ = e2e::StartReturningPlayer(fs::path(temp_.path()) / "data", "en", 5, kFrame, 20);
    ASSERT_NE(app_, nullptr);
    // The wall clock stands still at a minute that is no portal slot or heart half hour: only the carry
    // and the island's own life happen, whatever the time of day the test runs.
    auto clock = std::make_unique<engine::ManualLocalClock>();
    clock->Set(engine::LocalDateTime{.year = 2026, .month = 6, .day = 10, .hour = 10, .minute = 7});
    app_->engine().SetLocalClock(std::move(clock));
    renderer_ = dynamic_cast<backend::sdl::SdlRenderer*>(app_->engine().renderer());
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    app_.reset();
    engine::Log::SetConsole(true);
  }
  // A cat standing in the middle of the screen, and the point of the screen on its figure.
  NormalCat* CatInTheMiddle(engine::Vec2& grab) {
    engine::Engine& e = app_->engine();
    for (NormalCat* cat : GameManager::instance().CharMgr->normalPool) {
      if (!cat->Active() || cat->state != EState::Normal) continue;
      grab = e.worldCamera().WorldToScreen(cat->position().xy() + engine::Vec2{0, Cat::kFigureSize * 0.3f});
      if (grab.x > 150 && grab.x < 390 && grab.y > 250 && grab.y < 710) return cat;
    }
    return nullptr;
  }

  testsupport::TempDir temp_;
  std::unique_ptr<app::App> app_;
  backend::sdl::SdlRenderer* renderer_ = nullptr;
};

TEST_F(CarriedCatFramesTest, AfterTheFirstRoundTheCarryAsksForNothingAndNothingStandsIn) {
  for (int i = 0; i < 300; ++i) app_->Frame(kFrame);  // the intro's flight, drawn
  PopUpManager& popUps = *UIManager::instance().PopUpMgr;
  popUps.ClearAllPopup();  // the day's gift over the island
  for (int i = 0; i < 30; ++i) app_->Frame(kFrame);
  engine::Vec2 grab{};
  NormalCat* cat = CatInTheMiddle(grab);
  ASSERT_NE(cat, nullptr) << "no cat in the middle of the screen";
  engine::Input& input = app_->engine().input();
  input.PushTouch(0, engine::TouchPhase::Began, grab);
  for (int i = 0; i < 12; ++i) app_->Frame(kFrame);  // past the pick-up delay
  int step = 0;
  const auto carry = [&] {
    const float a = static_cast<float>(step++) * 0.05f;
    input.PushTouch(0, engine::TouchPhase::Moved, grab + engine::Vec2{std::cos(a) - 1, std::sin(a)} * 80.0f);
    app_->Frame(kFrame);
  };
  carry();
  ASSERT_EQ(GameManager::instance().InputMgr->touchCat, cat) << "the cat was not picked up";

  for (int i = 0; i < kRound; ++i) carry();
  // The worker may lag on a loaded machine: the carry goes on until it has caught up.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while ((renderer_->NeedsFrame() || renderer_->sprites().prefetching() > 0) &&
         std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    carry();
  }
  ASSERT_FALSE(renderer_->NeedsFrame()) << "the worker never caught up";
  const int asks = renderer_->sprites().asks(), standIns = renderer_->sprites().standIns();
  for (int i = 0; i < kRound; ++i) {
    carry();
    ASSERT_TRUE(app_->engine().presentedLastFrame()) << "a carried cat is drawn every frame";
  }
  EXPECT_EQ(GameManager::instance().InputMgr->touchCat, cat) << "the cat fell from the finger";
  EXPECT_EQ(renderer_->sprites().asks(), asks) << "rasters asked of the worker in the second round";
  EXPECT_EQ(renderer_->sprites().standIns(), standIns) << "sprites stood in during the second round";
  EXPECT_GT(renderer_->layerCommands(), 0u) << "the island under the cat comes from the layer";
  input.PushTouch(0, engine::TouchPhase::Ended, grab);
  app_->Frame(kFrame);
}

}  // namespace
