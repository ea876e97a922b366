// The hand and the player's records on disk while the game runs: a won or
// stopped hand is paid once whatever moment a pause, a quit or a crash falls
// on; the deal is stored whole from its first frame; the store follows the
// hand, the pay-out and the grants without waiting for a pause; the clear
// screen's buttons count one tap once.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "data/LocalDataManager.h"
#include "game/GameManager.h"
#include "support/StoredRecords.h"
#include "support/TestGame.h"
#include "table/Card.h"
#include "table/CardBag.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpManager.h"
#include "ui/UIGameClear.h"
#include "ui/UILabelButton.h"
#include "ui/UIManager.h"

namespace {

using testsupport::ReadStoredRecords;
using testsupport::StoredRecords;

CardData Up(int id) {
  CardData d(static_cast<ECard>(id));
  d.Open();
  return d;
}

class HandSaveTest : public testsupport::TestGame {
 protected:
  static constexpr int64_t kPoints = 500;

  // A returning player past the tutorial whose stored hand lacks only the
  // king of diamonds on its foundation (it lies alone on Field_1; the
  // auto-complete offer was declined, so nothing asks).
  // A returning player past the tutorial, with no hand stored.
  void StoreReturningPlayer() {
    PlayerData& p = game().playerData;
    p.LoadPlayerData();
    p.SetTutorialStep(6);
    p.SavePlayerData();
    engine().prefs().Flush();
  }
  void StoreNearlyWonHand() {
    PlayerData& p = game().playerData;
    p.LoadPlayerData();
    p.SetTutorialStep(6);
    LocalCardData& hand = p.GetPlayCardData();
    for (auto [pile, first] : {std::pair{&hand.top_1, 0}, {&hand.top_2, 13}, {&hand.top_3, 26}, {&hand.top_4, 39}})
      for (int id = first; id < first + 13; ++id) pile->push_back(Up(id));
    hand.top_4.pop_back();
    hand.field_1.push_back(Up(static_cast<int>(ECard::D_K)));
    hand.point = kPoints;
    hand.auto_ = true;
    hand.time = 20;
    p.SavePlayerData();
    engine().prefs().Flush();
  }
  void StepUntil(const std::function<bool()>& done, double maxSeconds = 20) {
    const double end = engine().time().realtimeSinceStartup() + maxSeconds;
    while (!done() && engine().time().realtimeSinceStartup() < end) Step();
  }
  // The first start of a day brings the day's gift over the table; the player closes it.
  void CloseTheDaysGift() {
    PopUpManager& popUps = *UIManager::instance().PopUpMgr;
    if (popUps.IsOpen(EPopUp::DailyReward)) popUps.ClearAllPopup();
  }
  // Boots and presses start.
  void PressStart() {
    Boot();
    ASSERT_TRUE(StepUntilLoaded());
    ASSERT_EQ(play().step, EGameStep::Ready);
    CloseTheDaysGift();
    play().OnBtnEvent_StartPlay();
  }
  // Boots, presses start and waits until the hand is on the table and still.
  void StartHand() {
    PressStart();
    StepUntil([&] { return play().step == EGameStep::Play && !play().isChangeStep && !table().IsCardDrag(); });
    ASSERT_EQ(play().step, EGameStep::Play);
  }
  CardManager& table() { return *game().CardMgr; }
  UIGameClear& clear() { return *play().gameClear; }
  Card* Find(ECard c) {
    for (Card* card : table().ObjPool)
      if (card->Active() && card->GetCardNum() == c) return card;
    return nullptr;
  }
  void Touch(engine::TouchPhase phase, engine::Vec3 ui) {
    engine().input().PushTouch(0, phase, engine().interfaceCamera().InterfaceToScreen({ui.x, ui.y}));
  }
  void PressCard(ECard c) {
    Card* card = Find(c);
    ASSERT_TRUE(card) << EnumName(c);
    pressedAt_ = card->position();
    Touch(engine::TouchPhase::Began, pressedAt_);
    Step();
  }
  // Releasing a pressed card without moving it sends it to its first legal place.
  void ReleaseCard() {
    Touch(engine::TouchPhase::Ended, pressedAt_);
    Step();
  }
  void TapStock() {
    Touch(engine::TouchPhase::Began, table().BagDeck->position());
    Step();
    Touch(engine::TouchPhase::Ended, table().BagDeck->position());
    Step();
  }
  // The pay-out has run and the table is wiped.
  bool PaidOut() { return play().step == EGameStep::Clear && !play().isChangeStep; }
  // What the next start finds: the records on disk.
  StoredRecords Disk() { return ReadStoredRecords(dataDir()); }
  void Pause() {
    engine().NotifyPause(true);
    engine().NotifyPause(false);
  }
  int64_t Fish() { return game().playerData.GetCurrency(ECurrency::Fish); }
  // Pauses at every frame until the pay-out is over, and once more after it: what each pause left on disk.
  std::vector<StoredRecords> PauseEveryFrameUntilPaidOut() {
    std::vector<StoredRecords> seen;
    for (int frame = 0; frame < 1500 && !PaidOut(); ++frame) {
      Pause();
      seen.push_back(Disk());
      Step();
    }
    Pause();
    seen.push_back(Disk());
    return seen;
  }

