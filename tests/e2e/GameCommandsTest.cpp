// The game's script commands against the real game scene (headless): a
// drag-card carries its card all the way to the pile, however far that is.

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

}  // namespace
