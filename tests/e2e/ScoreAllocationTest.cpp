// A won hand's pay-out posts the fish total and the winning streak to their
// boards: once the services are signed in, a report allocates nothing, neither
// on the frame nor on the writer thread that merges it into the scores file.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AllocationCounter.h"
#include "data/GameLoginSystem.h"
#include "data/PlayerData.h"
#include "engine/Settings.h"
#include "engine/platform/LocalGameServices.h"
#include "support/EngineFixture.h"

namespace {

class ScoreAllocationTest : public testsupport::EngineFixture {};

TEST_F(ScoreAllocationTest, AScoreReportAllocatesNothingOnceSignedIn) {
  logs.Stop();  // the game's log writes into kept room; the test's copy of each line would count
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "writer thread" : "frame's thread");
    engine().settings().SetBool("workers.synchronous", !background);
    PlayerData player;
    GameLoginSystem login;
    login.SetPlayerData(&player);
    login.Init();
    Step(2);
    ASSERT_TRUE(login.Authenticated());
    const std::string fish(engine().settings().GetStringView(GameLoginSystem::kTotalFishsBoardSetting));
    const std::string wins(engine().settings().GetStringView(GameLoginSystem::kContinueWinsBoardSetting));
    ASSERT_GT(fish.size(), 15u) << "an id past the short-string room, as the game's are";
    // Waits, by the clock, until both bests follow the posted scores.
    auto post = [&](int64_t score) {
      login.LeaderboardScore(fish, score * 100);
      login.LeaderboardScore(wins, score);
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while ((player.LoginData().TotalFishs != score * 100 || player.LoginData().ContinueWins != score) &&
             std::chrono::steady_clock::now() < giveUp) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    };
    post(1);  // the first write lays the file out
    const int64_t before = heap::Allocations();
    for (int64_t score = 2; score <= 12; ++score) post(score);
    EXPECT_EQ(heap::Allocations() - before, 0) << "allocations in 11 pairs of reports and their answers";
    EXPECT_EQ(player.LoginData().TotalFishs, 1200);
    EXPECT_EQ(player.LoginData().ContinueWins, 12);
    EXPECT_EQ(login.Services().Scores(fish).size(), engine::platform::LocalGameServices::kBoardSize);
  }
}

}  // namespace
