// The game's script commands against the real game scene (headless): a
// drag-card carries its card all the way to the pile, however far that is; a
// tap-button presses the button of that name a finger can reach.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameCommands.h"
#include "app/ScriptPlayer.h"
#include "core/EnumNames.h"
#include "game/GameManager.h"
#include "support/TestGame.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {

class GameCommandsTest : public testsupport::TestGame {
 protected:
  void SetUp() override {
    TestGame::SetUp();
    engine().SetScreenSize({1280, 720});  // wide: the longest drags
    app::RegisterGameCommands(script);
  }
  // A new player's tutorial deal, in play.
  bool DealTheTutorialHand() {
    Boot();
    if (!PlayFirstScenes()) return false;
    StepSeconds(1);
    return play().step == EGameStep::Play && !game().CardMgr->IsCardDrag();
  }
  Card* CardNamed(const char* name) {
    for (Card* c : game().CardMgr->ObjPool)
      if (c->Active() && EnumName(c->GetCardNum()) == name) return c;
    return nullptr;
  }
  // One app frame: the script, then the engine's step.
  void Frame() {
    script.Tick(engine());
    Step();
  }
  app::ScriptPlayer script;
};

TEST_F(GameCommandsTest, DragCardCarriesTheCardOntoTheFarthestPile) {
  ASSERT_TRUE(DealTheTutorialHand());
  // C_4 lies on Field_7, S_10 alone on Field_1: the width of the table apart (and no move, so it comes back).
  Card* card = CardNamed("C_4");
  const Card* target = game().CardMgr->GetLastCard(EField::Field_1);
  ASSERT_TRUE(card && target);
  const engine::Vec3 start = card->position(), goal = target->position();
  ASSERT_GT(start.x - goal.x, 300) << "a long drag";

  ASSERT_TRUE(script.LoadText("drag-card C_4 Field_1\n", "test"));
  float nearest = (start - goal).Length();
  for (int i = 0; i < 60 && !script.finished(); ++i) {
    Frame();
    nearest = std::min(nearest, (card->position() - goal).Length());
  }
  ASSERT_TRUE(script.finished());
  EXPECT_FALSE(script.failed());
  EXPECT_LT(nearest, 1.0f) << "the card should reach the pile before the release";
}

TEST_F(GameCommandsTest, DragCardMakesALongMoveOnAWideScreen) {
  ASSERT_TRUE(DealTheTutorialHand());
  // The tutorial's first moves: a run gathered on Field_1, D_9 across to Field_4, D_1 up to the foundation.
  ASSERT_TRUE(script.LoadText(
      "drag-card H_9 Field_1\nwait 0.5\ndrag-card C_8 Field_1\nwait 0.5\ndrag-card D_7 Field_1\nwait 0.5\n"
      "drag-card S_6 Field_1\nwait 0.5\ndrag-card D_9 Field_4\nwait 0.5\ndrag-card D_1 Top_1\nwait 0.5\n",
      "test"));
  for (int i = 0; i < 600 && !script.finished(); ++i) Frame();
  ASSERT_FALSE(script.failed());
  const Card* top = game().CardMgr->GetLastCard(EField::Top_1);
  ASSERT_TRUE(top);
  EXPECT_EQ(EnumName(top->GetCardNum()), "D_1");
  EXPECT_EQ(game().CardMgr->GetCardList(EField::Field_1).size(), 5u);
}

TEST_F(GameCommandsTest, TapButtonPressesTheUppermostOfSeveralOfTheName) {
  PlayerData& player = game().playerData;
  player.LoadPlayerData();
  player.SetTutorialStep(7);  // a returning player at the island
  player.SavePlayerData();
  engine().prefs().Flush();
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  PopUpManager& popUps = *UIManager::instance().PopUpMgr;
  // The language choice opens over the main options; both have a BtnClose.
  ASSERT_TRUE(RunScript("wait 0.5\ntap-button Daily_Close\nwait 0.5\ntap-button Option\nwait 0.5\n"
                        "tap-button Language\nwait 0.5\n"));
  ASSERT_TRUE(popUps.IsOpen(EPopUp::Option_main) && popUps.IsOpen(EPopUp::Language));
  ASSERT_TRUE(RunScript("tap-button BtnClose\nwait 0.5\n"));
  EXPECT_FALSE(popUps.IsOpen(EPopUp::Language)) << "the upper window closes";
  EXPECT_TRUE(popUps.IsOpen(EPopUp::Option_main)) << "the one under it stays";
  ASSERT_TRUE(RunScript("tap-button BtnClose\nwait 0.5\n"));
  EXPECT_FALSE(popUps.IsOpen(EPopUp::Option_main)) << "then the one left";
}

}  // namespace
