// Winnable deals, the "no moves left" notice and the statistics, in the real
// game through its buttons: the options' switch and what it deals, the notice
// for a hand proved lost (and none while undecided, none for a hand that has
// moved on), and the statistics of won, stopped and killed hands.

#include <gtest/gtest.h>

#include <algorithm>

#include "data/DataString.h"
#include "data/LocalDataManager.h"
#include "engine/Settings.h"
#include "solver/DealText.h"
#include "solver/Solver.h"
#include "table/Card.h"
#include "table/CardBag.h"
#include "table/CardManager.h"
#include "table/NoMovesCheck.h"
#include "table/WinnableDealPool.h"
#include "table/WinnableDeals.h"
#include "ui/OptionsGame.h"
#include "ui/PopUpMainOption.h"
#include "ui/PopUpStatistics.h"
#include "ui/UIGameClear.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UISwitchButton.h"

namespace {

using Key = LocalDataManager::Key;

CardData Face(ECard c, bool open) {
  CardData d(c);
  if (open) d.Open();
  return d;
}

std::vector<CardData> Pile(std::initializer_list<ECard> down, std::initializer_list<ECard> up) {
  std::vector<CardData> pile;
  for (ECard c : down) pile.push_back(Face(c, false));
  for (ECard c : up) pile.push_back(Face(c, true));
  return pile;
}

class WinnableGameTest : public optionstest::OptionsGame {
 protected:
  static constexpr int64_t kPoints = 500;

  CardManager& table() { return *play().gameBoard; }
  LocalCardData& StoredHand() {
    PlayerData& p = player();
    p.LoadPlayerData();
    return p.GetPlayCardData();
  }
  void KeepStoredHand() {
    player().SavePlayerData();
    engine().prefs().Flush();
  }
  // Clubs and spades home, the two red twos buried under a five no card takes,
  // and one card in the stock that nothing takes either: lost once it is drawn.
  void StoreLostHand() {
    using C = ECard;
    LocalCardData& hand = StoredHand();
    for (int id = 0; id < 26; ++id) (id < 13 ? hand.top_1 : hand.top_2).push_back(Face(static_cast<C>(id), true));
    hand.top_3 = Pile({}, {C::H_1});
    hand.top_4 = Pile({}, {C::D_1});
    hand.field_1 = Pile({C::H_2, C::D_2}, {C::D_5});
    hand.field_2 = Pile({C::H_3, C::H_4}, {C::D_J});
    hand.field_3 = Pile({C::D_3, C::D_4}, {C::D_Q});
    hand.field_4 = Pile({C::H_5}, {C::H_6});
    hand.field_5 = Pile({C::H_7}, {C::H_8});
    hand.field_6 = Pile({C::H_10, C::H_J}, {C::H_Q});
    hand.field_7 = Pile({C::H_K, C::D_6, C::D_7, C::D_8, C::D_9, C::D_10}, {C::D_K});
    hand.remain = Pile({C::H_9}, {});
    ASSERT_TRUE(hand.IsValid());
    KeepStoredHand();
  }
  // Every card home but the king of diamonds, alone on Field_1.
  void StoreNearlyWonHand() {
    LocalCardData& hand = StoredHand();
    for (auto [pile, first] : {std::pair{&hand.top_1, 0}, {&hand.top_2, 13}, {&hand.top_3, 26}, {&hand.top_4, 39}})
      for (int id = first; id < first + 13; ++id) pile->push_back(Face(static_cast<ECard>(id), true));
    hand.top_4.pop_back();
    hand.field_1 = Pile({}, {ECard::D_K});
    hand.point = kPoints;
    hand.auto_ = true;
    hand.time = 20;
    KeepStoredHand();
  }
  Card* Find(ECard c) {
    for (Card* card : table().ObjPool)
      if (card->Active() && card->GetCardNum() == c) return card;
    return nullptr;
  }
  // A tap on the stock, as the finger does it.
  void TapStock() { TapAt(table().BagDeck->position()); }
  // A tap on a card sends it to its first legal place.
  void TapCard(ECard c) {
    Card* card = Find(c);
    ASSERT_NE(card, nullptr);
    TapAt(card->position());
  }
  bool PaidOut() { return play().step == EGameStep::Clear && !play().isChangeStep; }
  void StepUntilPaidOut() {
    for (int frame = 0; frame < 2000 && !PaidOut(); ++frame) Step();
    ASSERT_TRUE(PaidOut());
  }
  // The statistics the next start finds in the store.
  std::vector<StatisticsData> StoredStatistics() {
    std::vector<StatisticsData> stats;
    LocalDataManager::instance().SaveData_Get(Key::Statistics, stats);
    InitStatistics(stats);
    return stats;
  }
  static solver::Outcome Decide(const std::vector<CardData>& deck, int draw) {
    solver::Budget budget;
    budget.seconds = 30;
    return solver::Solve(solver::DealPosition(WinnableDeals::ToDeal(deck), draw), budget).outcome;
  }
};

// --- the switch and the deal -------------------------------------------------------------------

TEST_F(WinnableGameTest, TheSwitchIsOnForANewPlayerAndTheOptionsKeepItUnderItsOwnKey) {
  BootReturningPlayer();
  TapButton("Option");
  auto* options = Open<PopUpMainOption>(EPopUp::Option_main);
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->WinnableDeal->Switch);
  EXPECT_TRUE(player().WinnableOnly());
  const std::string basicBefore = LocalDataManager::instance().SaveData_Get(Key::Basic);

