// The reload after a cloud load, step by step: what was running and open before
// is gone, the table shows the stored hand, and a record the store cannot read
// leaves the one in memory as it was. The idle screen saver is here too: it
// runs again after a reload and only ever moves the camera for an idle player.

#include <gtest/gtest.h>

#include "data/LocalDataManager.h"
#include "game/GameManager.h"
#include "support/TestGame.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {

class ReloadSequenceTest : public testsupport::TestGame {
 protected:
  // A returning player with 40 fish, booted onto the island.
  bool BootReturningPlayer() {
    PlayerData& p = game().playerData;
    p.LoadPlayerData();
    p.SetTutorialStep(6);
    p.AddCurrency(ECurrency::Fish, 40);
    p.SavePlayerData();
    engine().prefs().Flush();
    Boot();
    if (!StepUntilLoaded()) return false;
    popUps().ClearAllPopup();  // the day's gift, closed by the player
    return true;
  }
  PopUpManager& popUps() { return *UIManager::instance().PopUpMgr; }
  void Reload() {
    game().ReloadSystem();
    ASSERT_TRUE(StepUntilLoaded());
    Step(5);  // the reload's own last frame
  }
};

TEST_F(ReloadSequenceTest, AReloadEndsWhatRanBeforeAndClosesTheOpenPopUps) {
  ASSERT_TRUE(BootReturningPlayer());
  popUps().OpenPopUp(EPopUp::Option_main);
  Step(30);
  ASSERT_TRUE(popUps().IsOpen(EPopUp::Option_main));
  const int routinesBefore = game().runningRoutineCount();
  ASSERT_GT(routinesBefore, 0) << "the screen saver runs";

  Reload();
  EXPECT_FALSE(popUps().IsOpen(EPopUp::Option_main));
  EXPECT_EQ(popUps().GetPopUpActiveCount(), 0);
  EXPECT_EQ(game().runningRoutineCount(), routinesBefore) << "one screen saver, not the old one beside the new";
  // Once more: the count stays, so nothing piles up reload after reload.
  Reload();
  EXPECT_EQ(game().runningRoutineCount(), routinesBefore);
}

TEST_F(ReloadSequenceTest, TheTableShowsTheStoredHandAfterAReload) {
  ASSERT_TRUE(BootReturningPlayer());
  play().OnBtnEvent_StartPlay();
  StepSeconds(4);
  ASSERT_EQ(play().step, EGameStep::Play);
  game().PauseSave();
  const int64_t shown = game().CardMgr->GetCardPoint();
  // The cloud's hand: the same cards with other points.
  PlayerData stored;
  stored.LoadPlayerData();
  ASSERT_TRUE(stored.GetPlayCardData().IsValid()) << "the hand in play is in the store";
  stored.GetPlayCardData().point = shown + 77;
  stored.SavePlayerData();

  Reload();
  EXPECT_EQ(game().CardMgr->GetCardPoint(), shown + 77);
}

TEST_F(ReloadSequenceTest, AnUnreadableRecordKeepsTheOneInMemoryOnAReload) {
  ASSERT_TRUE(BootReturningPlayer());
  ASSERT_EQ(game().playerData.GetCurrency(ECurrency::Fish), 40);
  // The cloud's records: more hearts, and currencies the store cannot read.
  PlayerData stored;
  stored.LoadPlayerData();
  stored.SetWins(stored.Wins() + 5);
  stored.SavePlayerData();
  LocalDataManager::instance().SaveData_Set(LocalDataManager::Key::Currency, "not a record");
  const int32_t wins = stored.Wins();

  Reload();
  EXPECT_EQ(game().playerData.GetCurrency(ECurrency::Fish), 40) << "the currencies in memory stay";
  EXPECT_EQ(game().playerData.Wins(), wins) << "the readable records are read";
  EXPECT_TRUE(logs.Contains("SaveData_Get<"));
}

TEST_F(ReloadSequenceTest, ATouchEveryFewSecondsKeepsTheScreenSaverIdle) {
  ASSERT_TRUE(BootReturningPlayer());
  // A touch on the open sea at the top of the screen, every 5 s for 70 s: the checks at
  // 60 s find the player active and leave the time of the last touch.
  const engine::Vec2 sea = engine().interfaceCamera().InterfaceToScreen({0, 560});
  double lastTouch = 0;
  for (int i = 0; i < 14; ++i) {
    engine().input().PushTouch(0, engine::TouchPhase::Began, sea);
    Step();
    engine().input().PushTouch(0, engine::TouchPhase::Ended, sea);
    Step();
    lastTouch = engine().time().realtimeSinceStartup();
    EXPECT_NEAR(game().screenSaverTime, lastTouch, 0.1) << "touch " << i;
    StepSeconds(5);
    EXPECT_LT(game().screenSaverTime, lastTouch + 0.1) << "an active player, checked after touch " << i;
  }
  // Left alone, the next check takes over.
  StepSeconds(61);
  EXPECT_GT(game().screenSaverTime, lastTouch + 30);
}

}  // namespace
