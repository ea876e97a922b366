// The day's gift and the priest's tutorial: a gift that falls due during a
// scene waits until the scene's lines have been read, then opens once.

#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "engine/Engine.h"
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
  // starts again with the game, on a day whose gift is still to come.
  PlayerData& player = game().playerData;
  player.LoadPlayerData();
  player.SetTutorialStep(6);
  player.SavePlayerData();
  engine().prefs().Flush();
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  const int64_t revert = player.GetCurrency(ECurrency::Skill_Revert);
  ASSERT_TRUE(game().TutorialMgr->InScene());
  EXPECT_EQ(OpenGifts(), 0) << "not over the scene";
  EXPECT_TRUE(popUps().IsGiftHeld());

  // The scene: a hand on the table, then the table slid away, then the lines.
  ASSERT_TRUE(RunScript("tap-button Btn_Start\nwait 4\ntap-button extendBtn\n"));
  ASSERT_TRUE(StepUntilSubtitle());
  EXPECT_EQ(OpenGifts(), 0) << "not over the priest's lines";
  ASSERT_TRUE(ReadSubtitles());
  StepSeconds(1);
  EXPECT_EQ(player.TutorialStep(), 7);
  EXPECT_FALSE(subtitle().IsShown());
  EXPECT_EQ(OpenGifts(), 1) << "the gift, once, after the lines";
  EXPECT_FALSE(popUps().IsGiftHeld());
  EXPECT_EQ(player.GetCurrency(ECurrency::Skill_Revert), revert) << "granted once, at the start";

  // A pause and resume on the same day asks again: nothing more comes.
  engine().NotifyPause(true);
  engine().NotifyPause(false);
  StepSeconds(1);
  EXPECT_EQ(OpenGifts(), 1);
}

}  // namespace