  TapButton("WinnableDeal");
  EXPECT_FALSE(options->WinnableDeal->Switch);
  EXPECT_FALSE(player().WinnableOnly());
  Step();
  std::optional<DealOptionData> stored =
      GameDefine::StringToData<DealOptionData>(LocalDataManager::instance().SaveData_Get(Key::DealOption));
  ASSERT_TRUE(stored.has_value());
  EXPECT_FALSE(stored->WinnableOnly);
  EXPECT_EQ(LocalDataManager::instance().SaveData_Get(Key::Basic), basicBefore) << "the settings record is as it was";

  Restart();
  PlayerData again;
  again.LoadPlayerData();
  EXPECT_FALSE(again.WinnableOnly());
}

TEST_F(WinnableGameTest, WithTheSwitchOnTheDealtHandIsOneTheSolverWins) {
  BootReturningPlayer();
  engine().settings().SetNumber("deals.winnableSeconds",
                                10);  // every shuffle decided: the deal depends on the seed only
  table().PrepareWinnableDeal();
  StartHand();
  const LocalCardData& hand = player().GetPlayCardData();
  ASSERT_EQ(hand.deck.size(), 52u);
  EXPECT_TRUE(table().winnable->LastWasProved()) << "a shuffle of its own, proved while the island showed";
  EXPECT_EQ(Decide(hand.deck, 1), solver::Outcome::Won);
  EXPECT_TRUE(table().winnable->Take(1).has_value()) << "the next hand is ready before this one is played";
}

TEST_F(WinnableGameTest, WhenNoShuffleIsProvedTheHandComesFromThePoolAndIsStoredBeforeItIsLaid) {
  engine().settings().SetNumber("deals.winnableSeconds", 0);
  BootReturningPlayer();
  TapButton("Btn_Start");
  StepUntil(EGameStep::Play);
  // The first frames of the deal: the hand on disk is already the pool's deal.
  const LocalCardData& hand = player().GetPlayCardData();
  ASSERT_EQ(hand.deck.size(), 52u);
  const std::string line = solver::DealText(WinnableDeals::ToDeal(hand.deck));
  EXPECT_NE(std::find(winnablepool::kDeals.begin(), winnablepool::kDeals.end(), line), winnablepool::kDeals.end());
  EXPECT_FALSE(table().winnable->LastWasProved());
  Step();
  std::optional<LocalCardData> stored =
      GameDefine::StringToData<LocalCardData>(LocalDataManager::instance().SaveData_Get(Key::CardData));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(solver::DealText(WinnableDeals::ToDeal(stored->deck)), line);
}

TEST_F(WinnableGameTest, WithTheSwitchOffTheHandIsTodaysShuffle) {
  BootReturningPlayer();
  player().SetWinnableOnly(false);
  StartHand();
  const std::string line = solver::DealText(WinnableDeals::ToDeal(player().GetPlayCardData().deck));
  EXPECT_EQ(std::find(winnablepool::kDeals.begin(), winnablepool::kDeals.end(), line), winnablepool::kDeals.end());
  EXPECT_FALSE(table().winnable->LastWasProved());
}

// --- no moves left ------------------------------------------------------------------------------