  // A returning player's hand with 3 points in which two cards can come off the foundations onto
  // columns: the heart seven onto the spade eight of Field_1, the club five onto the diamond six of
  // Field_2 (each such move costs more than the 3 points); the rest of the deck is in the stock.
  void StoreHandWithFoundationCardsToTakeBack() {
    PlayerData& p = game().playerData;
    p.LoadPlayerData();
    p.SetTutorialStep(6);
    p.AddCurrency(ECurrency::Skill_Revert, 5);
    LocalCardData& hand = p.GetPlayCardData();
    for (int id = static_cast<int>(ECard::H_1); id <= static_cast<int>(ECard::H_7); ++id) hand.top_1.push_back(Up(id));
    for (int id = static_cast<int>(ECard::C_1); id <= static_cast<int>(ECard::C_5); ++id) hand.top_2.push_back(Up(id));
    hand.field_1.push_back(Up(static_cast<int>(ECard::S_8)));
    hand.field_2.push_back(Up(static_cast<int>(ECard::D_6)));
    std::vector<bool> placed(52, false);
    for (const auto* pile : {&hand.top_1, &hand.top_2, &hand.field_1, &hand.field_2})
      for (const CardData& c : *pile) placed[static_cast<size_t>(c.card)] = true;
    for (int id = 0; id < 52; ++id)
      if (!placed[static_cast<size_t>(id)]) hand.remain.emplace_back(static_cast<ECard>(id));
    hand.point = 3;
    hand.auto_ = true;  // every table card is face up: the offer to finish was declined
    hand.time = 20;
    p.SavePlayerData();
    engine().prefs().Flush();
  }
  // Both cards taken off their foundations, with a draw between them: each move took what was left.
  void TakeBothFoundationCards() {
    PressCard(ECard::H_7);
    ReleaseCard();
    StepUntil([&] { return !table().IsCardDrag(); });
    ASSERT_EQ(Find(ECard::H_7)->Field(), EField::Field_1);
    ASSERT_EQ(table().GetCardPoint(), 0) << "the move took the 3 points there were";
    TapStock();
    PressCard(ECard::C_5);
    ReleaseCard();
    StepUntil([&] { return !table().IsCardDrag(); });
    ASSERT_EQ(Find(ECard::C_5)->Field(), EField::Field_2);
    ASSERT_EQ(table().GetCardPoint(), 0) << "the move took nothing";
  }
  // The play screen's undo button, as a player presses it.
  void PressUndo() {
    ASSERT_TRUE(RunScript("tap-button Skill_Revert\n"));
    StepUntil([&] { return !table().IsCardDrag(); });
  }
  // Quits, starts again and plays on the stored hand.
  void QuitAndComeBack() {
    engine().NotifyQuit();
    Restart();
    StartHand();
  }

