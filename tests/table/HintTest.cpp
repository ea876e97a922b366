// The hint: when it shows, which card it marks, and when it goes away.

#include "audiovisual/HintEffect.h"
#include "table/TableFixture.h"

namespace tabletest {
namespace {

// Plays small prepared hands and reads which card the hint marks. Most tests let game time run
// past the five idle seconds and then check that a move, an undo, the player's setting, the play
// step or hiding the table affects the marker. The last two call CheckHint directly, which tests
// the choice of card without the wait. Hinted() turns the marker's state into one card value for
// all of them.
class HintTest : public TableFixture {
 protected:
  // The card the marker is on, End when it does not show.
  ECard Hinted() {
    const Card* marked = table().hint->markedCard();
    // A marker hidden through its parent counts as not showing, whatever card it still refers to.
    if (!table().hint->hintFX->activeInHierarchy()) return ECard::End;
    return marked ? marked->GetCardNum() : ECard::End;
  }
};

TEST_F(HintTest, AppearsAfterFiveIdleSecondsOfGameTimeAndGoesWithTheNextMove) {
  Hand h;
  h.field[0] = {Up(ECard::S_8)};
  h.field[3] = {Up(ECard::H_7)};
  Restore(h);
  // 4.9 and then 0.2 seconds put the two checks on either side of the five-second limit.
  StepSeconds(4.9);
  EXPECT_EQ(Hinted(), ECard::End);
  StepSeconds(0.2);
  EXPECT_EQ(Hinted(), ECard::H_7);
  EXPECT_TRUE(table().hint->IsShowing());
  StepSeconds(6);
  EXPECT_EQ(Hinted(), ECard::H_7) << "the marker stays until the next move";
  TapStock();
  EXPECT_EQ(Hinted(), ECard::End) << "a draw takes it away";
  StepSeconds(4.7);  // the tap and the landing took a few frames
  EXPECT_EQ(Hinted(), ECard::End) << "and restarts the five seconds";
  StepSeconds(0.4);
  EXPECT_NE(Hinted(), ECard::End);
  TapCard(ECard::H_7);
  EXPECT_EQ(Hinted(), ECard::End) << "a move takes it away";

  // At time scale 0 the ten stepped seconds add nothing to game time, so the idle limit is not
  // reached.
  engine().time().setTimeScale(0);
  StepSeconds(10);
  EXPECT_EQ(Hinted(), ECard::End) << "game time stands still";
}

TEST_F(HintTest, AnUndoTakesTheMarkerAwayAndRestartsTheFiveSeconds) {
  Hand h;
  h.field[0] = {Up(ECard::S_8)};
  // The seven is the card placed in the stock, so a single tap draws it and makes it the playable
  // card.
  h.remain = {Down(ECard::H_7)};
  h.rest = EField::Field_7;
  Restore(h);
  TapStock();
  StepSeconds(5.2);
  ASSERT_EQ(Hinted(), ECard::H_7) << "the drawn seven can go onto the eight";
  ASSERT_TRUE(table().Skill_Revert());  // the seven goes back into the stock
  EXPECT_EQ(Hinted(), ECard::End);
  // 4.8 seconds stay below the limit only when counted from the undo, not from the draw.
  StepSeconds(4.8);
  EXPECT_EQ(Hinted(), ECard::End);
}

TEST_F(HintTest, NoMarkerWithHintsOffOrAwayFromThePlayStep) {
  Hand h;
  h.field[0] = {Up(ECard::S_8)};
  h.field[3] = {Up(ECard::H_7)};
  Restore(h);
  player().SetHint(false);
  StepSeconds(6);
  EXPECT_EQ(Hinted(), ECard::End);
  player().SetHint(true);
  gamePlay->step = EGameStep::Hide;
  StepSeconds(6);
  EXPECT_EQ(Hinted(), ECard::End);
  // The same hand now gets its marker, which shows that the setting and the step held it back
  // before, not a lack of moves.
  gamePlay->step = EGameStep::Play;
  StepSeconds(6);
  EXPECT_EQ(Hinted(), ECard::H_7);
  table().SetActive(false);
  EXPECT_EQ(Hinted(), ECard::End) << "hiding the table stops the hint";
}

TEST_F(HintTest, WhichCardIsMarked) {
  struct Case {
    const char* name;
    Hand hand;
    ECard marked;
  };
  std::vector<Case> cases;
  {
    // H_7 can go onto S_8 and C_5 onto C_4. The seven wins because its column is further left,
    // although C_6 lies on it.
    Hand h;
    h.top[0] = Cards(ECard::C_1, ECard::C_4, true);
    h.field[1] = {Up(ECard::S_8)};
    h.field[2] = {Down(ECard::H_2), Up(ECard::H_7), Up(ECard::C_6)};
    h.field[5] = {Up(ECard::C_5)};
    cases.push_back({"a column's lowest face-up card before a foundation move further right", h, ECard::H_7});
  }
  {
    Hand h;
    h.top[0] = Cards(ECard::C_1, ECard::C_4, true);
    h.field[1] = {Up(ECard::D_9), Up(ECard::S_8)};
    h.field[5] = {Up(ECard::C_5)};
    cases.push_back({"a column's last card that can go to a foundation", h, ECard::C_5});
  }
  {
    // Nothing lies under this king, so moving it to another empty column would uncover no card.
    Hand h;
    h.rest = EField::Field_1;
    h.field[2] = {Up(ECard::H_K)};
    cases.push_back({"a king at the bottom is not sent to an empty column", h, ECard::End});
  }
  {
    Hand h;
    h.field[2] = {Down(ECard::C_2), Up(ECard::H_K)};
    cases.push_back({"a king over hidden cards is, when a column is empty", h, ECard::H_K});
  }
  {
    Hand h;
    h.field[1] = {Up(ECard::S_8)};
    // The waste is listed from the bottom up, so H_7 at the end is the card that can be played.
    h.open = {Up(ECard::D_2), Up(ECard::H_7)};
    cases.push_back({"the waste's top card last", h, ECard::H_7});
  }
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restore(c.hand);
    table().CheckHint();
    EXPECT_EQ(Hinted(), c.marked);
    if (const Card* marked = table().hint->markedCard()) {
      // The marker lies on the card and covers the cards on it.
      EXPECT_TRUE(Near(table().hint->hintFX->position(), marked->position()));
      // One card on the marked one gives 108 + 30 = 138, as with C_6 on H_7 in the first case; a
      // card with none on it gives 108.
      EXPECT_FLOAT_EQ(table().hint->hintFX->img->height(), 108 + 30 * marked->NextCount());
    }
    // Clears the marker so that the next case cannot pass on this one's result.
    table().hint->HintEffectInactive();
  }
}

TEST_F(HintTest, NothingIsMarkedInTheDragState) {
  Hand h;
  h.field[0] = {Up(ECard::S_8)};
  h.field[3] = {Up(ECard::H_7)};
  Restore(h);
  // The hand has a legal move, H_7 onto S_8, so the drag state alone accounts for the missing
  // marker.
  table().StartCardDrag();
  table().CheckHint();
  EXPECT_EQ(Hinted(), ECard::End);
}

}  // namespace
}  // namespace tabletest
