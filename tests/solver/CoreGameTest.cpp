// The narrowed games behind the loss proofs: never "lost" for a hand some
// play wins, lost where a card has too few cards to lie on or two columns
// each hold what the other needs, and not lost when one card of the conflict
// is moved out of the way.

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "solver/Blocking.h"
#include "solver/CoreGame.h"
#include "solver/DeadPosition.h"
#include "solver/DealText.h"
#include "solver/Search.h"
#include "solver/Solver.h"

namespace {

using solver::CardId;
using solver::CoreGame;
using solver::Position;
using solver::Search;

CardId C(int suit, int rank) {
  return static_cast<CardId>(suit * 13 + rank - 1);
}
constexpr int kClubs = 0, kSpades = 1, kHearts = 2, kDiamonds = 3;

// A deal with the lower cards of each suit already up: the columns and the
// stock keep the rest in their dealt order, face-down cards and all.
Position ThinnedDeal(std::mt19937& rng, int draw) {
  std::array<CardId, solver::kDeckSize> cards{};
  for (size_t i = 0; i < cards.size(); ++i) cards[i] = static_cast<CardId>(i);
  std::shuffle(cards.begin(), cards.end(), rng);
  const Position dealt = solver::DealPosition(cards, draw);
  std::array<int, 4> up{};
  for (int& u : up) u = std::uniform_int_distribution<int>(5, 9)(rng);
  auto isUp = [&](CardId c) { return solver::Rank(c) <= up[static_cast<size_t>(solver::Suit(c))]; };
  Position p;
  p.draw = draw;
  for (size_t suit = 0; suit < 4; ++suit)
    for (int r = 1; r <= up[suit]; ++r) p.foundations[suit].push_back(C(static_cast<int>(suit), r));
  for (size_t i = 0; i < 7; ++i) {
    for (size_t k = 0; k < dealt.columns[i].size(); ++k) {
      const CardId c = dealt.columns[i][k];
      if (isUp(c)) continue;
      p.columns[i].push_back(c);
      if (static_cast<int>(k) < dealt.faceDown[i]) ++p.faceDown[i];
    }
    if (!p.columns[i].empty() && p.faceDown[i] == static_cast<int>(p.columns[i].size())) --p.faceDown[i];
  }
  for (CardId c : dealt.stock)
    if (!isUp(c)) p.stock.push_back(c);
  return p;
}

TEST(CoreGameTest, NeverCallsAHandLostThatTheSearchWins) {
  // The plain search (no restarts, so none of these proofs inside it) is the judge. Cores of one
  // column, of two, and of random cards, so that every rule of the narrowed game is met.
  solver::Budget plain{300, size_t{8} << 20};  // time only as a guard: the answer does not depend on it
  plain.restartAfter = 0;
  std::mt19937 rng(20261224);
  int provedLost = 0, won = 0;
  for (int draw : {1, 3}) {
    for (int n = 0; n < 40; ++n) {
      const Position hand = ThinnedDeal(rng, draw);
      ASSERT_EQ(solver::CheckPosition(hand), "");
      const solver::Result r = solver::Solve(hand, plain);
      ASSERT_NE(r.outcome, solver::Outcome::Undecided) << "hand " << n;
      won += r.outcome == solver::Outcome::Won;
      const Search::State s = Search::StateOf(hand);
      std::vector<uint64_t> cores;
      for (int c = 0; c < 7; ++c) {
        cores.push_back(solver::ColumnCore(s, c));
        if (c > 0) cores.push_back(cores[cores.size() - 2] | cores.back());
      }
      // The cards of sets of columns alone, as the column-set proofs take them.
      for (unsigned set : {0x03u, 0x0Cu, 0x38u, 0x55u, 0x7Fu}) {
        const uint64_t cards = solver::ColumnCards(s, set);
        cores.push_back(cards);
        cores.push_back(cards | solver::TalonHosts(s, cards));
      }
      for (int k = 0; k < 4; ++k) cores.push_back((uint64_t{rng()} << 32 | rng()) & ((uint64_t{1} << 52) - 1));
      for (uint64_t core : cores) {
        CoreGame game(s, core);
        const bool lost = game.Lost(20000);
        provedLost += lost;
        if (r.outcome == solver::Outcome::Won) {
          ASSERT_FALSE(lost) << "draw " << draw << ", hand " << n;
        }
        // The whole walk agrees with the quick one where it finishes (the quick one then does too).
        CoreGame whole(s, core);
        if (whole.WalkAll(20000)) {
          EXPECT_EQ(whole.StartDead(), lost) << "draw " << draw << ", hand " << n;
        }
      }
    }
  }
  // The sample holds both kinds, so both answers were put to the test.
  EXPECT_GT(provedLost, 0);
  EXPECT_GT(won, 0);
}

// A draw-one hand with the black suits up to `black` and the red ones up to `red` on the foundations.
Position UpTo(int black, int red) {
  Position p;
  p.draw = 1;
  for (size_t suit = 0; suit < 4; ++suit)
    for (int r = 1; r <= (suit == kHearts || suit == kDiamonds ? red : black); ++r)
      p.foundations[suit].push_back(C(static_cast<int>(suit), r));
  return p;
}

// Clubs and spades up to their eights, hearts and diamonds up to their
// jacks. The black jacks lie in one column over the diamond queen and the
// black nines: each jack needs a red queen (its foundation needs the nine
// under it), and only the heart queen, in the stock, is left. It holds one
// jack at a time, and the jack on it can go nowhere else, so the other jack
// never leaves, nor what lies under it.
Position SharedHost() {
  Position p = UpTo(8, 11);
  p.columns[0] = {C(kSpades, 9), C(kClubs, 9), C(kDiamonds, 12), C(kSpades, 11), C(kClubs, 11)};
  p.faceDown[0] = 4;
  p.stock = {C(kClubs, 10),  C(kSpades, 10), C(kClubs, 12),    C(kSpades, 12), C(kClubs, 13),
             C(kSpades, 13), C(kHearts, 13), C(kDiamonds, 13), C(kHearts, 12)};
  return p;
}

TEST(CoreGameTest, ASharedCardToLieOnThatHoldsOneCardLosesTheHand) {
  const Position lost = SharedHost();
  // The near miss: the diamond queen out in the stock, so each jack has a queen of its own.
  Position near = lost;
  near.columns[0] = {C(kSpades, 9), C(kClubs, 9), C(kSpades, 11), C(kClubs, 11)};
  near.faceDown[0] = 3;
  near.stock.insert(near.stock.begin(), C(kDiamonds, 12));
  struct Case {
    const char* name;
    const Position& hand;
    bool lost;
  };
  solver::Budget plain{300, size_t{8} << 20};  // time only as a guard: the answer does not depend on it
  plain.restartAfter = 0;
  for (const Case& c : {Case{"one queen for two jacks", lost, true}, Case{"a queen each", near, false}}) {
    ASSERT_EQ(solver::CheckPosition(c.hand), "") << c.name;
    const Search::State s = Search::StateOf(c.hand);
    EXPECT_EQ(CoreGame(s, solver::ColumnCore(s, 0)).Lost(100000), c.lost) << c.name;
    EXPECT_FALSE(solver::HasBlockedCard(s)) << c.name << ": each jack alone could go onto the heart queen";
    EXPECT_EQ(solver::Solve(c.hand, plain).outcome, c.lost ? solver::Outcome::Lost : solver::Outcome::Won) << c.name;
  }
}

// Dealt hand 1,983 of the shared deals: the heart nine lies on both black
// tens it could go onto and on nothing it needs for its foundation but the
// heart eight, which lies under the diamond nine in the next column; the
// diamond nine needs those black tens (or its ace, under them too).
constexpr const char* kCrossed =
    "H_J H_8 D_9 C_Q C_4 C_1 C_J C_3 H_10 C_6 D_1 S_10 C_10 H_9 S_7 H_4 C_5 H_7 D_J S_6 S_Q D_5 H_K H_2 C_8 D_8 "
    "H_Q S_9 D_7 D_3 C_7 S_8 S_2 D_4 C_9 D_2 S_K C_2 S_1 H_3 C_K S_4 D_K H_5 D_10 H_1 D_Q S_J D_6 S_3 H_6 S_5";

TEST(CoreGameTest, TwoColumnsHoldingWhatTheOtherNeedsLoseTheHand) {
  const std::optional<solver::Deal> crossed = solver::ParseDeal(kCrossed);
  ASSERT_TRUE(crossed);
  // The near miss: the club ten swapped with the stock's first card, so the diamond nine can leave.
  solver::Deal near = *crossed;
  std::swap(near[12], near[28]);
  ASSERT_EQ(solver::CardName(near[12]), "D_7");
  struct Case {
    const char* name;
    solver::Deal deal;
    bool lost;
  };
  for (const Case& c : {Case{"crossed", *crossed, true}, Case{"a ten out", near, false}}) {
    for (int draw : {1, 3}) {
      const Search::State s = Search::StateOf(solver::DealPosition(c.deal, draw));
      const uint64_t both = solver::ColumnCore(s, 1) | solver::ColumnCore(s, 4);
      EXPECT_EQ(CoreGame(s, both).Lost(100000), c.lost) << c.name;
      EXPECT_FALSE(CoreGame(s, solver::ColumnCore(s, 1)).Lost(100000)) << c.name << ": one column alone is loose";
      // The search's own answer, where it comes quickly (three a tap, the near miss takes it seconds).
      if (draw == 1) {
        EXPECT_EQ(solver::Solve(solver::DealPosition(c.deal, draw)).outcome,
                  c.lost ? solver::Outcome::Lost : solver::Outcome::Won)
            << c.name;
      }
    }
  }
}

// Clubs and spades up to their nines, hearts and diamonds up to their
// sevens. The red nines lie over the spade ten that either could lie on and
// over the red eights their foundations need; the club ten is the one black
// ten left for them, and it holds one at a time. Narrowed to the column's own
// cards, the club ten is free: the narrowed game must count it as one place.
Position OneFreeHost(bool spadeTenOut) {
  Position p = UpTo(9, 7);
  p.columns[0] = {C(kDiamonds, 8), C(kHearts, 8), C(kSpades, 10), C(kHearts, 9), C(kDiamonds, 9)};
  p.faceDown[0] = 4;
  p.columns[1] = {C(kDiamonds, 11)};
  p.columns[2] = {C(kHearts, 11)};
  p.stock = {C(kClubs, 11),    C(kClubs, 12),    C(kClubs, 13),  C(kSpades, 11), C(kSpades, 12),
             C(kSpades, 13),   C(kHearts, 10),   C(kHearts, 12), C(kHearts, 13), C(kDiamonds, 10),
             C(kDiamonds, 12), C(kDiamonds, 13), C(kClubs, 10)};
  if (spadeTenOut) {
    // The near miss: the spade ten in the stock, so each red nine has a black ten of its own.
    p.columns[0].erase(p.columns[0].begin() + 2);
    p.faceDown[0] = 3;
    p.stock.insert(p.stock.begin(), C(kSpades, 10));
  }
  return p;
}

TEST(CoreGameTest, AFreeCardHoldsOneCardAtATime) {
  solver::Budget plain{300, size_t{8} << 20};  // time only as a guard: the answer does not depend on it
  plain.restartAfter = 0;
  for (int draw : {1, 3}) {
    for (bool spadeTenOut : {false, true}) {
      Position hand = OneFreeHost(spadeTenOut);
      hand.draw = draw;
      ASSERT_EQ(solver::CheckPosition(hand), "");
      const Search::State s = Search::StateOf(hand);
      uint64_t column = 0;
      for (CardId c : hand.columns[0]) column |= uint64_t{1} << c;
      const bool lost = !spadeTenOut;
      const char* name = lost ? "one black ten for two red nines" : "a black ten each";
      EXPECT_EQ(CoreGame(s, column).Lost(100000), lost) << name << ", draw " << draw;
      CoreGame whole(s, column);
      ASSERT_TRUE(whole.WalkAll(100000));
      EXPECT_EQ(whole.StartDead(), lost) << name << ", draw " << draw;
      EXPECT_FALSE(solver::HasBlockedCard(s)) << name << ": each nine alone could go onto the club ten";
      // The search's own answer; three a tap, the near miss's stock comes in an order that loses it anyway.
      if (lost || draw == 1) {
        EXPECT_EQ(solver::Solve(hand, plain).outcome, lost ? solver::Outcome::Lost : solver::Outcome::Won)
            << name << ", draw " << draw;
      }
    }
  }
}

// Columns that lock each other, from the shared deals, each with a near miss
// that must not be called lost (one card swapped with a stock card).
//   Hand 297: the red nines of the fourth column share the club ten (face
//   down in the seventh, under the spade seven) and the spade ten (free) as
//   cards to lie on; the spade seven needs a red eight, and both lie at the
//   bottoms of the fourth and fifth columns. The three columns' cards alone,
//   with one free ten for the two nines, have no way out.
//   Hand 1,535: the twos of clubs, hearts and spades lie at the bottoms of
//   the fourth and seventh columns, the diamond two at the bottom of the
//   third, under cards that need cards of these columns or of the talon to
//   lie on. The four columns from the fourth have no way out once the talon
//   cards they could lie on are drawn in; their cards alone still have one.
// Neither shows in a single column's game or a pair's.
struct LockedColumns {
  const char* name;
  const char* deal;
  unsigned columns;  // the set whose narrowed game is lost
  bool talonHosts;   // drawn in with the talon cards its cards could lie on
  size_t swapped, withStock;
  const char* swappedIn;  // the card the near miss puts there
};
const LockedColumns kLockedColumns[] = {
    {"hand 297",
     "S_2 C_4 C_K H_Q H_1 H_6 H_8 D_9 S_J H_9 D_8 S_3 H_3 C_7 S_9 C_8 D_10 D_4 H_4 H_J D_K S_Q D_3 H_7 D_1 C_5 "
     "C_10 S_7 C_9 D_6 D_7 H_K D_Q C_2 H_5 D_5 S_10 H_2 S_K S_8 C_3 S_5 S_1 H_10 C_Q S_6 C_6 C_J D_2 C_1 S_4 D_J",
     0x58, false, 26, 28, "C_9"},
    {"hand 1,535",
     "D_9 C_3 C_K D_2 C_8 H_3 C_2 S_9 D_1 C_Q H_10 S_6 D_Q S_3 S_5 D_4 D_K S_8 H_Q S_4 C_9 C_6 H_2 H_4 S_2 H_1 "
     "D_8 C_4 C_J D_7 H_K D_3 D_10 D_J S_K D_5 S_1 D_6 H_J H_7 H_8 S_10 S_Q H_5 H_9 H_6 C_5 C_7 C_1 S_7 S_J C_10",
     0x78, true, 11, 51, "C_10"},
};

TEST(CoreGameTest, ColumnsThatLockEachOtherLoseTheHand) {
  const auto far = std::chrono::steady_clock::now() + std::chrono::hours(1);
  for (const LockedColumns& hand : kLockedColumns) {
    const std::optional<solver::Deal> locked = solver::ParseDeal(hand.deal);
    ASSERT_TRUE(locked) << hand.name;
    solver::Deal near = *locked;
    std::swap(near[hand.swapped], near[hand.withStock]);
    ASSERT_EQ(solver::CardName(near[hand.swapped]), hand.swappedIn) << hand.name;
    for (bool lost : {true, false}) {
      const std::string name = std::string(hand.name) + (lost ? "" : ", near miss");
      for (int draw : {1, 3}) {
        const Position dealt = solver::DealPosition(lost ? *locked : near, draw);
        const Search::State s = Search::StateOf(dealt);
        const uint64_t cards = solver::ColumnCards(s, hand.columns);
        const uint64_t core = hand.talonHosts ? cards | solver::TalonHosts(s, cards) : cards;
        EXPECT_EQ(CoreGame(s, core).Lost(50000), lost) << name << ", draw " << draw;
        const bool asked = hand.talonHosts ? solver::DeadPosition::ColumnSetsWithTalonHostsLost(s, 50000, far)
                                           : solver::DeadPosition::ColumnSetsLost(s, 50000, far);
        EXPECT_EQ(asked, lost) << name << ", draw " << draw;
        if (hand.talonHosts) {
          EXPECT_FALSE(solver::DeadPosition::ColumnSetsLost(s, 50000, far)) << name << ": the cards alone are loose";
        }
        EXPECT_FALSE(solver::DeadPosition::PairsLost(s, 30000, far)) << name << ": the pairs are loose";
        // The search's own answer; three a tap, the near misses' stocks come in an order that loses them anyway.
        if (lost || draw == 1) {
          EXPECT_EQ(solver::Solve(dealt).outcome, lost ? solver::Outcome::Lost : solver::Outcome::Won)
              << name << ", draw " << draw;
        }
      }
    }
  }
}

}  // namespace
