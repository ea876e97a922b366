// Every tutorial scene drawn by the real SDL backend (offscreen), in English
// and Korean: a new player plays the whole tutorial with the script player's
// touches and a picture is kept at each scene. SI_TUTORIAL_SCREENSHOTS names
// the folder (default: tutorial_screens in the build folder).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "OffscreenGame.h"
#include "Picture.h"
#include "TutorialMoves.h"
#include "app/App.h"
#include "app/GameCommands.h"
#include "backend/sdl/SdlRenderer.h"
#include "characters/NormalCat.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "support/EngineFixture.h"
#include "table/UIGamePlay.h"
#include "ui/TutorialManager.h"
#include "ui/TutorialPointer.h"
#include "ui/UIManager.h"
#include "ui/UISubtitle.h"

namespace {
namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;

class TutorialScreenshotTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    const char* env = std::getenv("SI_TUTORIAL_SCREENSHOTS");
    shots_ = env && *env ? fs::path(env) : fs::path(SI_BINARY_DIR) / "tutorial_screens";
    fs::create_directories(shots_);
    app_ = e2e::StartOffscreenGame(fs::path(temp_.path()) / "data", GetParam(), 5, kFrame);
    ASSERT_NE(app_, nullptr);
    renderer_ = app_->engine().renderer();
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    app_.reset();
    engine::Log::SetConsole(true);
  }
  engine::Engine& engine() { return app_->engine(); }
  UISubtitle& subtitle() { return *UIManager::instance().Subtitle; }

  // Frames without drawing (drawn, the sanitizers would take minutes).
  void Play(const std::string& script) {
    ASSERT_TRUE(app_->script().LoadText(script, "tutorial"));
    engine().SetRenderer(nullptr);
    for (int i = 0; i < 60 * 300 && !app_->script().finished(); ++i) app_->Frame(kFrame);
    engine().SetRenderer(renderer_);
    ASSERT_TRUE(app_->script().finished() && !app_->script().failed()) << script;
  }
  // Until the priest's next line has been printed to its end.
  void PlayUntilLine(double maxSeconds = 90) {
    engine().SetRenderer(nullptr);
    for (int i = 0; i < maxSeconds * 60 && !(subtitle().IsShown() && subtitle().IsLineComplete()); ++i)
      app_->Frame(kFrame);
    engine().SetRenderer(renderer_);
    ASSERT_TRUE(subtitle().IsShown() && subtitle().IsLineComplete());
  }
  // Draws a few frames and keeps the last as NAME_LANG.png; with the box up, its frame is cream.
  void Shot(const std::string& name, bool box) {
    for (int i = 0; i < 3; ++i) app_->Frame(kFrame);
    const fs::path file = shots_ / (name + "_" + GetParam() + ".png");
    engine().RequestScreenshot(file.string());
    engine().RequestRedraw();
    app_->Frame(kFrame);
    const e2e::Picture picture = e2e::LoadPng(file.string());
    ASSERT_EQ(picture.width, 540) << name;
    ASSERT_EQ(picture.height, 960) << name;
    // The box's frame right of its text: cream when the box is up.
    const uint32_t p = picture.At(478, 790);
    const bool cream = ((p >> 16) & 0xFF) > 230 && ((p >> 8) & 0xFF) > 220 && (p & 0xFF) > 190;
    EXPECT_EQ(cream, box) << name << ": " << std::hex << p;
  }
  std::string TapThrough(int lines) {
    std::string s;
    for (int i = 0; i < lines; ++i) s += "tap-button Subtitle\nwait 1.4\n";
    return s;
  }

  testsupport::TempDir temp_;
  std::unique_ptr<app::App> app_;
  engine::RenderBackend* renderer_ = nullptr;
  fs::path shots_;
};

TEST_P(TutorialScreenshotTest, EveryScene) {
  // The first scene: the kitten in the sea, the hand that shows the drag, the priest's thanks.
  Play("wait 5\n");
  PlayUntilLine();
  Shot("tutorial_1_rescue", true);
  Play("tap-button Subtitle\nwait 1.2\n");
  Shot("tutorial_1_drag_hand", false);
  Play("drag-cat tutorial 0 -2.6\n");
  PlayUntilLine();
  Shot("tutorial_1_thanks", true);
  Play(TapThrough(2));
  Shot("tutorial_1_happy", true);
  Play(TapThrough(3) + "wait 0.5\n");
  Shot("tutorial_1_priest_and_guide", false);
  // The skill scene on the tutorial hand.
  Play("tap-button BtnClose\nwait 4\n");
  PlayUntilLine();
  Play(TapThrough(1));
  Shot("tutorial_2_skill_icon", true);
  Play(TapThrough(5));
  // The win fills the develop gauge: the building scene over the clear screen, then the hand.
  std::string win;
  std::istringstream moves(e2e::kTutorialMoves);
  for (std::string line; std::getline(moves, line);) win += line + "\nwait 0.4\n";
  Play(win + "wait 1\ntap-button Yes\n");
  PlayUntilLine();
  Shot("tutorial_3_building", true);
  Play("tap-button Subtitle\nwait 8\ntap-button okBtn\nwait 6\ntap-button extendBtn\nwait 3\n");
  Shot("tutorial_3_develop_hand", false);
  // The press: the priest casts (the island moved so that he is in view), the camera flies to
  // the new land, the step's lines.
  Play("pan -0.8 -1.2\nwait 0.5\ntap-button developObj\n");
  Shot("develop_priest_casting", false);
  PlayUntilLine();
  Shot("develop_step_1_lines", true);
  // The portal scene once the balloon has come, the cat scene with its first newcomer.
  Play(TapThrough(2));
  PlayUntilLine();
  Shot("tutorial_4_portal", true);
  Play(TapThrough(2));
  PlayUntilLine();
  Shot("tutorial_4_cat", true);
  Play("tap-button Subtitle\nwait 1.2\n");
  Shot("tutorial_4_heart_hand", false);
  TutorialManager& tutorial = *GameManager::instance().TutorialMgr;
  ASSERT_TRUE(tutorial.pointer);
  auto* cat = dynamic_cast<NormalCat*>(tutorial.pointer->parent());
  ASSERT_TRUE(cat);
  Play("tap-cat " + std::to_string(cat->GetID()) + "\n");
  PlayUntilLine();
  Shot("tutorial_4_heart_taken", true);
  // The menu scene: the hand on the extend button, then the last lines over the island.
  Play(TapThrough(2) + "tap-button extendBtn\nwait 3\n");
  Shot("tutorial_5_extend_hand", false);
  Play("tap-button extendBtn\n");
  PlayUntilLine();
  Shot("tutorial_5_last_lines", true);
  Play(TapThrough(3));
  EXPECT_EQ(GameManager::instance().playerData.TutorialStep(), 7);
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialScreenshotTest, ::testing::Values("en", "ko"));

}  // namespace