TEST_F(WinnableGameTest, AHandProvedLostAfterAMoveShowsTheNoticeAndItsRevertTakesTheMoveBack) {
  StoreLostHand();
  BootReturningPlayer();
  StartHand();
  Step(10);
  EXPECT_FALSE(popUps().IsOpen(EPopUp::NoMoves)) << "not before the player has moved";

  TapStock();
  Step(2);
  ASSERT_TRUE(popUps().IsOpen(EPopUp::NoMoves));
  EXPECT_EQ(table().BagDeck->open.size(), 1u);
  EXPECT_TRUE(logs.Contains("No moves left"));

  const int64_t items = player().GetCurrency(ECurrency::Skill_Revert);
  ASSERT_GT(items, 0);
  StepSeconds(0.5);
  TapButton("NoMoves_Revert");
  StepSeconds(1);
  EXPECT_EQ(table().BagDeck->remain.size(), 1u) << "the draw is taken back";
  EXPECT_EQ(player().GetCurrency(ECurrency::Skill_Revert), items - 1) << "paid as the skill button pays";
}

TEST_F(WinnableGameTest, NoNoticeWhileTheSolverCannotDecide) {
  StoreLostHand();
  BootReturningPlayer();
  engine().settings().SetNumber("deals.noMovesSeconds", 0);  // no time: every answer is undecided
  StartHand();
  TapStock();
  StepSeconds(2);
  EXPECT_NE(table().noMoves->asked(), 0u) << "the hand was asked about";
  EXPECT_FALSE(popUps().IsOpen(EPopUp::NoMoves));
  EXPECT_FALSE(logs.Contains("No moves left"));
}

TEST_F(WinnableGameTest, AnAnswerAboutAHandThatHasMovedOnIsDropped) {
  StoreLostHand();
  BootReturningPlayer();
  StartHand();
  TapStock();  // the draw is asked about in its frame
  const uint64_t drawn = table().noMoves->asked();
  ASSERT_EQ(drawn, table().HandState());
  table().BagDeck->Flip();  // the waste turned over before the answer is taken
  ASSERT_NE(table().HandState(), drawn);
  Step();
  EXPECT_FALSE(popUps().IsOpen(EPopUp::NoMoves)) << "the answer about the drawn hand is dropped";
  EXPECT_NE(table().noMoves->shown(), drawn);
  Step();
  EXPECT_TRUE(popUps().IsOpen(EPopUp::NoMoves)) << "the hand as it stands is lost too";
  EXPECT_EQ(table().noMoves->shown(), table().HandState());
}

TEST_F(WinnableGameTest, TheNoticeReplaysTheSameDealOrDealsANewHand) {
  StoreLostHand();
  BootReturningPlayer();
  StartHand();
  TapStock();
  Step(2);
  ASSERT_TRUE(popUps().IsOpen(EPopUp::NoMoves));
  StepSeconds(0.5);
  TapButton("NoMoves_NewGame");
  StepSeconds(4);
  EXPECT_FALSE(popUps().IsOpen(EPopUp::NoMoves));
  const std::vector<CardData> dealt = player().GetPlayCardData().deck;
  ASSERT_EQ(dealt.size(), 52u) << "a new hand was dealt";
  EXPECT_EQ(table().GetCardList(EField::Top_1).size(), 0u);

  // The same deal again, through the notice's replay, when the new hand is stuck too.
  PopUpManager& pm = popUps();
  pm.OpenPopUp(EPopUp::NoMoves);
  StepSeconds(0.5);
  TapButton("NoMoves_Retry");
  StepSeconds(4);
  const LocalCardData& replayed = player().GetPlayCardData();
  ASSERT_EQ(replayed.deck.size(), 52u);
  for (size_t i = 0; i < 52; ++i) EXPECT_EQ(replayed.deck[i].GetNum(), dealt[i].GetNum());
}

// --- statistics ---------------------------------------------------------------------------------

TEST_F(WinnableGameTest, AWonHandCountsOnceInItsDrawModeAndIsStoredWithThePayOut) {
  StoreNearlyWonHand();
  BootReturningPlayer();
  StartHand();
  TapCard(ECard::D_K);
  StepUntilPaidOut();
  const StatisticsData& one = player().GetStatistics(false);
  EXPECT_EQ(one.played, 1);
  EXPECT_EQ(one.won, 1);
  EXPECT_EQ(one.streak, 1);
  EXPECT_EQ(one.bestStreak, 1);
  EXPECT_EQ(one.bestPoints, play().gameClear->basicPoint);
  EXPECT_GT(one.bestPoints, kPoints);
  EXPECT_GE(one.bestTime, 20) << "the stored time and the time played since";
  EXPECT_EQ(player().GetStatistics(true).played, 0);
  Step();
  EXPECT_EQ(StoredStatistics()[0], one);

  TapButton("okBtn");
  StepSeconds(4);
  EXPECT_EQ(player().GetStatistics(false).played, 1) << "OK counts nothing more";
}

