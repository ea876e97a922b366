// The solver's answers on seeded deals, checked by the game itself: every won
// move list is played on the real table (booted headless), each card dropped
// where the move names and accepted by the table's own drop rules, up to a
// won hand; the seeded deals are the table's own shuffles; and the share of
// won deals agrees with what is known for these rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#include "../../tools/solve/SeededDeal.h"
#include "data/PlayerData.h"
#include "game/GameManager.h"
#include "solver/Solver.h"
#include "support/TestGame.h"
#include "table/Card.h"
#include "table/CardBag.h"
#include "table/CardManager.h"

namespace {

constexpr int kSeeds = 100;
// Enough for the great majority of deals even under the sanitizers; what is
// left undecided only widens the interval the share is checked with.
constexpr double kBudgetSeconds = 0.25;

class SolverReplayTest : public testsupport::TestGame {
 protected:
  void SetUp() override {
    TestGame::SetUp();
    Boot();
    ASSERT_TRUE(StepUntilLoaded());
    table_ = game().CardMgr;
    ASSERT_NE(table_, nullptr);
  }

  // The deal laid on the table as the game restores a hand.
  void Lay(const solver::Position& p) {
    LocalCardData& hand = game().playerData.GetPlayCardData();
    hand.Clear();
    // A new deal starts a new history (otherwise every save writes all the earlier deals' moves again).
    game().playerData.ClearHistory();
    const std::array<std::vector<CardData>*, 7> fields = {&hand.field_1, &hand.field_2, &hand.field_3, &hand.field_4,
                                                          &hand.field_5, &hand.field_6, &hand.field_7};
    for (size_t i = 0; i < 7; ++i)
      for (size_t k = 0; k < p.columns[i].size(); ++k) {
        CardData d(static_cast<ECard>(p.columns[i][k]));
        if (static_cast<int>(k) >= p.faceDown[i]) d.Open();
        fields[i]->push_back(d);
      }
    for (solver::CardId c : p.stock) hand.remain.emplace_back(static_cast<ECard>(c));
    hand.threeCard = p.draw == 3;
    ASSERT_TRUE(table_->LoadPlayData());
    table_->EndCardDrag();
  }

  Card* Find(solver::CardId c) const {
    for (Card* card : table_->ObjPool)
      if (card->Active() && card->GetCardNum() == static_cast<ECard>(c)) return card;
    return nullptr;
  }

  // One move as a player makes it: a tap on the stock, or the card picked up
  // (if the table lets it be) and released over the named pile.
  ::testing::AssertionResult Play(const solver::Move& m) {
    if (m.stock) {
      if (table_->GetCardList(EField::Bag).empty())
        return ::testing::AssertionFailure() << "a tap on an empty stock and waste";
      table_->BagDeck->Flip();
      return ::testing::AssertionSuccess();
    }
    // Every card straight to its resting place (no frames run between moves), so that the drop is
    // judged where the cards lie.
    for (Card* c : table_->ObjPool)
      if (c->Active()) c->ReturnToBasePos(true, false);
    Card* card = Find(m.card);
    if (!card) return ::testing::AssertionFailure() << solver::CardName(m.card) << " is not on the table";
    const EField from = card->Field();
    const bool takeable = from == EField::Bag ? table_->BagDeck->GetDragCard() == card : card->IsOpen();
    if (!takeable) return ::testing::AssertionFailure() << solver::MoveText(m) << ": the card cannot be picked up";
    const EField to = static_cast<EField>(static_cast<int>(EField::Top_1) + static_cast<int>(m.to));
    const Card* last = table_->GetLastCard(to);
    // Released over the target; a column's card a little below its centre, as a player drags it, out of
    // reach of the foundations above (which the table tries first).
    engine::Vec3 over = last ? last->position() : table_->GetFieldObject(to)->position();
    if (m.to >= solver::Pile::Field_1) over.y -= 0.45f * table_->CardGrobalSize.y;
    card->SetPosition(over);
    if (!table_->CheckDrop(card, false) || card->Field() != to)
      return ::testing::AssertionFailure()
             << solver::MoveText(m) << ": the table does not take it there from " << EnumName(from) << " (it lies in "
             << EnumName(card->Field()) << ", onto " << (last ? EnumName(last->GetCardNum()) : "nothing") << ")";
    table_->RewardDrop(from, card);
    return ::testing::AssertionSuccess();
  }