  engine::Vec3 pressedAt_;
};

// Either the hand is stored unpaid (streak and fish as before, the whole hand
// there to be paid by the next start) or paid and wiped (streak raised, the
// fish of the whole pay-out, no hand): never a mix of the two.
void ExpectPaidAtMostOnce(const StoredRecords& s, int64_t paidFish) {
  ASSERT_TRUE(s.parsed);
  ASSERT_TRUE(s.unreadable.empty());
  if (s.basic.Wins == 0) {
    EXPECT_EQ(s.Balance(ECurrency::Fish), 0) << "fish beside an unpaid hand";
    EXPECT_TRUE(s.hand.IsValid()) << "the unpaid hand must be there, whole, for the next start";
  } else {
    EXPECT_EQ(s.basic.Wins, 1);
    EXPECT_EQ(s.Balance(ECurrency::Fish), paidFish) << "a streak beside part of the pay-out";
    EXPECT_TRUE(s.HandIsEmpty()) << "a paid hand left in the store is paid again";
  }
}

TEST_F(HandSaveTest, APauseAtAnyFrameFromTheWinningDropToTheEndOfThePayOutStoresTheWinOnce) {
  StoreNearlyWonHand();
  StartHand();
  PressCard(ECard::D_K);
  ReleaseCard();  // the winning drop
  ASSERT_TRUE(table().IsComplete());
  const std::vector<StoredRecords> seen = PauseEveryFrameUntilPaidOut();
  ASSERT_TRUE(PaidOut());
  const int64_t paid = Fish();
  ASSERT_EQ(paid, clear().fish_point);
  ASSERT_GT(paid, kPoints);
  int unpaid = 0;
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i) + " after the winning drop");
    ExpectPaidAtMostOnce(seen[i], paid);
    unpaid += seen[i].basic.Wins == 0;
  }
  EXPECT_GT(unpaid, 300) << "the hand stays stored unpaid through the celebration and the pay-out";
  EXPECT_EQ(seen.back().basic.Wins, 1) << "and is paid in the store once the pay-out is over";
}

// A quit at a moment of the win, then a new start: the hand is paid exactly once in all.
class HandQuitTest : public HandSaveTest, public ::testing::WithParamInterface<int> {};

TEST_P(HandQuitTest, AQuitDuringTheWinIsPaidOnceInAll) {
  StoreNearlyWonHand();
  StartHand();
  PressCard(ECard::D_K);
  ReleaseCard();
  Step(GetParam());
  const bool paidBefore = PaidOut();
  const int64_t paid = Fish();
  engine().NotifyQuit();
  ExpectPaidAtMostOnce(Disk(), paid);

  Restart();
  PressStart();
  StepUntil([&] { return PaidOut(); }, 15);
  const PlayerData& p = game().playerData;
  EXPECT_EQ(p.Wins(), 1);
  if (paidBefore) {
    EXPECT_EQ(play().step, EGameStep::Play) << "a paid hand is not celebrated again";
    EXPECT_EQ(Fish(), paid);
  } else {
    ASSERT_TRUE(PaidOut()) << "the unpaid hand comes back and is paid";
    EXPECT_EQ(Fish(), clear().fish_point) << "paid once, not once and a part";
    EXPECT_GT(Fish(), kPoints);
  }
}

// Frames after the drop: the celebration, the raised streak (about 90), the
// step change, the base fish, the bonus rows, the advertisement's offer, the end.
INSTANTIATE_TEST_SUITE_P(Frames, HandQuitTest, ::testing::Values(1, 60, 95, 130, 160, 200, 280, 420));

TEST_F(HandSaveTest, AStoppedHandIsStoredUnpaidUntilItsPayOutEnds) {
  StoreNearlyWonHand();
  StartHand();
  play().Play_StopGame();
  const std::vector<StoredRecords> seen = PauseEveryFrameUntilPaidOut();
  ASSERT_TRUE(PaidOut());
  for (const StoredRecords& s : seen) {
    ASSERT_TRUE(s.parsed);
    EXPECT_EQ(s.basic.Wins, 0);
    if (s.HandIsEmpty()) {
      EXPECT_EQ(s.Balance(ECurrency::Fish), kPoints) << "the card points, once";
    } else {
      EXPECT_EQ(s.Balance(ECurrency::Fish), 0) << "fish beside a hand that can be stopped again";
      EXPECT_TRUE(s.hand.IsValid()) << "the stopped hand is still there to be played or stopped again";
    }
  }
  EXPECT_TRUE(seen.back().HandIsEmpty());
}

