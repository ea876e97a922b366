// Moves: where a tapped or dragged card goes, what a move records, and the card points.

#include "table/TableFixture.h"

namespace tabletest {
namespace {

// Restores prepared hands, taps or drags a card, and checks the piles, the links between cards,
// the history and the points that result. The early tests settle which target a card takes and
// what happens when a drag finds none. CardPoints then runs a table of hands through one tap each
// and compares the exact totals. Array indices start at 0 while the fields are numbered from 1, so
// field[2] is Field_3.
class MoveTest : public TableFixture {};

TEST_F(MoveTest, ATappedAceTakesTheFirstEmptyFoundation) {
  Hand h;
  // C_1 occupies Top_2 and leaves Top_1 free, so the heart ace lands there: an empty foundation is
  // not reserved for a suit.
  h.top[1] = {Up(ECard::C_1)};
  h.field[2] = {Down(ECard::S_9), Up(ECard::H_1)};
  Restore(h);
  TapCard(ECard::H_1);
  EXPECT_EQ(Pile(EField::Top_1), (std::vector<ECard>{ECard::H_1}));
  EXPECT_EQ(table().GetCardPoint(), 12) << "10 for the foundation, 2 for the turned card";
  EXPECT_TRUE(Find(ECard::S_9)->IsOpen());
  ASSERT_EQ(player().HistoryList.size(), 1u);
  // The record reads: from Field_3 at index 1 to Top_1 at index 0, with true because S_9 was
  // turned over. An undo needs that flag to turn the card back.
  EXPECT_EQ(player().HistoryList[0], CardHistory(EField::Field_3, 1, EField::Top_1, 0, true));
  EXPECT_EQ(services.Count(EFx::WhiteBox), 1) << "the card flashes when it lands on the foundation";
}

TEST_F(MoveTest, ATappedCardTriesFoundationsFirstThenLowerColumnsFirst) {
  Hand columns;
  // S_6 fits on both red sevens, in Field_2 and Field_5, so the result shows the order in which
  // columns are tried.
  columns.field[1] = {Up(ECard::H_7)};
  columns.field[4] = {Up(ECard::D_7)};
  columns.field[6] = {Up(ECard::S_6)};
  Restore(columns);
  TapCard(ECard::S_6);
  EXPECT_EQ(Find(ECard::S_6)->Field(), EField::Field_2);

  Hand withFive = columns;
  withFive.top[2] = Cards(ECard::S_1, ECard::S_5, true);
  Restore(withFive);
  TapCard(ECard::S_6);
  EXPECT_EQ(Find(ECard::S_6)->Field(), EField::Top_3) << "the foundation comes before both columns";
}

TEST_F(MoveTest, AKingAtTheBottomOfAColumnGoesToTheFirstOtherEmptyColumnForNothing) {
  Hand h;
  // Field_1 takes the cards not named here and Field_2 holds C_4, which makes Field_3 the first
  // empty column.
  h.rest = EField::Field_1;
  h.field[1] = {Up(ECard::C_4)};
  h.field[4] = {Up(ECard::D_K)};
  Restore(h);
  TapCard(ECard::D_K);
  EXPECT_EQ(Find(ECard::D_K)->Field(), EField::Field_3) << "the first empty column that is not its own";
  // A king that empties its column does not earn the 2 points that another card would.
  EXPECT_EQ(table().GetCardPoint(), 0);
}

TEST_F(MoveTest, ACardDroppedAwayFromEveryTargetReturnsAndRecordsNothing) {
  Hand h;
  h.field[0] = {Up(ECard::S_8)};
  h.field[3] = {Up(ECard::H_7), Up(ECard::C_6)};
  Restore(h);
  // Both positions are copied before the drag, so they can be compared with where the cards end
  // up.
  const engine::Vec3 seven = Find(ECard::H_7)->position();
  const engine::Vec3 six = Find(ECard::C_6)->position();
  DragCard(ECard::H_7, Centre(Find(ECard::S_8)) + engine::Vec2{0, -400});
  EXPECT_TRUE(Near(Find(ECard::H_7)->position(), seven));
  EXPECT_TRUE(Near(Find(ECard::C_6)->position(), six)) << "the card on it comes back too";
  EXPECT_FALSE(player().HasHistory());
  EXPECT_EQ(services.Count(ESound_FX::slect_End), 1) << "a failed drag still sounds";

  DragCard(ECard::H_7, Centre(Find(ECard::S_8)));
  EXPECT_EQ(Pile(EField::Field_1), (std::vector<ECard>{ECard::S_8, ECard::H_7, ECard::C_6}));
  EXPECT_EQ(Pile(EField::Field_4), (std::vector<ECard>{}));
  // H_7 and C_6 were both face up and no card lay beneath them, so the 2 points come from the
  // emptied column alone.
  EXPECT_EQ(table().GetCardPoint(), 2) << "the emptied column pays for a card that is not a king";
}

TEST_F(MoveTest, ASequenceGoesOnlyOntoAColumnAndItsBottomCardDecides) {
  Hand h;
  // The hearts are built up to the five, so H_6 would fit there by itself; with S_5 on it, it has
  // to go to C_7 instead.
  h.top[0] = Cards(ECard::H_1, ECard::H_5, true);
  h.field[0] = {Up(ECard::D_9)};
  h.field[2] = {Up(ECard::C_7)};
  h.field[3] = {Down(ECard::D_10), Up(ECard::H_6), Up(ECard::S_5)};
  Restore(h);
  TapCard(ECard::H_6);
  EXPECT_EQ(Pile(EField::Field_3), (std::vector<ECard>{ECard::C_7, ECard::H_6, ECard::S_5}));
  // The links must follow the move: the run keeps its own, C_7 gains one to H_6, and D_10 loses
  // the one it had.
  EXPECT_EQ(Find(ECard::H_6)->Next(), Find(ECard::S_5));
  EXPECT_EQ(Find(ECard::C_7)->Next(), Find(ECard::H_6));
  EXPECT_EQ(Find(ECard::D_10)->Next(), nullptr);
  EXPECT_TRUE(Find(ECard::D_10)->IsOpen());
}

struct PointCase {
  const char* name;
  Hand hand;
  ECard moved;
  int64_t before, after;
};

TEST_F(MoveTest, CardPoints) {
  std::vector<PointCase> cases;
  // The hand is taken by value, so setting its points leaves the caller's copy unchanged and one
  // hand can serve two cases.
  auto add = [&cases](const char* name, Hand h, ECard moved, int64_t before, int64_t after) {
    h.point = before;
    cases.push_back({name, h, moved, before, after});
  };
  {
    Hand h;
    h.field[0] = {Up(ECard::S_8)};
    h.field[1] = {Down(ECard::C_3), Up(ECard::H_7)};
    add("column to column turning a card: +2", h, ECard::H_7, 0, 2);
  }
  {
    Hand h;
    h.field[0] = {Up(ECard::S_8)};
    h.field[1] = {Up(ECard::D_9), Up(ECard::H_7)};
    add("column to column, uncovered card already up: 0", h, ECard::H_7, 5, 5);
  }
  {
    Hand h;
    h.field[0] = {Up(ECard::S_8)};
    h.field[1] = {Up(ECard::H_7)};
    add("emptying a column with a card that is not a king: +2", h, ECard::H_7, 0, 2);
  }
  {
    Hand h;
    h.field[0] = {Up(ECard::S_8)};
    h.top[0] = Cards(ECard::H_1, ECard::H_7, true);
    add("foundation to column: -10", h, ECard::H_7, 25, 15);
    // The penalty stops at zero: 4 points become 0, not -6, while 25 become 15.
    add("foundation to column with fewer than 10: 0", h, ECard::H_7, 4, 0);
  }
  {
    Hand h;
    h.top[0] = Cards(ECard::H_1, ECard::H_6, true);
    h.open = {Up(ECard::H_7)};
    // 11 is the 10 for reaching a foundation plus the 1 for a card played from the waste.
    add("waste to foundation: +11", h, ECard::H_7, 0, 11);
  }
  {
    Hand h;
    h.field[0] = {Up(ECard::S_8)};
    h.open = {Up(ECard::H_7)};
    add("waste to column: +1", h, ECard::H_7, 0, 1);
  }
  {
    Hand h;
    h.top[0] = Cards(ECard::H_1, ECard::H_6, true);
    h.field[1] = {Down(ECard::C_3), Up(ECard::H_7)};
    add("column to foundation turning a card: +12", h, ECard::H_7, 0, 12);
  }
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restore(c.hand);
    // Confirms the starting points were restored, since the total checked after the tap builds on
    // them.
    ASSERT_EQ(table().GetCardPoint(), c.before);
    TapCard(c.moved);
    EXPECT_EQ(table().GetCardPoint(), c.after);
    EXPECT_EQ(player().HistoryList.size(), 1u);
    // Empties the history so that the next case counts just its own move.
    player().ClearHistory();
  }
}

}  // namespace
}  // namespace tabletest
