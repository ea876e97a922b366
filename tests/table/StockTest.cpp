// The stock and the waste: drawing one or three, turning over, the fan, undo of
// draws and turn-overs, and what a tap on the stock is.

#include "table/TableFixture.h"

namespace tabletest {
namespace {

class StockTest : public TableFixture {
 protected:
  std::vector<ECard> Ids(const std::vector<Card*>& cards) const {
    std::vector<ECard> out;
    for (const Card* c : cards) out.push_back(c->GetCardNum());
    return out;
  }
};

// Cards are drawn from the back of `remain`. With `rest` in the last column the stock is exactly
// C_2 and C_3, so the first tap finds fewer than the three it would draw and takes C_3, then C_2.
TEST_F(StockTest, ThreeCardPlayWithTwoLeftDrawsBothThenTurnsOverThenDrawsTheFirstPassAgain) {
  Hand h;
  h.rest = EField::Field_7;
  h.remain = {Down(ECard::C_2), Down(ECard::C_3)};  // C_3 comes first
  h.open = {Up(ECard::C_4), Up(ECard::C_5), Up(ECard::C_6)};
  h.threeCard = true;
  Restore(h);
  ASSERT_EQ(bag().OpenCount, 3);

  TapStock();
  EXPECT_TRUE(bag().remain.empty());
  EXPECT_EQ(Ids(bag().open), (std::vector<ECard>{ECard::C_4, ECard::C_5, ECard::C_6, ECard::C_3, ECard::C_2}));
  // Turning over is a tap of its own: no card is drawn by it.
  TapStock();
  EXPECT_TRUE(bag().open.empty()) << "the empty stock's tap turns the waste over";
  EXPECT_EQ(bag().remain.size(), 5u);
  for (const Card* c : bag().remain) EXPECT_FALSE(c->IsOpen());
  ASSERT_EQ(player().HistoryList.size(), 2u);
  EXPECT_EQ(player().HistoryList[1], CardHistory(EField::Bag, 5, EField::Bag, 0, false)) << "the turn-over is recorded";
  TapStock();
  // C_4 was drawn first in the first pass, so it has to be at the back of the turned stock to come
  // first again. The next tap then meets the same short draw of two.
  EXPECT_EQ(Ids(bag().open), (std::vector<ECard>{ECard::C_4, ECard::C_5, ECard::C_6})) << "the first pass's order";
  TapStock();
  EXPECT_EQ(Ids(bag().open), (std::vector<ECard>{ECard::C_4, ECard::C_5, ECard::C_6, ECard::C_3, ECard::C_2}));
}

// The last three waste cards are spread 30 units apart, scaled with the table. At scale 1 the top
// lies 88 left of the stock, the next 118 and the third 148; the fourth from the top stays on the
// anchor.
TEST_F(StockTest, OneCardPlayFansThreeWasteCardsAndOnlyTheTopPlays) {
  DealNew();
  for (int i = 0; i < 4; ++i) TapStock();
  ASSERT_EQ(bag().open.size(), 4u);
  const std::vector<Card*>& open = bag().open;
  const float g = 30 * table().GetLocalScale();
  const float stockX = bag().position().x;
  EXPECT_NEAR(open[3]->position().x, stockX - 88 * table().GetLocalScale(), 1e-3) << "the top lies nearest the stock";
  EXPECT_NEAR(open[2]->position().x, open[3]->position().x - g, 1e-3);
  EXPECT_NEAR(open[1]->position().x, open[3]->position().x - 2 * g, 1e-3);
  EXPECT_TRUE(Near(open[0]->position(), bag().OpenFlield->position())) << "below the fan, on the anchor";
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(open[i]->IsDragAble(), i == 3) << i;
  // Of two overlapping cards the later drawn one must have the greater depth, so that it is shown
  // above the other.
  EXPECT_GT(open[3]->widget->depth(), open[2]->widget->depth());
  EXPECT_GT(open[1]->widget->depth(), open[0]->widget->depth());
}

// Cards lying exactly on one another in the stock or on a foundation cast one
// shadow between them, so such a pile's edge looks like a single card's.
TEST_F(StockTest, APileInOnePlaceCastsOneShadowAndTheFanKeepsItsOwn) {
  const auto shadows = [](const std::vector<Card*>& cards) {
    std::vector<bool> shown;
    for (const Card* c : cards) shown.push_back(c->shadow->activeSelf());
    return shown;
  };
  DealNew();
  ASSERT_EQ(bag().remain.size(), 24u);
  // Index 0 is the bottom of the stock, the one card there that keeps its shadow.
  std::vector<bool> expected(24, false);
  expected[0] = true;
  EXPECT_EQ(shadows(bag().remain), expected) << "only the stock's bottom card";
  for (int i = 0; i < 4; ++i) TapStock();
  Settle(1);
  // Four draws leave 24 - 4 = 20. The cards leave from the back, so the true at index 0 stays.
  expected.resize(20);
  EXPECT_EQ(shadows(bag().remain), expected) << "still only the bottom card, after draws";
  // The fan's first place is the waste's anchor: the second card lies exactly on the first.
  EXPECT_EQ(shadows(bag().open), (std::vector<bool>{true, false, true, true})) << "the fanned cards keep theirs";

  Hand h;
  h.top[0] = Cards(ECard::C_1, ECard::C_4, true);
  h.rest = EField::Field_7;
  Restore(h);
  EXPECT_EQ(shadows(table().GetCardList(EField::Top_1)), (std::vector<bool>{true, false, false, false}));
}

TEST_F(StockTest, UndoingADrawPutsTheCardsBackInTheirOrder) {
  Hand h;
  h.remain = {Down(ECard::H_2), Down(ECard::H_3), Down(ECard::H_4), Down(ECard::H_5)};
  h.open = {Up(ECard::S_9)};
  h.threeCard = true;
  Restore(h);
  // Copied after Restore because the cards the hand does not name lie beneath the four H cards;
  // the comparison covers the whole stock.
  const std::vector<ECard> stock = Ids(bag().remain);
  TapStock();
  EXPECT_EQ(Ids(bag().open), (std::vector<ECard>{ECard::S_9, ECard::H_5, ECard::H_4, ECard::H_3}));
  EXPECT_TRUE(table().Skill_Revert());
  Settle();
  // The draw reversed the three cards into H_5, H_4, H_3, so the undo has to return them last
  // first.
  EXPECT_EQ(Ids(bag().remain), stock);
  EXPECT_EQ(Ids(bag().open), (std::vector<ECard>{ECard::S_9}));
  // S_9 lost its place as the top card when three were laid over it, and becomes playable again.
  EXPECT_TRUE(Find(ECard::S_9)->IsDragAble());
  for (const Card* c : bag().remain) {
    EXPECT_FALSE(c->IsOpen());
    EXPECT_TRUE(Near(c->position(), bag().position()));
  }
}

// The three single draws give C_4, C_3, C_2. The turn-over is one record, so a single undo brings
// back the three cards together, in drawing order and face up.
TEST_F(StockTest, UndoingATurnOverGivesTheWholeWasteBack) {
  Hand h;
  h.rest = EField::Field_7;
  h.remain = {Down(ECard::C_2), Down(ECard::C_3), Down(ECard::C_4)};
  Restore(h);
  for (int i = 0; i < 3; ++i) TapStock();
  ASSERT_TRUE(bag().remain.empty());
  TapStock();  // turn over
  ASSERT_EQ(bag().remain.size(), 3u);
  EXPECT_TRUE(table().Skill_Revert());
  Settle();
  EXPECT_TRUE(bag().remain.empty());
  EXPECT_EQ(Ids(bag().open), (std::vector<ECard>{ECard::C_4, ECard::C_3, ECard::C_2}));
  ASSERT_NE(bag().dragCard, nullptr);
  EXPECT_EQ(bag().dragCard->GetCardNum(), ECard::C_2) << "the last drawn card is on top and playable";
  for (const Card* c : bag().open) EXPECT_TRUE(c->IsOpen());
  EXPECT_TRUE(Find(ECard::C_2)->IsDragAble());
}

TEST_F(StockTest, OnlyATapThatBeganAndEndedOnTheStockDraws) {
  DealNew();
  const engine::Vec2 stock = Centre(&bag());
  // The finger goes down on the stock and comes up 150 units above it; the second part does it the
  // other way round.
  Press(stock);
  Release(stock + engine::Vec2{0, 150});
  Settle();
  EXPECT_TRUE(bag().open.empty());
  EXPECT_FALSE(player().HasHistory());

  Press(stock + engine::Vec2{0, 150});
  Release(stock);
  Settle();
  EXPECT_TRUE(bag().open.empty()) << "a press elsewhere that ends on the stock draws nothing";

  table().StartCardDrag();
  Press(stock);
  Release(stock);
  Settle();
  EXPECT_TRUE(bag().open.empty()) << "nothing is drawn in the drag state";
  // Without this the last tap would be refused as well. It is the counter-check: the same touch
  // draws once the drag state is over.
  table().EndCardDrag();

  TapStock();
  EXPECT_EQ(bag().open.size(), 1u);
  EXPECT_EQ(player().HistoryList.size(), 1u);
}

TEST_F(StockTest, AnEmptyStockAndWasteDrawNothingAndRecordNothing) {
  Hand h;
  // All 52 cards go to one column, which leaves both stock and waste empty. A turn-over of nothing
  // must not leave a record, or an undo would be spent on it.
  h.rest = EField::Field_7;
  Restore(h);
  ASSERT_TRUE(table().GetCardList(EField::Bag).empty());
  TapStock();
  EXPECT_FALSE(player().HasHistory());
}

TEST_F(StockTest, AnUndoRecordThatFitsNeitherADrawNorATurnOverIsLoggedAndIgnored) {
  Hand h;
  h.open = {Up(ECard::S_9)};
  Restore(h);
  // The stock holds 51 cards and the waste 1, so neither a draw nor a turn-over can have gone from
  // 9 to 5. The log line below carries the field and the two numbers run together as "Bag95".
  player().AddHistory(CardHistory(EField::Bag, 9, EField::Bag, 5, false));
  EXPECT_TRUE(table().Skill_Revert());
  EXPECT_TRUE(logs.Contains("[ERROR]RevertFlip : Bag95"));
  EXPECT_EQ(bag().open.size(), 1u);
  EXPECT_EQ(bag().remain.size(), 51u);
}

}  // namespace
}  // namespace tabletest