TEST_F(HandSaveTest, TheClearScreenPaysTheDoublingOnceAndCountsOneTapOfOk) {
  StoreNearlyWonHand();
  StartHand();
  PressCard(ECard::D_K);
  ReleaseCard();
  StepUntil([&] { return PaidOut() && clear().okBtn->activeSelf(); });
  ASSERT_TRUE(PaidOut());
  const int64_t paid = Fish();
  clear().RequestADResult(true);
  clear().RequestADResult(true);  // a second answer of the network
  EXPECT_EQ(Fish(), 2 * paid);
  Step();
  EXPECT_EQ(Disk().Balance(ECurrency::Fish), 2 * paid) << "the doubling is stored at the end of its frame";

  const int32_t counted = game().playerData.LoginData().ClearCountForAD;
  clear().OnClick_OK();
  clear().OnClick_OK();
  Step();
  clear().OnClick_OK();
  EXPECT_EQ(game().playerData.LoginData().ClearCountForAD, counted) << "watched: OK counts nothing";
  logs.Clear();
  StepUntil([&] { return play().step == EGameStep::Play && !table().IsCardDrag(); });
  EXPECT_EQ(logs.Count("Play screen: Play"), 1) << "one step change for three taps";
}

TEST_F(HandSaveTest, ADoubleTapOnStartRunsOneStepChangeAndOneWholeDeal) {
  StoreReturningPlayer();
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  logs.Clear();
  play().OnBtnEvent_StartPlay();
  Step(3);
  play().OnBtnEvent_StartPlay();  // lands during the first change
  StepUntil([&] { return play().step == EGameStep::Play && !play().isChangeStep; });
  StepUntil([&] { return !table().IsCardDrag(); });
  int laid = 0;
  for (Card* c : table().ObjPool) laid += c->Active();
  EXPECT_EQ(laid, 52) << "the drag state ends only when the deal has ended";
  StepSeconds(1);
  EXPECT_EQ(logs.Count("Play screen: Play"), 1);
}

TEST_F(HandSaveTest, EveryFrameOfTheFirstDealStoresTheWholeTutorialHand) {
  Boot();
  ASSERT_TRUE(PlayFirstScene());
  StepUntil([&] { return play().step == EGameStep::Play && table().IsCardDrag(); });
  ASSERT_TRUE(table().IsCardDrag());
  // The tutorial deck as dealt: the first 24 cards the stock, the last seven Field_7 with its top card face up.
  const std::vector<CardData> deck = table().TutorialDeck();
  LocalCardData dealt;
  dealt.remain.assign(deck.begin(), deck.begin() + 24);
  dealt.field_7.assign(deck.end() - 7, deck.end());
  dealt.field_7.back().Open();
  int frames = 0;
  for (; table().IsCardDrag() && frames < 600; ++frames) {
    Pause();
    const StoredRecords s = Disk();
    ASSERT_TRUE(s.hasHand) << "frame " << frames;
    EXPECT_TRUE(s.hand.IsValid()) << "frame " << frames << ": " << s.HandCards() << " cards";
    EXPECT_EQ(s.hand.field_7, dealt.field_7) << "frame " << frames;
    EXPECT_EQ(s.hand.remain, dealt.remain) << "frame " << frames;
    EXPECT_EQ(s.hand.deck, table().TutorialDeck()) << "frame " << frames << ": the deal to replay";
    Step();
  }
  EXPECT_GT(frames, 40) << "the deal takes time";
}

TEST_F(HandSaveTest, ANewPlayerQuittingDuringTheFirstDealGetsTheTutorialDealBack) {
  Boot();
  ASSERT_TRUE(PlayFirstScene());
  StepUntil([&] { return !table().GetCardList(EField::Field_4).empty(); });
  ASSERT_TRUE(table().GetCardList(EField::Field_7).empty()) << "mid-deal";
  EXPECT_TRUE(Disk().hasBasic) << "the first start is on disk without a pause";
  engine().NotifyQuit();

  Restart();
  StartHand();
  StepSeconds(1);
  ASSERT_EQ(table().GetCardList(EField::Field_7).size(), 7u);
  EXPECT_EQ(table().GetCardList(EField::Field_1).front()->GetCardNum(), ECard::S_10);
  EXPECT_EQ(table().GetCardList(EField::Field_7).back()->GetCardNum(), ECard::C_4);
  EXPECT_TRUE(table().GetCardList(EField::Field_7).back()->IsOpen());
  ASSERT_TRUE(StepUntilSubtitle());
  ASSERT_TRUE(ReadSubtitles());
  Step(2);
  EXPECT_EQ(game().playerData.TutorialStep(), 3) << "the skill scene of the tutorial hand ran";
}

