// The cloud and ranking screens drawn by the real SDL backend on the offscreen
// driver, in English and Korean: the options with the loading veil, the boxes
// of a save, a load and a newer cloud copy, the sign-in notice, the rankings
// and the achievement screen. The pictures land in <build>/cloud_screens (or
// $SI_CLOUD_SCREENSHOTS) for people to look at; the test checks each was
// written and that the veil dims the options.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "OptionsGame.h"
#include "backend/sdl/SdlPlatform.h"
#include "data/DataString.h"
#include "data/GameLoginSystem.h"
#include "engine/Settings.h"
#include "engine/platform/LocalGameServices.h"
#include "engine/platform/LocalSavedGames.h"
#include "support/Screenshots.h"
#include "ui/LanguageTables.h"
#include "ui/PopUpMainOption.h"

namespace {

namespace fs = std::filesystem;

class CloudScreenshotTest : public optionstest::OptionsGame {
 protected:
  void SetUp() override {
    testsupport::UseOffscreenVideo();
    OptionsGame::SetUp();
    clock().Set(engine::LocalDateTime{2026, 12, 24, 15, 42, 10});
    backend::sdl::PlatformOptions options;
    options.width = 540;
    options.height = 960;
    ASSERT_TRUE(platform_.Start(engine(), options));
    const char* dir = std::getenv("SI_CLOUD_SCREENSHOTS");
    folder_ = dir && *dir ? fs::path(dir) : fs::path(SI_BINARY_DIR) / "cloud_screens";
    fs::create_directories(folder_);
  }
  void TearDown() override {
    platform_.Stop(engine());
    OptionsGame::TearDown();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      platform_.PumpEvents(engine());
      Step();
    }
  }
  fs::path Shot(const std::string& name) {
    Frames(20);
    const fs::path file = folder_ / (name + "_" + lang_ + ".png");
    engine().RequestScreenshot(file.string());
    Frames(2);
    EXPECT_TRUE(fs::exists(file)) << file;
    return file;
  }
  // The mean brightness of a band across the middle of the screen.
  double MiddleBrightness(const fs::path& file) { return testsupport::MeanBrightness(file.string(), 40, 60); }
  void ClearPopUps() {
    popUps().ClearAllPopup();
    Frames(2);
  }
  void PutNewerCopyInCloud() {
    engine::platform::LocalSavedGames games((fs::path(dataDir()) / "cloud").string());
    std::string error;
    ASSERT_TRUE(games.Prepare(error));
    const int64_t later = clock().NowTicks() + engine::ticks::kPerDay;
    ASSERT_TRUE(games.Commit("Userdata", "{}", {later, "another machine"}, error));
  }

  backend::sdl::SdlPlatform platform_;
  fs::path folder_;
  std::string lang_;
};

TEST_F(CloudScreenshotTest, TheCloudAndRankingScreensInBothLanguages) {
  BootReturningPlayer();
  GameLoginSystem& login = *game().LoginSystem;
  const std::string fish = engine().settings().GetString(GameLoginSystem::kTotalFishsBoardSetting);
  const std::string wins = engine().settings().GetString(GameLoginSystem::kContinueWinsBoardSetting);
  for (auto [day, score] : {std::pair{18, 1250}, {20, 3400}, {23, 8125}}) {
    clock().Set(engine::LocalDateTime{2026, 12, day, 20, 0, 0});
    login.LeaderboardScore(fish, score);
    Step(3);
    login.LeaderboardScore(wins, day - 15);
    Step(3);
  }
  clock().Set(engine::LocalDateTime{2026, 12, 24, 15, 42, 10});

  for (const char* lang : {"en", "ko"}) {
    lang_ = lang;
    player().SetLanguage(lang_ == "ko" ? ELanguage::Korea : ELanguage::English);
    game().CheckLocalization();
    TapButton("Option");
    auto* options = Open<PopUpMainOption>(EPopUp::Option_main);
    ASSERT_NE(options, nullptr);
    const fs::path plain = Shot("options");
    options->Loading->SetActive(true);
    const fs::path veiled = Shot("options_loading");
    options->Loading->SetActive(false);
    EXPECT_GT(MiddleBrightness(veiled), MiddleBrightness(plain) + 20) << "the pale veil lies over the options";

    fs::remove(fs::path(dataDir()) / "cloud" / "Userdata.savedgame");
    TapButton("Save");
    StepSeconds(0.3);
    Shot("cloud_save_complete");
    TapButton("Yes");
    TapButton("Load");
    StepSeconds(0.3);
    Shot("cloud_load_question");
    TapButton("No");
    PutNewerCopyInCloud();
    TapButton("Save");
    StepSeconds(0.3);
    Shot("cloud_newer_question");
    TapButton("No");
    ClearPopUps();

    TapButton("Option");
    TapButton("Ranking");
    ASSERT_TRUE(popUps().IsOpen(EPopUp::Leaderboard));
    Shot("leaderboard");
    TapButton("Leaderboard_Achievements");
    ASSERT_TRUE(popUps().IsOpen(EPopUp::Achievement));
    Shot("achievements");
    ClearPopUps();

    // Signed out: the notice the cloud buttons show.
    engine().settings().SetBool("gameServices.failSignIn", true);
    login.Login();
    Step(3);
    TapButton("Option");
    TapButton("Save");
    Shot("cloud_sign_in");
    engine().settings().SetBool("gameServices.failSignIn", false);
    login.Login();
    ClearPopUps();
    Step(3);
    ASSERT_TRUE(login.Authenticated());
  }
}

}  // namespace