TEST_F(WinnableGameTest, TheStatisticsScreenOpensFromTheOptionsAndShowsBothModes) {
  BootReturningPlayer();
  StatisticsData& three = player().GetStatistics(true);
  three.AddHand(true, 125, 340);
  three.AddHand(false, 0, 0);
  three.AddHand(true, 95.4f, 210);
  TapButton("Option");
  TapButton("Statistics");
  auto* stats = Open<PopUpStatistics>(EPopUp::Statistics);
  ASSERT_NE(stats, nullptr);
  const auto text = [&](size_t row, size_t column) {
    return stats->values[row][column]->FindInChildren<engine::Label>()->text();
  };
  const std::vector<std::string> drawThree = {"3", "2", "66%", "1:35", "1:50", "340", "1", "1"};
  for (size_t row = 0; row < drawThree.size(); ++row) {
    EXPECT_EQ(text(row, 1), drawThree[row]) << "row " << row;
    EXPECT_EQ(text(row, 0), row == 2 ? "0%" : (row == 3 || row == 4) ? "-" : "0") << "row " << row;
  }
  TapButton("Statistics_Close");
  EXPECT_FALSE(popUps().IsOpen(EPopUp::Statistics));
  EXPECT_TRUE(popUps().IsOpen(EPopUp::Option_main));
}

TEST_F(WinnableGameTest, AStoppedHandCountsAsPlayedAndEndsTheStreak) {
  StoreNearlyWonHand();
  BootReturningPlayer();
  player().GetStatistics(false).streak = 3;
  player().GetStatistics(false).bestStreak = 3;
  StartHand();
  TapButton("BtnGameOption");
  TapButton("EndGame");
  StepUntilPaidOut();
  const StatisticsData& one = player().GetStatistics(false);
  EXPECT_EQ(one.played, 1);
  EXPECT_EQ(one.won, 0);
  EXPECT_EQ(one.streak, 0);
  EXPECT_EQ(one.bestStreak, 3);
  EXPECT_EQ(one.bestPoints, 0) << "a stopped hand sets no best";
  EXPECT_EQ(one.bestTime, 0);
}

// A kill at a frame of the win, then a new start: the hand counts exactly once in all.
class StatisticsKillTest : public WinnableGameTest, public ::testing::WithParamInterface<int> {};

TEST_P(StatisticsKillTest, AKillDuringTheWinCountsTheHandOnce) {
  StoreNearlyWonHand();
  BootReturningPlayer();
  StartHand();
  TapCard(ECard::D_K);
  Step(GetParam());
  const bool paidBefore = PaidOut();
  const int storedBefore = StoredStatistics()[0].played;
  // The first frame falls before the pay-out, the last after it: both sides are met.
  if (GetParam() == 1) {
    EXPECT_FALSE(paidBefore);
  }
  if (GetParam() == 600) {
    EXPECT_TRUE(paidBefore);
  }
  Restart();  // as a SIGKILL: only what reached the disk is left

  PlayerData& p = player();
  p.LoadPlayerData();
  EXPECT_EQ(p.GetStatistics(false).played, storedBefore);
  EXPECT_EQ(p.GetStatistics(false).played == 1, !p.GetPlayCardData().IsValid())
      << "counted exactly when the hand is gone from the store";
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  popUps().ClearAllPopup();
  TapButton("Btn_Start");
  for (int frame = 0; frame < 2000 && !PaidOut() && !(paidBefore && play().step == EGameStep::Play); ++frame) Step();
  StepSeconds(1);
  const StatisticsData& one = player().GetStatistics(false);
  EXPECT_EQ(one.played, 1);
  EXPECT_EQ(one.won, 1);
}

// Frames after the winning tap: the celebration, the step change, the pay-out, its end.
INSTANTIATE_TEST_SUITE_P(Frames, StatisticsKillTest, ::testing::Values(1, 130, 280, 600));

}  // namespace
