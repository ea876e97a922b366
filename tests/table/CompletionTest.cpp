// Offering, declining and running auto-complete; the end of a won hand.

#include <functional>

#include "table/TableFixture.h"

namespace tabletest {
namespace {

// Builds hands close to their end. The test services keep each question asked in `boxes` and the
// open one in `pendingBox`, so a test can answer it whenever it likes, even after the table has
// changed.
class CompletionTest : public TableFixture {
 protected:
  // Clubs, spades and hearts done; diamonds up to `lastDiamond` on Top_4.
  Hand NearlyDone(ECard lastDiamond) {
    Hand h;
    // The enum runs through the suits 13 at a time, ace to king: s = 1 gives the values 13 to 25.
    for (int s = 0; s < 3; ++s) h.top[s] = Cards(ECard(s * 13), ECard(s * 13 + 12), true);
    h.top[3] = Cards(ECard::D_1, lastDiamond, true);
    return h;
  }
  bool Offered() const { return static_cast<bool>(services.pendingBox); }
};

TEST_F(CompletionTest, ThreeCardPlayIsOfferedAutoCompleteOnlyWithAtMostOneCardLeftInTheStock) {
  Hand h;
  for (int s = 0; s < 2; ++s) h.top[s] = Cards(ECard(s * 13), ECard(s * 13 + 12), true);
  h.top[2] = Cards(ECard::H_1, ECard::H_5, true);
  h.top[3] = Cards(ECard::D_1, ECard::D_5, true);
  // Together with the waste's H_6 this makes two cards outside the columns, one more than
  // three-card play allows.
  h.remain = {Down(ECard::D_K)};
  h.open = {Up(ECard::H_6)};
  h.field[1] = {Up(ECard::D_6)};
  // With every column card face up, the stock and waste count is the only thing left that can hold
  // the offer back.
  h.rest = EField::Field_7;  // the other hearts and diamonds, face up
  h.threeCard = true;
  Restore(h);
  TapCard(ECard::D_6);
  ASSERT_EQ(Find(ECard::D_6)->Field(), EField::Top_4);
  EXPECT_FALSE(Offered()) << "two cards in the stock and waste";
  // H_6 leaves the waste for the foundation; only D_K remains, and the offer comes with this very
  // move.
  TapCard(ECard::H_6);
  ASSERT_EQ(Find(ECard::H_6)->Field(), EField::Top_3);
  EXPECT_TRUE(Offered()) << "one card left";
}

TEST_F(CompletionTest, OneCardPlayIsOfferedAutoCompleteWhenTheLastHiddenCardTurns) {
  Hand h;
  h.field[0] = {Up(ECard::S_8)};
  h.field[1] = {Down(ECard::C_3), Up(ECard::H_7)};
  // The same stock in three-card play would rule the offer out; in one-card play only hidden
  // column cards count.
  Restore(h);  // 49 cards in the stock
  // The seven moves onto the eight and uncovers C_3, the last face-down column card, which turns.
  TapCard(ECard::H_7);
  EXPECT_TRUE(Offered());
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0], "AutoComplete_Content");
}

TEST_F(CompletionTest, DecliningShowsTheButtonWhichSurvivesAPauseAndIsNotAskedAgain) {
  Hand h;
  h.field[0] = {Up(ECard::S_8)};
  h.field[1] = {Down(ECard::C_3), Up(ECard::H_7)};
  // This nine and the ten below give a second legal move, made after the refusal, which could
  // prompt the question again.
  h.field[2] = {Up(ECard::D_9)};
  h.field[3] = {Up(ECard::C_10)};
  Restore(h);
  TapCard(ECard::H_7);
  services.Answer(false);
  EXPECT_TRUE(table().IsAutoCompleteShowing());
  TapCard(ECard::D_9);  // onto the ten of clubs
  ASSERT_EQ(Find(ECard::D_9)->Field(), EField::Field_4);
  EXPECT_EQ(services.boxes.size(), 1u) << "not asked again while the button shows";

  table().SavePlayData();
  EXPECT_TRUE(player().GetPlayCardData().auto_);
  // The button must come back from the saved `auto_` flag, because loading rebuilds the hand from
  // the record.
  ASSERT_TRUE(table().LoadPlayData());
  EXPECT_TRUE(table().IsAutoCompleteShowing());
  table().Play();
  EXPECT_EQ(services.boxes.size(), 1u) << "resuming does not ask while the button shows";
}

