// The solver against a plain search of every legal move on small hands: the
// same answer (won or lost) on each, and every winning move list legal under
// the plain rules. Also the names and deal lines the tool reads and writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "solver/DealText.h"
#include "solver/Solver.h"

namespace {

using solver::CardId;
using solver::Move;
using solver::Pile;
using solver::Position;

bool IsTop(Pile p) {
  return p <= Pile::Top_4;
}
std::vector<CardId>& PileCards(Position& p, Pile pile) {
  const size_t i = static_cast<size_t>(pile);
  return IsTop(pile) ? p.foundations[i] : p.columns[i - 4];
}

// The rules written out the long way, one tap or one card at a time.
struct Taken {
  const std::vector<CardId>* pile = nullptr;
  int column = -1;
  size_t at = 0;
};

// Where a face-up card that may be taken lies: the waste top, a foundation top, a column.
Taken Find(const Position& p, CardId card) {
  if (!p.waste.empty() && p.waste.back() == card) return {&p.waste, -1, p.waste.size() - 1};
  for (const auto& t : p.foundations)
    if (!t.empty() && t.back() == card) return {&t, -1, t.size() - 1};
  for (size_t i = 0; i < 7; ++i)
    for (size_t k = static_cast<size_t>(p.faceDown[i]); k < p.columns[i].size(); ++k)
      if (p.columns[i][k] == card) return {&p.columns[i], static_cast<int>(i), k};
  return {};
}

bool Legal(const Position& p, const Move& m) {
  if (m.stock) return !p.stock.empty() || !p.waste.empty();
  const Taken from = Find(p, m.card);
  const size_t i = static_cast<size_t>(m.to);
  const std::vector<CardId>& target = IsTop(m.to) ? p.foundations[i] : p.columns[i - 4];
  if (!from.pile || from.pile == &target) return false;
  if (IsTop(m.to)) {
    if (from.pile->size() - from.at != 1) return false;
    return target.empty() ? solver::Rank(m.card) == 1
                          : solver::Suit(target.back()) == solver::Suit(m.card) &&
                                solver::Rank(target.back()) + 1 == solver::Rank(m.card);
  }
  return target.empty() ? solver::Rank(m.card) == 13
                        : solver::Rank(target.back()) == solver::Rank(m.card) + 1 &&
                              solver::IsRed(target.back()) != solver::IsRed(m.card);
}

bool ApplyPlain(Position& p, const Move& m) {
  if (!Legal(p, m)) return false;
  if (m.stock) {
    if (p.stock.empty()) {
      p.stock.assign(p.waste.rbegin(), p.waste.rend());
      p.waste.clear();
      return true;
    }
    for (int k = 0; k < p.draw && !p.stock.empty(); ++k) {
      p.waste.push_back(p.stock.back());
      p.stock.pop_back();
    }
    return true;
  }
  const Taken from = Find(p, m.card);
  auto& source = const_cast<std::vector<CardId>&>(*from.pile);
  std::vector<CardId>& target = PileCards(p, m.to);
  target.insert(target.end(), source.begin() + static_cast<std::ptrdiff_t>(from.at), source.end());
  source.resize(from.at);
  // A column's new last card turns face up.
  if (from.column >= 0 && !source.empty() &&
      p.faceDown[static_cast<size_t>(from.column)] == static_cast<int>(source.size()))
    --p.faceDown[static_cast<size_t>(from.column)];
  return true;
}

bool IsWon(const Position& p) {
  size_t up = 0;
  for (const auto& t : p.foundations) up += t.size();
  return up == solver::kDeckSize;
}

// Which column holds what does not matter, only what the columns hold.
std::string KeyOf(const Position& p) {
  std::array<std::string, 7> columns;
  for (size_t i = 0; i < 7; ++i) {
    columns[i] += static_cast<char>(p.faceDown[i]);
    columns[i].append(p.columns[i].begin(), p.columns[i].end());
  }
  std::sort(columns.begin(), columns.end());
  std::string key;
  for (const std::string& c : columns) key += c + '|';
  for (const auto& t : p.foundations) key += static_cast<char>(t.size());
  key.append(p.stock.begin(), p.stock.end());
  key += '|';
  key.append(p.waste.begin(), p.waste.end());
  return key;
}

// Every move of every card to every pile, and the tap: won or not. Only the
// cards a foundation could lose are kept to its top one at the start: with all
// of them free to come down a small hand is as large as a whole deal.
bool PlainWinnable(const Position& start) {
  std::array<int, 4> floor{};
  for (const auto& t : start.foundations)
    if (!t.empty()) floor[static_cast<size_t>(solver::Suit(t[0]))] = static_cast<int>(t.size()) - 1;
  std::set<std::string> seen{KeyOf(start)};
  std::vector<Position> todo{start};
  while (!todo.empty()) {
    Position p = std::move(todo.back());
    todo.pop_back();
    if (IsWon(p)) return true;
    // Every face-up card that could be taken: the waste top, the foundation tops, the columns' face-up cards.
    std::vector<CardId> movable;
    if (!p.waste.empty()) movable.push_back(p.waste.back());
    for (const auto& t : p.foundations)
      if (!t.empty() && solver::Rank(t.back()) > floor[static_cast<size_t>(solver::Suit(t.back()))])
        movable.push_back(t.back());
    for (size_t i = 0; i < 7; ++i)
      movable.insert(movable.end(), p.columns[i].begin() + p.faceDown[i], p.columns[i].end());
    std::vector<Move> moves{Move{true, 0, Pile::Top_1}};
    for (CardId c : movable)
      for (int pile = 0; pile < 11; ++pile) moves.push_back(Move{false, c, static_cast<Pile>(pile)});
    for (const Move& m : moves) {
      if (!Legal(p, m)) continue;
      Position next = p;
      ApplyPlain(next, m);
      if (seen.insert(KeyOf(next)).second) todo.push_back(std::move(next));
    }
  }
  return false;
}

std::string Describe(const Position& p) {
  std::string text;
  auto list = [&text](const char* name, const std::vector<CardId>& cards, int down = 0) {
    text += name;
    for (size_t k = 0; k < cards.size(); ++k)
      text += (static_cast<int>(k) < down ? " (" : " ") + solver::CardName(cards[k]) +
              (static_cast<int>(k) < down ? ")" : "");
    text += "\n";
  };
  for (size_t i = 0; i < 7; ++i) list("column", p.columns[i], p.faceDown[i]);
  for (const auto& t : p.foundations) list("foundation", t);
  list("stock", p.stock);
  list("waste", p.waste);
  return text;
}

// A small hand: most of each suit already up, the rest spread over the
// columns (some face down), the stock and the waste.
Position SmallHand(std::mt19937& rng, int draw) {
  Position p;
  p.draw = draw;
  std::vector<CardId> out;
  std::array<int, 4> order = {0, 1, 2, 3};
  std::shuffle(order.begin(), order.end(), rng);
  for (int s = 0; s < 4; ++s) {
    const int suit = order[static_cast<size_t>(s)];
    const int up = std::uniform_int_distribution<int>(9, 11)(rng);
    for (int r = 1; r <= 13; ++r)
      (r <= up ? p.foundations[static_cast<size_t>(s)] : out).push_back(static_cast<CardId>(suit * 13 + r - 1));
  }
  std::shuffle(out.begin(), out.end(), rng);
  const size_t talon = std::uniform_int_distribution<size_t>(0, std::min<size_t>(out.size(), 6))(rng);
  for (size_t k = 0; k < talon; ++k) (rng() % 3 == 0 ? p.waste : p.stock).push_back(out[k]);
  // Every column in use, so that kings find no room and hands can be lost.
  for (size_t k = talon; k < out.size(); ++k) p.columns[k < talon + 7 ? k - talon : rng() % 7].push_back(out[k]);
  for (size_t i = 0; i < 7; ++i)
    if (!p.columns[i].empty())
      p.faceDown[i] = std::max(0, static_cast<int>(p.columns[i].size()) - 1 - static_cast<int>(rng() % 2));
  return p;
}

constexpr int kHands = 60;

TEST(SolverRulesTest, AgreesWithAPlainSearchOfEveryMoveOnSmallHands) {
  // Also when the search starts over every few positions and asks the loss proofs early: the dead ends it
  // keeps and the narrowed games it cuts with must never hide a win.
  solver::Budget once{30, size_t{8} << 20};
  once.restartAfter = 0;
  solver::Budget restarting = once;
  restarting.restartAfter = 3;
  restarting.proofsAfter = 3;
  std::mt19937 rng(20261224);
  for (int draw : {1, 3}) {
    for (int n = 0; n < kHands; ++n) {
      const Position hand = SmallHand(rng, draw);
      ASSERT_EQ(solver::CheckPosition(hand), "");
      const bool plain = PlainWinnable(hand);
      for (const solver::Budget& budget : {once, restarting}) {
        const solver::Result r = solver::Solve(hand, budget);
        ASSERT_NE(r.outcome, solver::Outcome::Undecided) << "hand " << n;
        ASSERT_EQ(r.outcome == solver::Outcome::Won, plain)
            << "draw " << draw << ", hand " << n << ", restart after " << budget.restartAfter << "\n"
            << Describe(hand);
        if (!plain) continue;
        Position replay = hand;
        for (size_t k = 0; k < r.moves.size(); ++k)
          ASSERT_TRUE(ApplyPlain(replay, r.moves[k]))
              << "hand " << n << ", move " << k << " " << solver::MoveText(r.moves[k]);
        EXPECT_TRUE(IsWon(replay)) << "hand " << n;
      }
    }
  }
}

CardId C(int suit, int rank) {
  return static_cast<CardId>(suit * 13 + rank - 1);
}
constexpr int kClubs = 0, kSpades = 1, kHearts = 2, kDiamonds = 3;

// Every suit up to its nine; the tens and queens hidden under kings and jacks
// that have nowhere to go, every column taken.
Position Deadlock(int draw) {
  Position p;
  p.draw = draw;
  for (int suit = 0; suit < 4; ++suit)
    for (int r = 1; r <= 9; ++r) p.foundations[static_cast<size_t>(suit)].push_back(C(suit, r));
  p.columns = {{{C(kClubs, 10), C(kSpades, 12), C(kClubs, 13)},
                {C(kSpades, 10), C(kHearts, 12), C(kSpades, 13)},
                {C(kHearts, 10), C(kDiamonds, 12), C(kHearts, 13)},
                {C(kDiamonds, 10), C(kClubs, 12), C(kDiamonds, 13)},
                {C(kDiamonds, 11), C(kClubs, 11)},
                {C(kSpades, 11)},
                {C(kHearts, 11)}}};
  p.faceDown = {2, 2, 2, 2, 1, 0, 0};
  return p;
}

TEST(SolverRulesTest, HandBuiltLostHandsAreLostForThePlainSearchToo) {
  for (int draw : {1, 3}) {
    const Position p = Deadlock(draw);
    ASSERT_EQ(solver::CheckPosition(p), "");
    EXPECT_EQ(solver::Solve(p).outcome, solver::Outcome::Lost) << "draw " << draw;
    EXPECT_FALSE(PlainWinnable(p)) << "draw " << draw;
  }
  // The club ten moved to the stock under the diamond jack: one card a tap reaches it, three a tap
  // always turn up the jack on top of it, which has nowhere to go.
  for (int draw : {1, 3}) {
    Position p = Deadlock(draw);
    p.columns[0] = {C(kSpades, 12), C(kClubs, 13)};
    p.faceDown[0] = 1;
    p.columns[4] = {C(kClubs, 11)};
    p.faceDown[4] = 0;
    p.stock = {C(kDiamonds, 11), C(kClubs, 10)};
    ASSERT_EQ(solver::CheckPosition(p), "");
    const solver::Result r = solver::Solve(p);
    EXPECT_EQ(r.outcome, draw == 1 ? solver::Outcome::Won : solver::Outcome::Lost) << "draw " << draw;
    EXPECT_EQ(PlainWinnable(p), draw == 1) << "draw " << draw;
    if (draw == 1) {
      ASSERT_FALSE(r.moves.empty());
      EXPECT_EQ(r.moves[0], (Move{true, 0, Pile::Top_1})) << "the ten is first drawn";
    }
  }
}

// A foundation pile holding its suit from the ace up to `rank`.
void Up(Position& p, size_t pile, int suit, int rank) {
  for (int r = 1; r <= rank; ++r) p.foundations[pile].push_back(C(suit, r));
}

// The heart ten lies face down on the heart nine (which must go up before it)
// and on both black jacks (the only cards it could lie on), under a king.
Position TenOverItsNeeds(int draw) {
  Position p;
  p.draw = draw;
  Up(p, 0, kClubs, 10);
  Up(p, 1, kSpades, 10);
  Up(p, 2, kHearts, 8);
  Up(p, 3, kDiamonds, 13);
  p.columns[0] = {C(kClubs, 11), C(kSpades, 11), C(kHearts, 9), C(kHearts, 10), C(kClubs, 13)};
  p.faceDown[0] = 4;
  p.stock = {C(kClubs, 12), C(kSpades, 12), C(kSpades, 13), C(kHearts, 11), C(kHearts, 12), C(kHearts, 13)};
  return p;
}

TEST(SolverRulesTest, ACardOverEverythingItNeedsLosesTheHandAtOnce) {
  for (int draw : {1, 3}) {
    const Position blocked = TenOverItsNeeds(draw);
    ASSERT_EQ(solver::CheckPosition(blocked), "");
    const solver::Result r = solver::Solve(blocked);
    EXPECT_EQ(r.outcome, solver::Outcome::Lost) << "draw " << draw;
    EXPECT_EQ(r.positions, 0u) << "proved before any search";
    EXPECT_FALSE(PlainWinnable(blocked)) << "draw " << draw;
  }
  // Near misses: one black jack out in the stock, or the nine not under the ten: the ten can move some
  // day, so the check must let the search decide (and agree with the plain search).
  std::vector<Position> near;
  for (int draw : {1, 3}) {
    Position jackOut = TenOverItsNeeds(draw);
    jackOut.columns[0] = {C(kClubs, 11), C(kHearts, 9), C(kHearts, 10), C(kClubs, 13)};
    jackOut.faceDown[0] = 3;
    jackOut.stock.push_back(C(kSpades, 11));
    near.push_back(jackOut);
    Position nineOut = TenOverItsNeeds(draw);
    nineOut.columns[0] = {C(kClubs, 11), C(kSpades, 11), C(kHearts, 10), C(kClubs, 13)};
    nineOut.faceDown[0] = 3;
    nineOut.waste.push_back(C(kHearts, 9));
    near.push_back(nineOut);
  }
  for (const Position& p : near) {
    ASSERT_EQ(solver::CheckPosition(p), "");
    const solver::Result r = solver::Solve(p);
    EXPECT_GT(r.positions, 0u) << Describe(p);
    ASSERT_NE(r.outcome, solver::Outcome::Undecided);
    EXPECT_EQ(r.outcome == solver::Outcome::Won, PlainWinnable(p)) << Describe(p);
  }
}

TEST(SolverRulesTest, ACapOnPositionsGivesTheSameAnswerEveryTime) {
  // A deal won after some thousands of positions.
  const std::optional<solver::Deal> deal = solver::ParseDeal(
      "C_10 S_9 S_3 C_K H_4 H_1 C_Q C_7 S_6 C_3 C_4 D_9 C_9 S_10 H_J H_2 D_6 S_4 D_1 H_3 S_Q D_3 D_J C_5 S_J D_K "
      "D_7 D_4 D_5 D_Q H_5 H_Q H_7 H_9 S_7 S_2 C_6 S_1 D_2 H_10 C_1 C_J D_8 S_8 C_2 S_5 H_8 H_K H_6 D_10 S_K C_8");
  ASSERT_TRUE(deal);
  const Position p = solver::DealPosition(*deal, 1);
  solver::Budget tight;
  tight.positions = 1;
  EXPECT_EQ(solver::Solve(p, tight).outcome, solver::Outcome::Undecided);
  const solver::Result full = solver::Solve(p);
  ASSERT_EQ(full.outcome, solver::Outcome::Won);
  solver::Budget exact;
  exact.positions = full.positions;
  const solver::Result again = solver::Solve(p, exact);
  EXPECT_EQ(again.outcome, solver::Outcome::Won);
  EXPECT_EQ(again.moves, full.moves);
  exact.positions = full.positions - 1;
  EXPECT_EQ(solver::Solve(p, exact).outcome, solver::Outcome::Undecided) << "one position short of the win";
}

// A hand the table can hold after a bottom deal: a column of 18 cards whose
// face-up ones are out of order, and a stock whose cards can only go onto it.
Position TallColumn(int draw) {
  Position p;
  p.draw = draw;
  Up(p, 0, kSpades, 13);
  Up(p, 1, kDiamonds, 13);
  p.columns[0] = {C(kClubs, 13)};
  p.columns[1] = {C(kHearts, 13)};
  p.columns[6] = {C(kClubs, 1), C(kHearts, 1), C(kClubs, 2),  C(kHearts, 2),  C(kClubs, 3),  C(kHearts, 3),
                  C(kClubs, 4), C(kHearts, 4), C(kClubs, 5),  C(kHearts, 5),  C(kClubs, 6),  C(kHearts, 7),
                  C(kClubs, 8), C(kHearts, 9), C(kClubs, 10), C(kHearts, 11), C(kClubs, 12), C(kHearts, 12)};
  p.faceDown[6] = 6;
  p.stock = {C(kHearts, 6), C(kHearts, 8), C(kClubs, 7), C(kClubs, 9), C(kHearts, 10), C(kClubs, 11)};
  return p;
}

TEST(SolverRulesTest, AColumnOutOfOrderMayGrowPastARunsLength) {
  for (int draw : {1, 3}) {
    const Position p = TallColumn(draw);
    ASSERT_EQ(solver::CheckPosition(p), "");
    const solver::Result r = solver::Solve(p);
    ASSERT_NE(r.outcome, solver::Outcome::Undecided) << "draw " << draw;
    if (r.outcome == solver::Outcome::Lost) {
      EXPECT_FALSE(PlainWinnable(p)) << "draw " << draw;
      continue;
    }
    // The plain search brings down only each foundation's top card, so a win may lie beyond it: the
    // moves themselves are the proof.
    Position replay = p;
    for (size_t k = 0; k < r.moves.size(); ++k)
      ASSERT_TRUE(ApplyPlain(replay, r.moves[k])) << "draw " << draw << ", move " << k;
    EXPECT_TRUE(IsWon(replay)) << "draw " << draw;
  }
}

TEST(SolverRulesTest, NamesAndDealLinesRoundTrip) {
  for (int c = 0; c < solver::kDeckSize; ++c)
    EXPECT_EQ(solver::ParseCard(solver::CardName(static_cast<CardId>(c))), static_cast<CardId>(c));
  EXPECT_EQ(solver::CardName(0), "C_1");
  EXPECT_EQ(solver::CardName(13 + 9), "S_10");
  EXPECT_EQ(solver::CardName(51), "D_K");
  for (const char* bad : {"", "C_0", "X_1", "C_14", "C1", "c_1"}) EXPECT_FALSE(solver::ParseCard(bad)) << bad;
  EXPECT_EQ(solver::ParsePile("Field_7"), Pile::Field_7);
  EXPECT_FALSE(solver::ParsePile("Bag"));
  EXPECT_EQ(solver::MoveText(Move{false, 26, Pile::Top_2}), "H_1>Top_2");
  EXPECT_EQ(solver::MoveText(Move{true, 0, Pile::Top_1}), "stock");

  solver::Deal deal{};
  for (size_t i = 0; i < deal.size(); ++i) deal[i] = static_cast<CardId>((i * 7) % 52);
  const std::string line = solver::DealText(deal);
  EXPECT_EQ(solver::ParseDeal(line), deal);
  EXPECT_FALSE(solver::ParseDeal(line.substr(0, line.rfind(' '))));  // 51 cards
  EXPECT_FALSE(solver::ParseDeal(line + " C_1"));                    // 53
  std::string twice = line;
  twice.replace(0, 3, "C_8");  // C_1 → C_8, which the line already holds
  EXPECT_FALSE(solver::ParseDeal(twice));

  const Position p = solver::DealPosition(deal, 3);
  EXPECT_EQ(p.columns[6].size(), 7u);
  EXPECT_EQ(p.faceDown[6], 6);
  EXPECT_EQ(p.stock.back(), deal[51]) << "the deal line's last card is drawn first";
  EXPECT_EQ(solver::CheckPosition(p), "");
}

TEST(SolverRulesTest, RejectsHandsTheTableCannotHold) {
  solver::Deal deal{};
  for (size_t i = 0; i < deal.size(); ++i) deal[i] = static_cast<CardId>(i);
  Position p = solver::DealPosition(deal, 1);
  Position twice = p;
  twice.stock[0] = twice.stock[1];
  EXPECT_NE(solver::CheckPosition(twice), "");
  EXPECT_EQ(solver::Solve(twice).outcome, solver::Outcome::Undecided);
  Position hidden = p;
  hidden.faceDown[3] = 4;  // the last card of a column face down
  EXPECT_NE(solver::CheckPosition(hidden), "");
  Position draw2 = p;
  draw2.draw = 2;
  EXPECT_NE(solver::CheckPosition(draw2), "");
}

}  // namespace
