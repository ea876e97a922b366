// The winnable deal: the built-in pool, the two orders of a deal, the redo of
// unproved shuffles and the fall-back to the pool.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Settings.h"
#include "solver/DealText.h"
#include "solver/Solver.h"
#include "support/EngineFixture.h"
#include "table/CardManager.h"
#include "table/WinnableDealPool.h"
#include "table/WinnableDeals.h"

namespace {

// The tests here judge a deck in three ways: as a set of card ids, as a line of text looked up in
// the pool, and by running the solver on it. Decks reach the solver through ToDeal, because the
// table and the solver keep the same cards in different orders.
class WinnableDealsTest : public testsupport::EngineFixture {
 protected:
  // A set drops repeats, so 52 entries in both containers, with 0 lowest and 51 highest, leave
  // room for each id exactly once. The size tests come first: they stop the evaluation before
  // begin() of an empty set is dereferenced.
  static bool IsDeck(const std::vector<CardData>& deck) {
    std::set<int> ids;
    for (const CardData& d : deck) ids.insert(static_cast<int>(d.GetNum()));
    return deck.size() == 52 && ids.size() == 52 && *ids.begin() == 0 && *ids.rbegin() == 51;
  }
  // The match is on the exact text, so a pool line counts only if it is spelled just as DealText
  // writes it.
  static bool InPool(const std::vector<CardData>& deck) {
    const std::string line = solver::DealText(WinnableDeals::ToDeal(deck));
    return std::find(winnablepool::kDeals.begin(), winnablepool::kDeals.end(), line) != winnablepool::kDeals.end();
  }
  // The solver runs afresh with its own budget of 30 seconds, apart from the time setting that
  // WinnableDeals works under.
  static solver::Outcome Decide(const std::vector<CardData>& deck, int draw) {
    solver::Budget budget;
    budget.seconds = 30;
    return solver::Solve(solver::DealPosition(WinnableDeals::ToDeal(deck), draw), budget).outcome;
  }
};

TEST_F(WinnableDealsTest, EveryPoolDealIsADeckThatBothDrawModesWin) {
  std::set<std::string_view> distinct(winnablepool::kDeals.begin(), winnablepool::kDeals.end());
  EXPECT_EQ(distinct.size(), winnablepool::kPoolSize);
  for (std::string_view line : winnablepool::kDeals) {
    SCOPED_TRACE(std::string(line));
    // The asserts end the whole test at the first bad line, since the steps after them dereference
    // the deal.
    const std::optional<solver::Deal> deal = solver::ParseDeal(line);
    ASSERT_TRUE(deal.has_value());
    const std::vector<CardData> deck = WinnableDeals::ToDeck(*deal);
    ASSERT_TRUE(IsDeck(deck));
    for (int draw : {1, 3}) {
      solver::Budget budget;
      budget.seconds = 30;
      const solver::Result r = solver::Solve(solver::DealPosition(*deal, draw), budget);
      EXPECT_EQ(r.outcome, solver::Outcome::Won) << "draw " << draw;
      EXPECT_FALSE(r.moves.empty());
    }
  }
}

TEST_F(WinnableDealsTest, TheDeckOrderAndTheDealOrderPutEveryCardOnTheSamePlace) {
  std::vector<CardData> deck;
  // 7 and 52 share no factor, so the steps of seven reach each card once: 0, 7, … 49, then 56 % 52
  // = 4. The deck is mixed but the same on every run.
  for (int i = 0; i < 52; ++i) deck.emplace_back(static_cast<ECard>((i * 7) % 52));
  const solver::Deal deal = WinnableDeals::ToDeal(deck);
  EXPECT_EQ(solver::DealText(WinnableDeals::ToDeal(WinnableDeals::ToDeck(deal))), solver::DealText(deal));
  const solver::Position p = solver::DealPosition(deal, 1);
  // The table deals index 0 … 23 to the stock (23 drawn first), then one to seven cards a column.
  EXPECT_EQ(p.stock.back(), static_cast<solver::CardId>(deck[23].GetNum()));
  EXPECT_EQ(p.stock.front(), static_cast<solver::CardId>(deck[0].GetNum()));
  EXPECT_EQ(p.columns[0].front(), static_cast<solver::CardId>(deck[24].GetNum()));
  // Index 24 fills the first column, 25 and 26 the second, and the seventh begins at 24 + 21 = 45
  // and ends at 51.
  EXPECT_EQ(p.columns[1].back(), static_cast<solver::CardId>(deck[26].GetNum()));
  EXPECT_EQ(p.columns[6].back(), static_cast<solver::CardId>(deck[51].GetNum()));
  for (int i = 0; i < 52; ++i) EXPECT_EQ(CardManager::DealField(i) == EField::Bag, i < 24);
}

TEST_F(WinnableDealsTest, AProvedShuffleIsReadyForItsDrawModeOnly) {
  // Time enough that the answer depends on the shuffles only.
  engine().settings().SetNumber("deals.winnableSeconds", 10);
  CardManager table;
  WinnableDeals deals;
  deals.Prepare(table, 3);
  // Asked before Take(3) on purpose: the refusal must also leave the ready hand in place for the
  // right mode.
  EXPECT_FALSE(deals.Take(1).has_value()) << "a hand proved for draw three is no proof for draw one";
  std::optional<std::vector<CardData>> deck = deals.Take(3);
  ASSERT_TRUE(deck.has_value()) << "one of six shuffles of this seed is proved won";
  EXPECT_TRUE(IsDeck(*deck));
  EXPECT_EQ(Decide(*deck, 3), solver::Outcome::Won);
  EXPECT_FALSE(deals.Take(3).has_value()) << "a ready hand is dealt once";

  // The ready hand is used up by now, so NextDeck has to come up with a deck itself.
  const std::vector<CardData> next = deals.NextDeck(table, 3);
  EXPECT_TRUE(IsDeck(next));
  EXPECT_EQ(Decide(next, 3), solver::Outcome::Won);
}

TEST_F(WinnableDealsTest, WithNoTimeToProveAnyShuffleEveryHandComesFromThePool) {
  // Zero seconds rules out a proof for any shuffle, which leaves the pool as the only source.
  engine().settings().SetNumber("deals.winnableSeconds", 0);
  CardManager table;
  WinnableDeals deals;
  deals.Prepare(table, 1);
  EXPECT_FALSE(deals.Take(1).has_value());
  std::set<std::string> seen;
  for (int hand = 0; hand < 8; ++hand) {
    const std::vector<CardData> deck = deals.NextDeck(table, 1);
    EXPECT_FALSE(deals.LastWasProved());
    EXPECT_TRUE(InPool(deck));
    seen.insert(solver::DealText(WinnableDeals::ToDeal(deck)));
  }
  EXPECT_GT(seen.size(), 1u) << "the pool's deal is chosen at random";
  EXPECT_TRUE(logs.Contains("no shuffle of 6 proved won"));
}

TEST_F(WinnableDealsTest, OnlyAShuffleProvedWonIsChosen) {
  // Seed 2 of the solve tool: proved lost in draw three.
  const std::optional<solver::Deal> lost = solver::ParseDeal(
      "H_4 C_5 D_1 C_J C_3 S_3 S_Q H_7 D_K S_2 S_K C_9 H_3 C_10 D_Q H_9 D_7 H_1 D_J C_6 S_8 C_4 S_1 C_Q D_8 D_3 "
      "C_7 H_6 H_10 D_9 D_2 S_10 H_K D_10 C_K D_4 D_6 H_5 H_2 S_7 H_Q S_5 C_2 H_J C_1 S_4 H_8 C_8 S_6 S_9 S_J D_5");
  ASSERT_TRUE(lost.has_value());
  const solver::Deal won = *solver::ParseDeal(winnablepool::kDeals[0]);
  // The result is an index into the list: the lost deal is at 0 and the won one at 1. When no deal
  // is proved won, an empty list included, it is -1.
  EXPECT_EQ(WinnableDeals::FirstProvedWon({*lost, won}, 3, 10), 1) << "the lost shuffle is redone";
  EXPECT_EQ(WinnableDeals::FirstProvedWon({*lost, *lost}, 3, 10), -1);
  EXPECT_EQ(WinnableDeals::FirstProvedWon({won}, 3, 0), -1) << "no time decides nothing";
  EXPECT_EQ(WinnableDeals::FirstProvedWon({}, 3, 10), -1);
}

}  // namespace
