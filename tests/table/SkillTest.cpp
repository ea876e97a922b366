// The move history and the three skills, and paying for them.

#include <set>

#include "table/TableFixture.h"
#include "table/UISkillGroup.h"
#include "ui/UILabelFixedSize.h"

namespace tabletest {
namespace {

class SkillTest : public TableFixture {
 protected:
  // The counts on the buttons are refreshed straight away, so a test can read a label right after
  // giving items.
  void Give(ECurrency c, int64_t n) {
    player().AddCurrency(c, n);
    table().RefreshSkillCount();
  }
  // Returns null when the group has no button for the skill. The tests below use the result
  // without a check, so ask just for skills the play screen has.
  UISkillButton* Button(ECardSkill s) {
    for (UISkillButton* b : table().skillGroup->skills)
      if (b->skill == s) return b;
    return nullptr;
  }
};

// With four empty foundations the tie goes to Top_1, which gets S_1. On the second call Top_1
// holds one card, so Top_2 is the first of the emptiest, and with S_1 gone the next ace in the
// order is D_1.
TEST_F(SkillTest, TheBottomDealServesTheEmptiestFoundationWithAcesInSpadeDiamondHeartClubOrder) {
  Hand h;
  h.field[2] = {Down(ECard::C_9), Up(ECard::D_1), Up(ECard::S_4)};
  Restore(h);  // S_1 lies in the stock, D_1 in the middle of a column
  ASSERT_TRUE(table().Skill_BottomDeal());
  Settle();
  EXPECT_EQ(Pile(EField::Top_1), (std::vector<ECard>{ECard::S_1}));
  // 10 for reaching a foundation plus 1 for leaving the stock, the same 1 a waste card earns when
  // it goes to a column.
  EXPECT_EQ(table().GetCardPoint(), 11) << "from the stock: foundation and waste points";
  EXPECT_EQ(services.Count(EFx::ButtomDealFine), 1);

  ASSERT_TRUE(table().Skill_BottomDeal());
  Settle();
  EXPECT_EQ(Pile(EField::Top_2), (std::vector<ECard>{ECard::D_1}));
  EXPECT_EQ(Pile(EField::Field_3), (std::vector<ECard>{ECard::C_9, ECard::S_4})) << "the card above closes the gap";
  // The pulled ace sat between these two, so the link has to be joined around it. A stale link
  // would leave C_9 pointing at a card that is now on a foundation.
  EXPECT_EQ(Find(ECard::C_9)->Next(), Find(ECard::S_4));
  // 11 + 10. S_4 still covers C_9, so no card is turned and no turning points are added.
  EXPECT_EQ(table().GetCardPoint(), 21);
  // The skill has to leave the drag state when it ends, since taps on the stock and further skills
  // are refused in it.
  EXPECT_FALSE(table().IsCardDrag());
}

TEST_F(SkillTest, TheBottomDealTurnsTheUncoveredColumnCard) {
  Hand h;
  h.field[2] = {Down(ECard::C_9), Up(ECard::S_1)};
  Restore(h);
  ASSERT_TRUE(table().Skill_BottomDeal());
  Settle();
  EXPECT_EQ(Pile(EField::Top_1), (std::vector<ECard>{ECard::S_1}));
  EXPECT_TRUE(Find(ECard::C_9)->IsOpen());
  // 10 for the foundation plus 2 for turning C_9. The card came from a column, so the 1 point for
  // the stock is not added.
  EXPECT_EQ(table().GetCardPoint(), 12);
}

// The shortest foundation is served, and the first one wins a tie. A foundation that has begun
// gets the next card of its suit; an empty one gets the first ace, in the order spade, diamond,
// heart, club, that is not yet out.
TEST_F(SkillTest, WhichFoundationTheBottomDealServes) {
  struct Case {
    const char* name;
    std::vector<std::vector<CardData>> tops;
    EField served;
    ECard card;
  };
  // Pile sizes by case: 1, 1, 1, 1 gives Top_1; 3, 1, 2, 0 gives Top_4, where S_1 is already out
  // and D_1 follows; 13, 2, 1, 1 gives Top_3, the first of the two single cards.
  const std::vector<Case> cases = {
      {"all equal: Top_1",
       {{Up(ECard::C_1)}, {Up(ECard::S_1)}, {Up(ECard::H_1)}, {Up(ECard::D_1)}},
       EField::Top_1,
       ECard::C_2},
      {"the shortest",
       {Cards(ECard::C_1, ECard::C_3, true), {Up(ECard::S_1)}, Cards(ECard::H_1, ECard::H_2, true), {}},
       EField::Top_4,
       ECard::D_1},
      {"a finished suit is not the emptiest",
       {Cards(ECard::C_1, ECard::C_K, true), Cards(ECard::S_1, ECard::S_2, true), {Up(ECard::H_1)}, {Up(ECard::D_1)}},
       EField::Top_3,
       ECard::H_2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hand h;
    for (size_t i = 0; i < 4; ++i) h.top[i] = c.tops[i];
    Restore(h);
    // The two choices are asked before the skill runs, because the skill changes the piles they
    // are made from.
    EXPECT_EQ(table().FindSmallerTopField(), c.served);
    EXPECT_EQ(table().FindBottomDealCard(c.served), c.card);
    ASSERT_TRUE(table().Skill_BottomDeal());
    Settle();
    EXPECT_EQ(table().GetLastCard(c.served)->GetCardNum(), c.card);
  }
}

// A finished hand suits all three refusals at once: no card is left to deal to a foundation, no
// move is on record and no hidden card is left to mix. Each skill has one item, so a wrongly taken
// payment would show as 0.
TEST_F(SkillTest, RefusedSkillsTellThePlayerAndCostNothing) {
  Hand done;
  // A suit is 13 consecutive values: s = 1 covers 13 to 25.
  for (int s = 0; s < 4; ++s) done.top[s] = Cards(ECard(s * 13), ECard(s * 13 + 12), true);
  Restore(done);
  Give(ECurrency::Skill_BottomDeal, 1);
  Give(ECurrency::Skill_Revert, 1);
  Give(ECurrency::Skill_Shuffle, 1);
  // Restore ends the drag state before it settles; ending it again here makes sure the presses are
  // answered with a notice and not with the silence of the drag state.
  table().EndCardDrag();
  PressSkill(ECardSkill::BottomDeal);
  PressSkill(ECardSkill::Revert);
  PressSkill(ECardSkill::Shuffle);
  EXPECT_EQ(services.notices.size(), 3u);
  for (const std::string& n : services.notices) EXPECT_EQ(n, "NotAvailableCondition");
  for (ECurrency c : {ECurrency::Skill_BottomDeal, ECurrency::Skill_Revert, ECurrency::Skill_Shuffle})
    EXPECT_EQ(player().GetCurrency(c), 1) << EnumName(c);

  // In the drag state a skill is refused without a word.
  services.notices.clear();
  table().StartCardDrag();
  EXPECT_FALSE(table().UseSkill(ECardSkill::Revert));
  EXPECT_TRUE(services.notices.empty());
}

TEST_F(SkillTest, ASkillButtonPaysOneItemWhenTheSkillStartsAndOpensTheShopWhenThereIsNone) {
  Hand h;
  h.field[0] = {Up(ECard::S_8)};
  h.field[1] = {Down(ECard::C_3), Up(ECard::H_7)};
  Restore(h);
  EXPECT_EQ(Button(ECardSkill::Revert)->label->text(), "0");
  // There is nothing to undo at this point either, so trying the skill would have left a notice.
  // The empty list of notices therefore shows that the count of items is looked at first.
  PressSkill(ECardSkill::Revert);
  EXPECT_EQ(services.shops, (std::vector<EShopTab>{EShopTab::Item}));
  EXPECT_TRUE(services.notices.empty()) << "the skill was not tried";

  Give(ECurrency::Skill_Revert, 2);
  EXPECT_EQ(Button(ECardSkill::Revert)->label->text(), "2");
  // H_7 goes onto S_8 and gives the undo one move to work on.
  TapCard(ECard::H_7);
  PressSkill(ECardSkill::Revert);
  Settle();
  EXPECT_EQ(player().GetCurrency(ECurrency::Skill_Revert), 1);
  EXPECT_EQ(Button(ECardSkill::Revert)->label->text(), "1");
  PressSkill(ECardSkill::Revert);  // nothing left to undo
  // The refused undo leaves the count at 1: an item is paid when the skill starts, not when the
  // button is pressed.
  EXPECT_EQ(player().GetCurrency(ECurrency::Skill_Revert), 1);

  player().SetTutorialStep(2);
  // The call names Shuffle while the check reads the Revert button: the "?" has to reach the other
  // buttons too.
  table().RefreshSkillCount(ECardSkill::Shuffle);
  EXPECT_EQ(Button(ECardSkill::Revert)->label->text(), "?") << "until the tutorial has shown the skills";
}

// The move takes two cards along and uncovers C_3, so the undo has to put back the pair, the face
// of C_3, the links at both columns and the points.
TEST_F(SkillTest, UndoOfAMoveThatTurnedACard) {
  Hand h;
  h.field[0] = {Up(ECard::S_8)};
  h.field[1] = {Down(ECard::C_3), Up(ECard::H_7), Up(ECard::C_6)};
  Restore(h);
  // Taken before the tap, since the tap moves the card away from this place.
  const engine::Vec3 seven = Find(ECard::H_7)->position();
  TapCard(ECard::H_7);
  // The 2 points come from turning C_3; moving cards from column to column adds none.
  ASSERT_EQ(table().GetCardPoint(), 2);
  ASSERT_TRUE(Find(ECard::C_3)->IsOpen());
  ASSERT_TRUE(table().Skill_Revert());
  Settle();
  EXPECT_EQ(Pile(EField::Field_2), (std::vector<ECard>{ECard::C_3, ECard::H_7, ECard::C_6}));
  EXPECT_EQ(Faces(EField::Field_2), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(Pile(EField::Field_1), (std::vector<ECard>{ECard::S_8}));
  // Both ends of the move are checked: S_8 must let go of H_7, and C_3 must hold it again.
  EXPECT_EQ(Find(ECard::S_8)->Next(), nullptr);
  EXPECT_EQ(Find(ECard::C_3)->Next(), Find(ECard::H_7));
  EXPECT_TRUE(Near(Find(ECard::H_7)->position(), seven));
  EXPECT_EQ(table().GetCardPoint(), 0);
}

// Going from the waste to a column earns 1 point, so 3 becomes 4 and the undo returns to 3. In the
// Bag field's list H_7 stands second from the end although it is on top of the waste, so that list
// does not simply end with the top card.
TEST_F(SkillTest, UndoOfAWasteCardPutsItBackOnTopOfTheWaste) {
  Hand h;
  h.field[0] = {Up(ECard::S_8)};
  h.open = {Up(ECard::D_2), Up(ECard::H_7)};
  h.point = 3;
  Restore(h);
  TapCard(ECard::H_7);
  ASSERT_EQ(Find(ECard::H_7)->Field(), EField::Field_1);
  ASSERT_EQ(table().GetCardPoint(), 4);
  ASSERT_TRUE(table().Skill_Revert());
  Settle();
  // Checked with ASSERT because the next line goes through the pointer.
  ASSERT_NE(bag().dragCard, nullptr);
  EXPECT_EQ(bag().dragCard->GetCardNum(), ECard::H_7);
  EXPECT_TRUE(Find(ECard::H_7)->IsDragAble());
  EXPECT_TRUE(Near(Find(ECard::H_7)->position(), bag().GetOpenCardPos(static_cast<int>(bag().open.size()) - 1)));
  EXPECT_EQ(table().GetCardPoint(), 3);
  // The stock-and-waste list is in the order it had before the move.
  EXPECT_EQ(table().GetCardList(EField::Bag)[table().GetCardList(EField::Bag).size() - 2]->GetCardNum(), ECard::H_7);
  // Playing the card a second time shows that the undo restored its state for touches and not just
  // its place.
  TapCard(ECard::H_7);
  EXPECT_EQ(Find(ECard::H_7)->Field(), EField::Field_1) << "it plays again";
}

TEST_F(SkillTest, UndoOfAFoundationCardMovedToAColumnGivesTheTenPointsBack) {
  Hand h;
  h.field[0] = {Up(ECard::S_8)};
  h.top[0] = Cards(ECard::H_1, ECard::H_7, true);
  h.point = 30;
  Restore(h);
  TapCard(ECard::H_7);
  // Leaving a foundation for a column costs 10: 30 - 10 = 20.
  ASSERT_EQ(table().GetCardPoint(), 20);
  ASSERT_TRUE(table().Skill_Revert());
  Settle();
  EXPECT_EQ(table().GetLastCard(EField::Top_1)->GetCardNum(), ECard::H_7);
  EXPECT_EQ(table().GetCardPoint(), 30);
}

// With fewer points than a loss would take, the loss stops at 0: the undo
// gives back what was taken, no more.
TEST_F(SkillTest, UndoGivesBackOnlyThePointsAMoveTook) {
  struct Case {
    const char* name;
    std::vector<CardData> top1;
    ECard tapped;
    EField to;
    int64_t after;
  };
  // Both cases start with 3 points. H_7 would lose 10 but the count stops at 0, so 3 were taken
  // and 3 come back. The ace loses the same 3 and then earns 10 on Top_2, ending at 10; its undo
  // takes the 10 and returns the 3. An undo that added a flat 10 for the loss would end at 10 in
  // both cases.
  const Case cases[] = {
      {"a foundation card onto a column", Cards(ECard::H_1, ECard::H_7, true), ECard::H_7, EField::Field_1, 0},
      {"an ace onto the next empty foundation", {Up(ECard::H_1)}, ECard::H_1, EField::Top_2, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hand h;
    h.field[0] = {Up(ECard::S_8)};
    h.top[0] = c.top1;
    h.point = 3;
    Restore(h);
    TapCard(c.tapped);
    ASSERT_EQ(Find(c.tapped)->Field(), c.to);
    ASSERT_EQ(table().GetCardPoint(), c.after);
    ASSERT_TRUE(table().Skill_Revert());
    Settle();
    EXPECT_EQ(Find(c.tapped)->Field(), EField::Top_1);
    EXPECT_EQ(table().GetCardPoint(), 3);
  }
}

TEST_F(SkillTest, UndoWalksBackThroughEveryStepUntilTheDeal) {
  DealNew();
  for (int i = 0; i < 5; ++i) TapStock();
  int undone = 0;
  // Skill_Revert returns false once the history is empty, which ends the loop. The undo plays out
  // over frames, so each one settles before the next begins. A count above 5 would mean that the
  // deal itself had left a record.
  while (table().Skill_Revert()) {
    Settle();
    ++undone;
  }
  EXPECT_EQ(undone, 5);
  EXPECT_TRUE(bag().open.empty());
  EXPECT_EQ(bag().remain.size(), 24u);
  EXPECT_EQ(services.notices.size(), 1u) << "the last press finds nothing to undo";
}

TEST_F(SkillTest, AnUndoRecordThatNoLongerFitsThePilesIsIgnored) {
  DealNew();
  // The record claims a move to Top_2, but that foundation is empty after a deal. Applying it
  // would take a card from an empty pile.
  player().AddHistory(CardHistory(EField::Field_3, 1, EField::Top_2, 4, false));
  // The call still returns true; the log and the untouched piles are what show that the record was
  // dropped.
  ASSERT_TRUE(table().Skill_Revert());
  EXPECT_TRUE(logs.Contains("[ERROR]RevertStack"));
  EXPECT_TRUE(table().IsEmptyField(EField::Top_2));
  EXPECT_EQ(table().GetCardList(EField::Field_3).size(), 3u);
}

// The rule for three-card play: at least two cards in the stock, or one there plus a face-down
// card in a column. Hidden cards alone are not enough, as the last case shows.
TEST_F(SkillTest, ThreeCardShuffleNeedsTwoCardsInTheStockOrOneAndAHiddenCard) {
  player().SetThreeCard(true);
  struct Case {
    const char* name;
    int bagCards;
    bool hidden;
    bool allowed;
  } cases[] = {{"one card, nothing hidden", 1, false, false},
               {"two cards, nothing hidden", 2, false, true},
               {"one card and a hidden one", 1, true, true},
               {"no card, a hidden one", 0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hand h;
    // The unnamed cards lie face up in the first column, so the stock holds just the cards of the
    // case and D_J is the one card that can be hidden.
    h.rest = EField::Field_1;
    h.remain.clear();
    const ECard bagCards[] = {ECard::D_Q, ECard::D_K};
    for (int i = 0; i < c.bagCards; ++i) h.remain.push_back(Down(bagCards[i]));
    if (c.hidden) h.field[3] = {Down(ECard::D_J), Up(ECard::D_10)};
    Restore(h);
    EXPECT_EQ(table().CanShuffle(), c.allowed);
  }
  // The same two-card stock passed in the loop above. The player's setting is the one thing that
  // differs, and in one-card play it makes the answer no.
  player().SetThreeCard(false);
  Hand h;
  h.rest = EField::Field_1;
  h.remain = {Down(ECard::D_Q), Down(ECard::D_K)};
  Restore(h);
  EXPECT_FALSE(table().CanShuffle()) << "one-card play needs a hidden card";
}

TEST_F(SkillTest, TheShuffleMixesOnlyFaceDownCardsAndKeepsEveryCount) {
  DealNew();
  TapStock();
  TapStock();
  // A value other than 0, so that points lost or reset by the shuffle would show.
  table().cardPoint = 9;
  const std::vector<ECard> field1 = Pile(EField::Field_1);
  std::vector<std::vector<bool>> faces;
  // The face-up cards are kept in a list because their order must survive; the hidden ones in a
  // multiset because their order is what the shuffle changes, while a lost or doubled card would
  // still be noticed.
  std::vector<ECard> openCards;
  std::multiset<ECard> hidden;
  for (int f = static_cast<int>(EField::Field_1); f <= static_cast<int>(EField::Field_7); ++f) {
    faces.push_back(Faces(EField(f)));
    for (const Card* c : table().GetCardList(EField(f)))
      if (c->IsOpen())
        openCards.push_back(c->GetCardNum());
      else
        hidden.insert(c->GetCardNum());
  }
  // The Bag field's list holds stock and waste together, so the two drawn cards count as hidden
  // here: the shuffle may mix them too.
  for (const Card* c : table().GetCardList(EField::Bag)) hidden.insert(c->GetCardNum());
  const size_t bagSize = table().GetCardList(EField::Bag).size();

  ASSERT_TRUE(table().Skill_Shuffle());
  // Old records describe piles as they were before the mixing, so they must be gone as soon as the
  // skill starts.
  EXPECT_FALSE(player().HasHistory());
  Settle();
  EXPECT_FALSE(table().IsCardDrag());
  EXPECT_EQ(table().GetCardList(EField::Bag).size(), bagSize);
  EXPECT_TRUE(bag().open.empty()) << "the waste went back into the stock";
  EXPECT_EQ(bag().remain.size(), bagSize);
  // After a deal this column is a single face-up card, so the shuffle has nothing to change in it.
  EXPECT_EQ(Pile(EField::Field_1), field1);
  std::multiset<ECard> hiddenAfter;
  std::vector<ECard> openAfter;
  for (int f = static_cast<int>(EField::Field_1); f <= static_cast<int>(EField::Field_7); ++f) {
    EXPECT_EQ(Faces(EField(f)), faces[static_cast<size_t>(f - static_cast<int>(EField::Field_1))]);
    for (const Card* c : table().GetCardList(EField(f))) {
      if (c->IsOpen())
        openAfter.push_back(c->GetCardNum());
      else
        hiddenAfter.insert(c->GetCardNum());
      // A card that changed places must also have landed where its new place is, not just be
      // listed there.
      EXPECT_TRUE(Near(c->position(), c->baseWorldPosition()));
    }
  }
  for (const Card* c : table().GetCardList(EField::Bag)) hiddenAfter.insert(c->GetCardNum());
  EXPECT_EQ(openAfter, openCards) << "face-up tableau cards stay where they were";
  EXPECT_EQ(hiddenAfter, hidden);
  EXPECT_EQ(table().GetCardPoint(), 9);
  // The chains still follow the columns.
  for (int f = static_cast<int>(EField::Field_1); f <= static_cast<int>(EField::Field_7); ++f) {
    const auto& pile = table().GetCardList(EField(f));
    // Writing i + 1 < size avoids the unsigned wrap of size - 1 on an empty pile. The call to
    // back() below needs a card in the column, which holds because a deal fills the seven columns
    // and the shuffle keeps their counts.
    for (size_t i = 0; i + 1 < pile.size(); ++i) EXPECT_EQ(pile[i]->Next(), pile[i + 1]);
    EXPECT_EQ(pile.back()->Next(), nullptr);
  }
}

}  // namespace
}  // namespace tabletest

namespace tabletest {
namespace {

// A save in the middle of the animation must not lose the card in flight. After 0.3 s the routine
// still runs, yet the saved hand has S_1 on Top_1 and the full 12 points, 10 for the foundation
// and 2 for turning C_9.
TEST_F(SkillTest, APauseDuringTheBottomDealsShowSavesAWholeHand) {
  Hand h;
  h.field[2] = {Down(ECard::C_9), Up(ECard::S_1)};
  Restore(h);
  ASSERT_TRUE(table().Skill_BottomDeal());
  StepSeconds(0.3);  // the card is rising
  ASSERT_TRUE(table().IsRoutineRunning());
  table().SavePlayData();
  const LocalCardData& saved = player().GetPlayCardData();
  EXPECT_TRUE(saved.IsValid()) << "the pulled card is on its foundation, not in between";
  // ASSERT guards the index on the next line.
  ASSERT_EQ(saved.top_1.size(), 1u);
  EXPECT_EQ(saved.top_1[0].GetNum(), ECard::S_1);
  EXPECT_EQ(saved.point, 12);
  Settle();
  // The rest of the routine must not add the points again.
  EXPECT_EQ(table().GetCardPoint(), 12) << "paid once";
}

// A shuffle that kept running would go on moving cards of the old hand while the new one is dealt.
// The table is cleared and a new hand started in the middle of it, and the new deck has to come
// out whole.
TEST_F(SkillTest, TheNextHandStopsASkillThatIsStillRunning) {
  DealNew();
  TapStock();
  ASSERT_TRUE(table().Skill_Shuffle());
  StepSeconds(0.3);
  ASSERT_TRUE(table().IsRoutineRunning());
  table().ClearAllObject();
  table().ClearPlayData();
  table().NewGame();
  Settle();
  std::set<ECard> seen;
  // Total and set are both needed: 52 cards could still contain one card twice and lack another,
  // which the set of 52 different cards rules out.
  size_t total = 0;
  for (int f = 0; f <= static_cast<int>(EField::Field_7); ++f) {
    for (const Card* c : table().GetCardList(EField(f))) {
      seen.insert(c->GetCardNum());
      // A card keeps its own note of the field it is in; it has to agree with the list that holds
      // it.
      EXPECT_EQ(c->Field(), EField(f));
      ++total;
    }
  }
  EXPECT_EQ(total, 52u);
  EXPECT_EQ(seen.size(), 52u);
  EXPECT_EQ(bag().remain.size(), 24u);
  EXPECT_FALSE(table().IsCardDrag());
}

}  // namespace
}  // namespace tabletest