  CardManager* table_ = nullptr;
};

// Solves the seeds 1 … kSeeds on a few threads (the solver keeps no shared state).
std::vector<solver::Result> SolveSeeds(int draw) {
  std::vector<solver::Result> results(kSeeds);
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  const unsigned threads = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
  for (unsigned t = 0; t < threads; ++t)
    workers.emplace_back([&] {
      for (int i = next++; i < kSeeds; i = next++) {
        const solver::Position p = solver::DealPosition(solvetool::SeededDeal(static_cast<uint64_t>(i + 1)), draw);
        results[static_cast<size_t>(i)] = solver::Solve(p, solver::Budget{kBudgetSeconds, size_t{16} << 20});
      }
    });
  for (std::thread& w : workers) w.join();
  return results;
}

// The 95 % Wilson interval of a share.
std::pair<double, double> Wilson(int hits, int n) {
  const double z = 1.96, p = static_cast<double>(hits) / n;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4.0 * n * n)) / (1 + z * z / n);
  return {centre - half, centre + half};
}

TEST_F(SolverReplayTest, ASeededDealIsTheTablesOwnShuffleForThatSeed) {
  for (uint64_t seed : {1u, 2u, 77u, 123456u}) {
    engine().random().Seed(seed);
    std::vector<CardData> fresh = CardManager::NewDeckData();
    const std::vector<CardData> deck = table_->Shuffle(fresh, 0);
    std::vector<solver::CardId> ids;
    for (const CardData& d : deck) ids.push_back(static_cast<solver::CardId>(d.GetNum()));
    EXPECT_EQ(solvetool::SeededDeal(seed), solvetool::FromDeckOrder(ids)) << "seed " << seed;
  }
}

TEST_F(SolverReplayTest, EveryWonMoveListWinsOnTheTableAndTheWonSharesAreTheKnownOnes) {
  // Known shares of winnable deals for these rules (unlimited passes).
  struct Known {
    int draw;
    double low, high;
  };
  for (const Known known : {Known{1, 0.90, 0.92}, Known{3, 0.80, 0.835}}) {
    const std::vector<solver::Result> results = SolveSeeds(known.draw);
    int won = 0, undecided = 0;
    for (int i = 0; i < kSeeds; ++i) {
      const solver::Result& r = results[static_cast<size_t>(i)];
      if (r.outcome == solver::Outcome::Undecided) ++undecided;
      if (r.outcome != solver::Outcome::Won) continue;
      ++won;
      Lay(solver::DealPosition(solvetool::SeededDeal(static_cast<uint64_t>(i + 1)), known.draw));
      for (size_t k = 0; k < r.moves.size(); ++k) {
        ASSERT_TRUE(Play(r.moves[k])) << "draw " << known.draw << ", seed " << i + 1 << ", move " << k;
        if (k % 8 == 7) Step(1);  // lets the engine clear the cards' stopped flights
      }
      ASSERT_TRUE(table_->IsComplete()) << "draw " << known.draw << ", seed " << i + 1;
    }
    // Won deals are a floor, won and undecided a ceiling; each must leave the known share possible.
    const auto floor = Wilson(won, kSeeds);
    const auto ceiling = Wilson(won + undecided, kSeeds);
    std::printf("draw %d: won %d, lost %d, undecided %d of %d; won share %.3f (95%% %.3f … %.3f)\n", known.draw, won,
                kSeeds - won - undecided, undecided, kSeeds, static_cast<double>(won) / kSeeds, floor.first,
                floor.second);
    EXPECT_LE(floor.first, known.high) << "draw " << known.draw << ": more deals won than these rules allow";
    EXPECT_GE(ceiling.second, known.low) << "draw " << known.draw << ": too many deals called lost";
  }
}

}  // namespace