// The offer is about the hand it was made on, as it was: a new hand dealt
// under the question, or an undo that turned a card face down again, makes
// the answer and the button do nothing.
TEST_F(CompletionTest, TheOfferHoldsOnlyForTheHandItWasMadeOnWithEveryCardFaceUp) {
  Hand h;
  h.field[0] = {Up(ECard::S_8)};
  h.field[1] = {Down(ECard::C_3), Up(ECard::H_7)};
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"a new hand dealt under the question", [this] { DealNew(); }},
      {"an undo that turned a card face down", [this] { ASSERT_TRUE(table().Skill_Revert()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restore(h);
    TapCard(ECard::H_7);
    ASSERT_TRUE(Offered());
    // The change happens while the question is still open, so the yes below answers for a hand
    // that is no longer there.
    c.change();
    Settle();
    services.Answer(true);
    // Long enough to notice a wrong start: auto-complete lays its first card after about 0.2 s,
    // and the club foundation would not stay empty for sure.
    StepSeconds(1);
    EXPECT_FALSE(table().IsCardDrag()) << "auto-complete did not start";
    EXPECT_TRUE(table().IsEmptyField(EField::Top_1));
    EXPECT_FALSE(table().IsAutoCompleteShowing());
  }

  Restore(h);
  TapCard(ECard::H_7);
  services.Answer(false);
  ASSERT_TRUE(table().IsAutoCompleteShowing());
  ASSERT_TRUE(table().Skill_Revert());
  Settle();
  EXPECT_FALSE(table().IsAutoCompleteShowing()) << "the undo withdrew the offer";
  // Called directly, because the button is hidden by now: the method itself has to refuse while
  // C_3 is face down.
  table().AutoComplete();  // the button's press, had it stayed
  StepSeconds(1);
  EXPECT_TRUE(table().IsEmptyField(EField::Top_1));
  EXPECT_FALSE(Find(ECard::C_3)->IsOpen());
  // The withdrawn offer must not block a later one: the same move turns C_3 again and asks anew.
  TapCard(ECard::H_7);
  EXPECT_TRUE(Offered()) << "turning the card again offers again";
}

TEST_F(CompletionTest, AutoCompletePullsTheNeededCardFromTheMiddleOfAColumn) {
  Hand h = NearlyDone(ECard::D_8);
  // D_9 is needed first but lies between two cards, where a player could not take it alone.
  h.field[0] = {Up(ECard::D_J), Up(ECard::D_9), Up(ECard::D_K)};
  h.field[1] = {Up(ECard::D_Q), Up(ECard::D_10)};
  Restore(h);
  // 47 cards on the foundations and 5 in the columns make 52, so nothing is left for the stock.
  ASSERT_TRUE(table().GetCardList(EField::Bag).empty());
  table().AutoComplete();
  StepSeconds(0.2 + 0.05);
  // D_9 came out from under D_K; D_K closed the gap.
  EXPECT_EQ(table().GetLastCard(EField::Top_4)->GetCardNum(), ECard::D_9);
  EXPECT_EQ(Pile(EField::Field_1), (std::vector<ECard>{ECard::D_J, ECard::D_K}));
  // The links between neighbours must be closed as well as the pile, or D_J would still point to
  // the card that left.
  EXPECT_EQ(Find(ECard::D_J)->Next(), Find(ECard::D_K));
  Settle();
  EXPECT_TRUE(table().IsEmptyField(EField::Field_1));
  EXPECT_TRUE(table().IsEmptyField(EField::Field_2));
  EXPECT_EQ(table().GetCardPoint(), 50) << "ten for each of the five cards";
  EXPECT_FALSE(player().HasHistory()) << "auto-complete records nothing";
}

TEST_F(CompletionTest, AWonHandIsCelebratedCountedPostedAndHandedToThePlayScreen) {
  // The board's name comes from the settings; it is the one expected in the post below.
  engine().settings().SetString(CardManager::kContinueWinsBoardSetting, "board-wins");
  player().SetWins(4);
  Hand h = NearlyDone(ECard::D_Q);
  h.field[3] = {Up(ECard::D_K)};
  Restore(h);
  const engine::Vec2 king = VisiblePoint(Find(ECard::D_K));
  Press(king);
  Release(king);  // the last card: the hand is won on release
  // Checked before any frame is stepped: the hand counts as won on the release, while the king is
  // still on its way.
  ASSERT_TRUE(table().IsComplete());
  StepSeconds(0.05);
  EXPECT_TRUE(table().IsCardDrag()) << "the end of the hand holds the drag state, even after the card landed";
  EXPECT_FALSE(Offered());

  // The four foundations go one after the other, 0.2 s apart, after 0.2 s.
  auto active = [this](EField f) { return table().GetLastCard(f)->Active(); };
  StepSeconds(0.05);  // 0.1 s
  EXPECT_TRUE(active(EField::Top_1));
  StepSeconds(0.15);  // 0.25 s
  EXPECT_FALSE(active(EField::Top_1));
  EXPECT_TRUE(active(EField::Top_2));
  StepSeconds(0.2);  // 0.45 s
  EXPECT_FALSE(active(EField::Top_2));
  EXPECT_TRUE(active(EField::Top_3));
  // Asking again in the middle of the ending must not start a second one; 5 wins rather than 6,
  // and a single post, show it below.
  EXPECT_TRUE(table().CheckGameComplete()) << "a second look at the finished hand";
  StepSeconds(0.4);  // 0.85 s
  EXPECT_FALSE(active(EField::Top_4));
  EXPECT_EQ(player().Wins(), 4) << "counted after the fireworks";
  StepSeconds(0.7);  // 1.55 s
  EXPECT_EQ(player().Wins(), 5) << "counted once";
  ASSERT_EQ(login->posts.size(), 1u);
  EXPECT_EQ(login->posts[0], (std::pair<std::string, int64_t>{"board-wins", 5}));
  EXPECT_EQ(services.completeEffects, 1);
  EXPECT_EQ(services.Count(ESound_FX::tada), 1);
  EXPECT_EQ(services.Count(EFx::FlyStar), 4);
  Step(2);
  EXPECT_EQ(gamePlay->step, EGameStep::Clear) << "the play screen's end has begun";
  EXPECT_TRUE(table().IsCardDrag()) << "until the next deal";
  // Extra time in which a late second count or post would show up.
  StepSeconds(2);
  EXPECT_EQ(player().Wins(), 5);
  EXPECT_EQ(login->posts.size(), 1u);
}

TEST_F(CompletionTest, AutoCompleteEndsTheHand) {
  Hand h = NearlyDone(ECard::D_5);
  // Eight diamonds are missing, six to king: three here in the stock and waste, five in the
  // columns. They are mixed so that each source is needed in turn.
  h.remain = {Down(ECard::D_9), Down(ECard::D_6)};
  h.open = {Up(ECard::D_K)};
  h.field[2] = {Up(ECard::D_7), Up(ECard::D_Q)};
  h.field[5] = {Up(ECard::D_J), Up(ECard::D_10), Up(ECard::D_8)};
  Restore(h);
  table().AutoComplete();
  StepSeconds(4);
  EXPECT_TRUE(table().IsComplete());
  EXPECT_EQ(player().Wins(), 1);
  // Ten for each of the eight cards, and one more for each of the three that were not in a column:
  // 83.
  EXPECT_EQ(table().GetCardPoint(), 8 * 10 + 3) << "three cards came from the stock and the waste";
}

}  // namespace
}  // namespace tabletest
