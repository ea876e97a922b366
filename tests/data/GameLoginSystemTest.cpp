// Sign-in and the leaderboard bests: only a signed-in player's better scores
// are posted, and a best follows only a report the services accepted.

#include <gtest/gtest.h>

#include <filesystem>

#include "data/GameLoginSystem.h"
#include "data/PlayerData.h"
#include "engine/Settings.h"
#include "engine/platform/LocalGameServices.h"
#include "support/EngineFixture.h"

namespace {

using engine::platform::ServiceScreen;

// Results reach the tests by two routes: the player's LoginData, which the login system fills
// through the pointer it is given, and the list of screens it asked to open.
class GameLoginSystemTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    login = std::make_unique<GameLoginSystem>();
    login->SetPlayerData(&player);
    // The presenter only records each request, in order, so no screen has to exist. It captures
    // this, so the login system must not outlive the fixture.
    login->Services().SetScreenPresenter([this](ServiceScreen s) { screens.push_back(s); });
  }
  void TearDown() override {
    // The reverse of SetUp: the login system goes before the engine fixture under it is torn down.
    login.reset();
    EngineFixture::TearDown();
  }
  std::string Board(const char* setting) { return engine().settings().GetString(setting); }
  std::vector<engine::platform::LeaderboardEntry> Posted(const char* setting) {
    return login->Services().Scores(Board(setting));
  }
  void SignIn() {
    login->Init();
    // Sign-in is checked two steps after Init. A failed ASSERT here ends only this helper, and the
    // calling test runs on.
    Step(2);
    ASSERT_TRUE(login->Authenticated());
  }

  PlayerData player;
  std::unique_ptr<GameLoginSystem> login;
  std::vector<ServiceScreen> screens;
};

TEST_F(GameLoginSystemTest, SignedOutNothingIsPostedAndTheButtonsSignInInsteadOfOpeningAScreen) {
  // Must be set before Init, which then ends in Failure rather than Success.
  engine().settings().SetBool("gameServices.signedOutAtStart", true);
  login->Init();
  Step(2);
  EXPECT_FALSE(login->Authenticated());
  EXPECT_EQ(player.LoginData().login, ESocialLogin::Failure);
  // 500 would beat the stored best of 0, so only the signed-out state can hold this score back.
  login->LeaderboardScore(Board(GameLoginSystem::kTotalFishsBoardSetting), 500);
  Step(2);
  EXPECT_EQ(player.LoginData().TotalFishs, 0);
  EXPECT_TRUE(Posted(GameLoginSystem::kTotalFishsBoardSetting).empty());
  bool called = false;
  login->UnlockingAchievement("any", [&](bool) { called = true; });

  login->Btn_Game_Leaderboard();
  Step(2);
  EXPECT_TRUE(screens.empty()) << "the tap signed in and opened nothing";
  EXPECT_TRUE(login->Authenticated());
  EXPECT_EQ(player.LoginData().login, ESocialLogin::Success);
  EXPECT_FALSE(called) << "an achievement of a signed-out player is not reported";

  login->Btn_Game_Leaderboard();
  login->Btn_Game_Achievement();
  // No Step lies between the taps and this check: once signed in, each button presents its screen
  // before it returns.
  EXPECT_EQ(screens, (std::vector<ServiceScreen>{ServiceScreen::Leaderboards, ServiceScreen::Achievements}));
  EXPECT_TRUE(login->bNeedCheckLogOut);
  login->CheckLogOut();
  EXPECT_FALSE(login->bNeedCheckLogOut);
}

TEST_F(GameLoginSystemTest, OnlyABetterScoreIsPostedAndTheBestFollowsAcceptedReports) {
  SignIn();
  const std::string wins = Board(GameLoginSystem::kContinueWinsBoardSetting);
  const std::string fish = Board(GameLoginSystem::kTotalFishsBoardSetting);
  // With a best of 5, the score 3 is lower and 5 only equal, so neither is posted; 6 is the first
  // that beats it.
  player.LoginData().ContinueWins = 5;
  login->LeaderboardScore(wins, 3);
  login->LeaderboardScore(wins, 5);
  Step(2);
  EXPECT_TRUE(Posted(GameLoginSystem::kContinueWinsBoardSetting).empty()) << "not better than the best";
  login->LeaderboardScore(wins, 6);
  Step(2);
  EXPECT_EQ(player.LoginData().ContinueWins, 6);
  ASSERT_EQ(Posted(GameLoginSystem::kContinueWinsBoardSetting).size(), 1u);

  engine().settings().SetBool("gameServices.failScores", true);
  login->LeaderboardScore(fish, 900);
  Step(2);
  EXPECT_EQ(player.LoginData().TotalFishs, 0) << "a failed report leaves the best";
  engine().settings().SetBool("gameServices.failScores", false);
  // Compared with the best of 0, which the failed 900 did not raise.
  login->LeaderboardScore(fish, 950);
  Step(2);
  EXPECT_EQ(player.LoginData().TotalFishs, 950) << "the next higher score is posted again";

  login->LeaderboardScore("some_other_board", 10'000);
  Step(2);
  EXPECT_TRUE(login->Services().Scores("some_other_board").empty()) << "an unknown board is not posted to";

  // Either callback sets called, but only the second one can turn answer to false, so answer
  // starts as true.
  bool answer = true, called = false;
  login->UnlockingAchievement("", [&](bool) { called = true; });
  login->UnlockingAchievement("first_win", [&](bool ok) { called = true, answer = ok; });
  Step(2);
  EXPECT_TRUE(called);
  EXPECT_FALSE(answer) << "the game defines no achievements";
  EXPECT_TRUE(login->achievementData.empty());
}

}  // namespace
