// The card: stacking rule, the click rule, what can be picked up, the
// animations' timing on unscaled time, and drawing in the chosen designs.

#include "engine/Tween.h"
#include "table/TableFixture.h"

namespace tabletest {
namespace {

class CardTest : public TableFixture {};

// One row of the stacking test. When the move is not allowed, `expected` is the pile the card
// started on.
struct StackCase {
  const char* name;
  Hand hand;
  ECard tapped;
  EField expected;
};

// A tapped card goes to the first place it may lie on, or stays.
TEST_F(CardTest, StackingRule) {
  std::vector<StackCase> cases;
  {
    Hand h;
    h.field[0] = {Up(ECard::S_8)};
    h.field[1] = {Up(ECard::H_7)};
    cases.push_back({"red seven on a black eight", h, ECard::H_7, EField::Field_1});
  }
  {
    Hand h;
    h.field[0] = {Up(ECard::D_8)};
    h.field[1] = {Up(ECard::H_7)};
    cases.push_back({"red seven not on a red eight", h, ECard::H_7, EField::Field_2});
  }
  {
    Hand h;
    h.top[0] = Cards(ECard::H_1, ECard::H_5, true);
    h.field[0] = {Up(ECard::H_6)};
    cases.push_back({"six of hearts on the five of hearts", h, ECard::H_6, EField::Top_1});
  }
  {
    Hand h;
    h.top[0] = Cards(ECard::H_1, ECard::H_5, true);
    // The five of spades lies on the six, so the six is not the column's last card and stays,
    // although the foundation is ready for it.
    h.field[0] = {Up(ECard::H_6), Up(ECard::S_5)};
    cases.push_back({"not with a card on the six", h, ECard::H_6, EField::Field_1});
  }
  {
    Hand h;
    h.top[0] = Cards(ECard::C_1, ECard::C_5, true);
    // The five on the foundation has the right rank but the wrong suit, and there is no other
    // column card to lie on.
    h.field[0] = {Up(ECard::H_6)};
    cases.push_back({"not on the five of another suit", h, ECard::H_6, EField::Field_1});
  }
  for (const StackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case is laid out afresh, so a move made in one case cannot help or block the next.
    Restore(c.hand);
    TapCard(c.tapped);
    EXPECT_EQ(Find(c.tapped)->Field(), c.expected);
  }
}

// The finger may tremble between press and release. 12 units is under the limit of 19.2, so the
// release still counts as a tap and the seven goes to the black eight.
TEST_F(CardTest, APressThatMovesLessThanTheClickDistanceIsATap) {
  Hand h;
  h.field[0] = {Up(ECard::S_8)};
  h.field[1] = {Up(ECard::H_7)};
  Restore(h);
  Card* seven = Find(ECard::H_7);
  const engine::Vec2 p = VisiblePoint(seven);
  Press(p);
  MoveTo(p + engine::Vec2{12, 0});  // 12 interface units: below 0.03 world units (19.2)
  EXPECT_TRUE(seven->isClick());
  Release(p + engine::Vec2{12, 0});
  Settle();
  EXPECT_EQ(seven->Field(), EField::Field_1) << "a tap sends the card to its first legal place";
}

TEST_F(CardTest, TheFirstDragStepBeyondTheClickDistanceOnlyEndsTheClick) {
  Hand h;
  // With no other column card and no foundation begun, the seven has no legal target, so the
  // release must send it back.
  h.field[1] = {Up(ECard::H_7)};
  Restore(h);
  Card* seven = Find(ECard::H_7);
  const engine::Vec3 start = seven->position();
  const engine::Vec2 p = VisiblePoint(seven);
  Press(p);
  // 30 units is past the 19.2 limit, so this step turns the press into a drag.
  MoveTo(p + engine::Vec2{30, 0});
  EXPECT_FALSE(seven->isClick());
  EXPECT_TRUE(Near(seven->position(), start)) << "the step that ends the click does not move the card";
  // Offsets count from the press point, not from the step before: the card ends 80 to the right,
  // not 50, so the movement held back by the first step is made up for.
  MoveTo(p + engine::Vec2{80, -20});
  EXPECT_NEAR(seven->position().x, start.x + 80, 1e-3) << "the next step moves it by the whole distance";
  EXPECT_NEAR(seven->position().y, start.y - 20, 1e-3);
  Release(p + engine::Vec2{80, -20});
  Settle();
  EXPECT_TRUE(Near(seven->position(), start)) << "nowhere to go: back to its place";
  EXPECT_EQ(seven->Field(), EField::Field_2);
  // A drag that ends where it began is no move, so there is nothing to undo.
  EXPECT_FALSE(player().HasHistory());
}

TEST_F(CardTest, WhatCannotBePickedUp) {
  Hand h;
  // Two reasons for refusal are set up here: the nine is face down, and D_3 lies under another
  // waste card. The face-up cards H_7 and D_4 are the counterparts that may be taken.
  h.field[0] = {Down(ECard::C_9), Up(ECard::S_8)};
  h.field[1] = {Up(ECard::H_7)};
  h.open = {Up(ECard::D_2), Up(ECard::D_3), Up(ECard::D_4)};  // D_4 on top
  Restore(h);
  struct Case {
    const char* name;
    ECard card;
    bool pickable;
  } cases[] = {{"a face-down card", ECard::C_9, false},
               {"a waste card under the top", ECard::D_3, false},
               {"the waste's top card", ECard::D_4, true},
               {"a face-up column card", ECard::H_7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Find(c.card)->IsDragAble(), c.pickable);
  }
  // While a card flies back nothing else can be taken.
  Card* seven = Find(ECard::H_7);
  const engine::Vec2 p = VisiblePoint(seven);
  Press(p);
  EXPECT_TRUE(table().IsCardDrag());
  EXPECT_TRUE(seven->isDragChecked());
  // Only the held seven explains these refusals: D_4 could be picked up in the table above, and
  // neither card has changed since.
  EXPECT_FALSE(Find(ECard::S_8)->IsDragAble());
  EXPECT_FALSE(Find(ECard::D_4)->IsDragAble());
  Release(p);
  // The finger never moved, so this release is a tap that sends the seven to the eight. The drag
  // state has to outlast the release, or a second card could be taken during the flight.
  EXPECT_TRUE(table().IsCardDrag()) << "until the released card has landed";
  Settle();
  EXPECT_FALSE(table().IsCardDrag());
}

TEST_F(CardTest, ASecondFingerCannotTakeOverAHeldCard) {
  Hand h;
  h.field[0] = {Up(ECard::S_8)};
  h.field[1] = {Up(ECard::H_7)};
  Restore(h);
  Card* seven = Find(ECard::H_7);
  const engine::Vec2 p = VisiblePoint(seven);
  Press(p, 0);
  // Both fingers press the same point, so the second one lands on the card that is already held;
  // the second argument is the finger's number.
  Press(p, 1);
  Release(p, 1);
  EXPECT_TRUE(seven->isDragChecked()) << "the first finger still holds it";
  // The first finger's press has survived the other's release: lifting it still counts as a tap
  // and moves the seven to the eight.
  Release(p, 0);
  Settle();
  EXPECT_EQ(seven->Field(), EField::Field_1);
  EXPECT_FALSE(table().IsCardDrag());
}

TEST_F(CardTest, AnimationsRunOnUnscaledTime) {
  Hand h;
  h.field[0] = {Down(ECard::C_9), Up(ECard::S_8)};
  h.field[1] = {Down(ECard::H_9)};
  Restore(h);
  // With the scale at 0 scaled time stands still, so whatever moves below can only be driven by
  // unscaled time.
  engine().time().setTimeScale(0);
  // The step counts below are multiples of this: 4 steps make 0.02 s, 2 more make 0.03 s and 5
  // more 0.055 s. The picture has to change between the first two of these.
  const double dt = 0.005;
  Step(1, dt);  // routines add the last frame's time when they start

  Card* nine = Find(ECard::H_9);
  nine->Open(true);
  EXPECT_TRUE(nine->IsOpen()) << "the record turns at once";
  EXPECT_EQ(nine->cardImg->spriteName(), "card_back_02") << "the back shows during the first half";
  Step(4, dt);  // 0.02 s
  EXPECT_EQ(nine->cardImg->spriteName(), "card_back_02");
  Step(2, dt);  // 0.03 s: second half
  EXPECT_EQ(nine->cardImg->spriteName(), "card_1_front");
  // The front is already showing, but the card is still widening again, so its width has not
  // reached 1.
  EXPECT_LT(nine->localScale().x, 1);
  Step(5, dt);  // 0.055 s
  EXPECT_FLOAT_EQ(nine->localScale().x, 1);

  Card* eight = Find(ECard::S_8);
  const engine::Vec3 rest = eight->baseWorldPosition();
  // Moved away from its resting place first, so the return has a distance to cover. After 18 steps
  // it is still under way, after 24 it has landed.
  eight->SetPosition(rest + engine::Vec3{200, 0, 0});
  eight->ReturnToBasePos(false, true);
  Step(18, dt);  // 0.09 s
  EXPECT_TRUE(eight->isMoving());
  EXPECT_NE(eight->position(), rest);
  Step(6, dt);  // 0.12 s
  EXPECT_FALSE(eight->isMoving());
  EXPECT_TRUE(Near(eight->position(), rest));

  const engine::Vec3 low = nine->localPosition();
  nine->StartRoutine(nine->ProcessEffectBottomDeal(33), "rise");
  Step(80, dt);  // 0.4 s
  // Nearly there after 80 steps: between 25 and 33 units up. 12 steps later the rise must have
  // stopped at exactly 33, not short of it or beyond.
  EXPECT_LT(nine->localPosition().y, low.y + 33);
  EXPECT_GT(nine->localPosition().y, low.y + 25);
  Step(12, dt);  // 0.46 s
  EXPECT_FLOAT_EQ(nine->localPosition().y, low.y + 33);
}

TEST_F(CardTest, AFlightCutsAHalfDoneTurnAndShowsTheRecord) {
  Hand h;
  h.field[1] = {Down(ECard::H_9)};
  Restore(h);
  Card* nine = Find(ECard::H_9);
  // No frame passes between this call and the checks below: the turn starts narrowing the card at
  // once, with the back still showing.
  nine->Open(true);
  ASSERT_LT(nine->localScale().x, 1) << "the first half has begun";
  ASSERT_EQ(nine->cardImg->spriteName(), "card_back_02");
  // The flight must finish the turn itself. A turn cut off without this would leave the card
  // narrow and showing its back, though the record says it is open.
  nine->ReturnToBasePos(false, true);
  EXPECT_FLOAT_EQ(nine->localScale().x, 1);
  EXPECT_EQ(nine->cardImg->spriteName(), "card_1_front");
}

TEST_F(CardTest, DrawsTheChosenDesigns) {
  Hand h;
  h.field[0] = {Up(ECard::H_Q)};
  h.field[1] = {Up(ECard::D_2)};
  Restore(h);
  Card* queen = Find(ECard::H_Q);
  EXPECT_EQ(queen->cardImg->spriteName(), "card_1_front");  // card_2_ draws on the first design's face
  EXPECT_EQ(queen->number->spriteName(), "number_1_q");
  EXPECT_EQ(queen->simbol_S->spriteName(), "pattern_1_heart");
  EXPECT_EQ(queen->simbol_B->spriteName(), "card_2_dia_q");
  EXPECT_EQ(queen->number->color(), services.GetCardNumColor(ECardFront::card_2_, ECard::H_Q));

  player().SetCardFront(ECardFront::card_5_);
  // Cards already on the table take the new design only from this call. The queen is checked again
  // below for that reason, without being dealt anew.
  table().RefreshCards();
  Card* two = Find(ECard::D_2);
  EXPECT_EQ(two->cardImg->spriteName(), "card_5_front");
  // The face sprite carries the design's own number, 5, while the number and suit sprites carry 3:
  // a design can draw on a sign set numbered differently.
  EXPECT_EQ(two->number->spriteName(), "number_3_2");
  EXPECT_EQ(two->simbol_S->spriteName(), "pattern_3_dia");
  EXPECT_EQ(queen->simbol_B->spriteName(), "card_5_heart_q");

  player().SetCardBack(ECardBack::card_back_07);
  // No refresh is needed for the back: turning the card face down looks up the chosen one.
  two->Close();
  EXPECT_EQ(two->cardImg->spriteName(), "card_back_07");
  EXPECT_FALSE(two->number->activeSelf()) << "a face-down card hides its signs";
  EXPECT_FALSE(two->simbol_B->activeSelf());
}

}  // namespace
}  // namespace tabletest
