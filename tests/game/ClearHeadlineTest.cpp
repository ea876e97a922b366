// The clear panel's headline: a stopped hand says so, in the player's language
// (a won hand's "You won!" is seen in the end-to-end session).

#include <gtest/gtest.h>

#include "game/GameManager.h"
#include "support/TestGame.h"
#include "table/UIGamePlay.h"
#include "ui/UIGameClear.h"
#include "ui/UILabelFixedSize.h"

namespace {

class ClearHeadlineTest : public testsupport::TestGame {
 protected:
  // A returning player in the given language stops the hand in play; the headline the clear panel shows.
  std::string StoppedHandHeadline(ELanguage language) {
    PlayerData& p = game().playerData;
    p.LoadPlayerData();
    p.SetTutorialStep(6);
    p.SetLanguage(language);
    p.SavePlayerData();
    engine().prefs().Flush();
    Boot();
    if (!StepUntilLoaded()) return "(not loaded)";
    play().OnBtnEvent_StartPlay();
    StepSeconds(3);
    if (play().step != EGameStep::Play) return "(not in play)";
    play().Play_StopGame();
    StepSeconds(2);
    UIGameClear* clear = play().gameClear;
    if (play().step != EGameStep::Clear || !clear->activeSelf()) return "(no clear panel)";
    return clear->headline->text();
  }
};

TEST_F(ClearHeadlineTest, AStoppedHandIsOverInEnglish) {
  EXPECT_EQ(StoppedHandHeadline(ELanguage::English), "Hand over");
}

TEST_F(ClearHeadlineTest, AStoppedHandIsOverInKorean) {
  EXPECT_EQ(StoppedHandHeadline(ELanguage::Korea), "게임 종료");
}

}  // namespace
