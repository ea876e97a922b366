// The whole frame of the title scene in this process (engine, scene, SDL
// platform on the offscreen driver): once warm, a frame allocates nothing.

#include <gtest/gtest.h>

#include <cstdlib>

#include "AllocationCounter.h"
#include "app/ScriptPlayer.h"
#include "backend/sdl/SdlPlatform.h"
#include "game/TitleScene.h"
#include "support/EngineFixture.h"

namespace {

// Runs the title scene on an SDL platform that needs no window, sound device or graphics driver.
// The driver variables are set before the platform starts, because SDL picks its drivers when it
// initialises. The tear-down runs in reverse: the platform is stopped while the fixture's engine
// still exists. Both tests drive the engine frame by frame, with the script ticked before each
// step.
class TitleFrameTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    heap::CountSdlAllocations();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    EngineFixture::SetUp();
    ASSERT_TRUE(platform_.Start(engine(), {}));
    game::BuildTitleScene(engine());
  }
  void TearDown() override {
    platform_.Stop(engine());
    EngineFixture::TearDown();
  }
  backend::sdl::SdlPlatform platform_;
};

TEST_F(TitleFrameTest, WarmFramesAllocateNothing) {
  app::ScriptPlayer script;
  // The wait outlasts the 150 frames below, so the script is still running while allocations are
  // counted.
  ASSERT_TRUE(script.LoadText("wait 100\n", "idle"));
  for (int i = 0; i < 30; ++i) {
    platform_.PumpEvents(engine());
    script.Tick(engine());
    Step();
  }
  // The counter is a running total, so only the difference across the measured frames matters.
  const int64_t before = heap::Allocations();
  for (int i = 0; i < 120; ++i) {
    platform_.PumpEvents(engine());
    script.Tick(engine());
    Step();
  }
  EXPECT_EQ(heap::Allocations() - before, 0) << "allocations in 120 frames of the title (tweens running)";
  EXPECT_GE(engine().lastDrawList().commands.size(), 9u) << "sea, sun, island, cat, panel, button and three labels";
}

TEST_F(TitleFrameTest, TapsReachTheSceneAndBackQuits) {
  auto* title = engine().FindObjectOfType<game::TitleScene>();
  ASSERT_NE(title, nullptr);
  app::ScriptPlayer script;
  ASSERT_TRUE(script.LoadText("tap 0 -100\ntap 200 200\nkey back\n", "taps"));
  for (int i = 0; i < 6; ++i) {
    script.Tick(engine());
    Step();
  }
  EXPECT_EQ(title->tapCount(), 2);
  EXPECT_TRUE(engine().quitRequested());
}

}  // namespace