TEST_F(HandSaveTest, TheStoreFollowsTheHandAndTheGrantsWithoutAPauseAndIdleFramesWriteNothing) {
  StoreReturningPlayer();
  PlayerData& p = game().playerData;
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  Step();
  EXPECT_EQ(Disk().Balance(ECurrency::Skill_Revert), 1) << "the daily reward, granted during the start-up, is stored";
  CloseTheDaysGift();
  play().OnBtnEvent_StartPlay();
  StepUntil([&] { return play().step == EGameStep::Play && !play().isChangeStep && !table().IsCardDrag(); });
  EXPECT_TRUE(Disk().hand.IsValid()) << "the new deal is stored";
  TapStock();
  TapStock();
  EXPECT_TRUE(Disk().hand.open.empty()) << "two draws wait for a third change or a few seconds";
  TapStock();
  EXPECT_EQ(Disk().hand.open.size(), 3u);
  TapStock();
  StepSeconds(LocalDataManager::kHandSaveSeconds + 0.1);
  EXPECT_EQ(Disk().hand.open.size(), 4u) << "a lone draw is stored a few seconds later";

  const auto file = std::filesystem::path(dataDir()) / "prefs.json";
  const auto written = std::filesystem::last_write_time(file);
  StepSeconds(2);
  EXPECT_EQ(std::filesystem::last_write_time(file), written) << "nothing changed, nothing written";

  p.AddCurrency(ECurrency::Heart, 25);
  Step();
  EXPECT_EQ(Disk().Balance(ECurrency::Heart), 25);
}

// A move off a foundation with fewer points than it costs takes only what there is; its undo gives
// back that much, also after the game was quit and started again between the move and the undo.
TEST_F(HandSaveTest, UndoAfterAQuitGivesBackOnlyWhatAMoveOffAFoundationTook) {
  StoreHandWithFoundationCardsToTakeBack();
  StartHand();
  TakeBothFoundationCards();
  QuitAndComeBack();
  ASSERT_EQ(table().GetCardPoint(), 0);
  PressUndo();
  EXPECT_EQ(Find(ECard::C_5)->Field(), EField::Top_2);
  EXPECT_EQ(table().GetCardPoint(), 0) << "the club five took nothing";
  PressUndo();  // the draw
  QuitAndComeBack();
  PressUndo();
  EXPECT_EQ(Find(ECard::H_7)->Field(), EField::Top_1);
  EXPECT_EQ(table().GetCardPoint(), 3) << "the heart seven took 3";
  EXPECT_EQ(game().playerData.GetCurrency(ECurrency::Skill_Revert), 3);
}

// A store written before the game remembered such moves holds the history alone: it reads whole, and
// the undo gives back the move's full cost, as it did then.
TEST_F(HandSaveTest, AnOlderStoreWithoutTheClampedMovesUndoesItsHistoryAsBefore) {
  StoreHandWithFoundationCardsToTakeBack();
  StartHand();
  TakeBothFoundationCards();
  engine().NotifyQuit();
  LocalDataManager::instance().SaveData_Set(LocalDataManager::Key::ClampedMoves, "");
  engine().prefs().Flush();
  Restart();
  StartHand();
  ASSERT_EQ(game().playerData.HistoryList.size(), 3u);
  PressUndo();
  EXPECT_EQ(Find(ECard::C_5)->Field(), EField::Top_2);
  EXPECT_EQ(table().GetCardPoint(), 10);
  PressUndo();
  PressUndo();
  EXPECT_EQ(Find(ECard::H_7)->Field(), EField::Top_1);
  EXPECT_EQ(table().GetCardPoint(), 20);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

}  // namespace
