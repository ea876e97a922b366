// The day's gift and the priest's tutorial: a gift that falls due during a
// scene waits until the scene's lines have been read, then opens once.

#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "game/GameManager.h"
#include "support/TestGame.h"
#include "table/UIGamePlay.h"
#include "ui/PopUp.h"
#include "ui/PopUpManager.h"
#include "ui/TutorialManager.h"
#include "ui/UIManager.h"
#include "ui/UISubtitle.h"

namespace {

class DailyGiftTest : public testsupport::TestGame {
 protected:
  PopUpManager& popUps() { return *UIManager::instance().PopUpMgr; }
  int OpenGifts() {
    int n = 0;
    for (const PopUp* p : popUps().pool) n += p->Active() && p->Is(EPopUp::DailyReward);
    return n;
  }
};

TEST_F(DailyGiftTest, AGiftDueDuringATutorialSceneOpensAfterItsLines) {
  // A player who left between the heart scene and the menu scene: the menu scene
  // starts again with the game and waits for a hand to be in play.
  clock().Set({2026, 12, 24, 20, 0, 0});
  PlayerData& player = game().playerData;
  player.LoadPlayerData();
  player.SetTutorialStep(6);
  player.SavePlayerData();
  engine().prefs().Flush();
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  StepSeconds(0.5);
  EXPECT_EQ(OpenGifts(), 1) << "the day's gift on the main screen: nothing of the scene is shown yet";
  ASSERT_TRUE(RunScript("tap-button Daily_Close\nwait 0.5\ntap-button Btn_Start\nwait 4\n"));
  ASSERT_TRUE(game().TutorialMgr->InScene()) << "the hand points at the extend button";

  // Midnight passes during the scene; the window comes back to the front.
  clock().Set({2026, 12, 25, 0, 1, 0});
  const int64_t revert = player.GetCurrency(ECurrency::Skill_Revert);
  engine().NotifyPause(true);
  engine().NotifyPause(false);
  StepSeconds(0.5);
  EXPECT_EQ(player.GetCurrency(ECurrency::Skill_Revert), revert + 1) << "the new day's gift is granted";
  EXPECT_EQ(OpenGifts(), 0) << "but not shown over the scene";
  EXPECT_TRUE(popUps().IsGiftHeld());

  // The rest of the scene: the table slid away, the priest's lines.
  ASSERT_TRUE(RunScript("tap-button extendBtn\n"));
  ASSERT_TRUE(StepUntilSubtitle());
  EXPECT_EQ(OpenGifts(), 0) << "not over the priest's lines";
  ASSERT_TRUE(ReadSubtitles());
  StepSeconds(1);
  EXPECT_EQ(player.TutorialStep(), 7);
  EXPECT_FALSE(subtitle().IsShown());
  EXPECT_EQ(OpenGifts(), 1) << "the gift, once, after the lines";
  EXPECT_FALSE(popUps().IsGiftHeld());
  EXPECT_EQ(player.GetCurrency(ECurrency::Skill_Revert), revert + 1) << "granted once";

  // A pause and resume on the same day asks again: nothing more comes.
  engine().NotifyPause(true);
  engine().NotifyPause(false);
  StepSeconds(1);
  EXPECT_EQ(OpenGifts(), 1);
}

}  // namespace
