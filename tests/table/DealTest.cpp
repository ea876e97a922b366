// The deal, the resting positions, the tutorial deck, save and restore, replay.

#include <algorithm>
#include <set>

#include "table/TableFixture.h"
#include "ui/UIManager.h"

namespace tabletest {
namespace {

class DealTest : public TableFixture {
 protected:
  // The cards and their faces, pile by pile. The defaulted comparison makes two snapshots equal
  // only if each pile has the same cards, in the same order, turned the same way.
  struct Snapshot {
    std::vector<std::vector<ECard>> piles;
    std::vector<std::vector<bool>> faces;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() const {
    Snapshot s;
    // Starts at the enum's value 0, so the stock and the foundations are included along with the
    // columns.
    for (int f = 0; f <= static_cast<int>(EField::Field_7); ++f) {
      s.piles.push_back(Pile(static_cast<EField>(f)));
      s.faces.push_back(Faces(static_cast<EField>(f)));
    }
    return s;
  }
  // Counts the pool's cards in use; pooled cards that are inactive are not on the table.
  int ActiveCards() {
    return static_cast<int>(
        std::count_if(table().ObjPool.begin(), table().ObjPool.end(), [](const Card* c) { return c->Active(); }));
  }
};

TEST_F(DealTest, ANewDealLaysOutTheWholeDeck) {
  DealNew();
  // The columns take 1 + 2 + … + 7 = 28 cards, which leaves 24 of the 52.
  EXPECT_EQ(table().GetCardList(EField::Bag).size(), 24u);
  std::set<ECard> seen;
  for (int f = 0; f <= static_cast<int>(EField::Field_7); ++f)
    for (ECard c : Pile(static_cast<EField>(f))) seen.insert(c);
  // A set drops duplicates, so 52 entries mean that no card is missing or dealt twice.
  EXPECT_EQ(seen.size(), 52u);
  for (int k = 0; k < 7; ++k) {
    const EField column = static_cast<EField>(static_cast<int>(EField::Field_1) + k);
    const std::vector<bool> faces = Faces(column);
    // Column k, counted from 0, holds k + 1 cards, and only its last one is face up.
    ASSERT_EQ(faces.size(), static_cast<size_t>(k + 1));
    for (int i = 0; i < k; ++i) EXPECT_FALSE(faces[static_cast<size_t>(i)]) << EnumName(column) << " " << i;
    EXPECT_TRUE(faces.back()) << EnumName(column);
  }
  EXPECT_FALSE(table().IsCardDrag());
  EXPECT_EQ(player().GetPlayCardData().deck.size(), 52u) << "the deal is kept for a replay";
  EXPECT_EQ(bag().OpenCount, 1);
  EXPECT_EQ(ActiveCards(), 52);
}

TEST_F(DealTest, TheDealTakesTurnsAndBlocksTouchesUntilItEnds) {
  table().NewGame();
  EXPECT_TRUE(table().IsCardDrag());
  // 28 column cards 0.05 s apart, then six pauses of 0.1 s between the turned cards.
  StepSeconds(1.2);
  EXPECT_TRUE(table().IsRoutineRunning());
  EXPECT_LT(table().GetCardList(EField::Field_7).size(), 7u);
  StepSeconds(1.2);
  EXPECT_FALSE(table().IsRoutineRunning());
  EXPECT_EQ(services.Count(ESound_FX::Suffle_end), 28);
  EXPECT_FALSE(table().IsCardDrag());
}

TEST_F(DealTest, TheTutorialHandIsTheFixedDeck) {
  player().SetTutorialStep(1);
  DealNew();
  EXPECT_EQ(player().TutorialStep(), 2);
  ASSERT_FALSE(bag().remain.empty());
  // The stock is drawn from the back of the list, so its last entry is the first card the player
  // sees.
  EXPECT_EQ(bag().remain.back()->GetCardNum(), ECard::S_Q) << "the stock's first draw";
  EXPECT_EQ(Pile(EField::Field_1), (std::vector<ECard>{ECard::S_10}));
  EXPECT_EQ(Pile(EField::Field_2), (std::vector<ECard>{ECard::D_K, ECard::H_9}));
  EXPECT_EQ(Pile(EField::Field_7),
            (std::vector<ECard>{ECard::D_J, ECard::C_J, ECard::C_Q, ECard::H_2, ECard::D_2, ECard::H_7, ECard::C_4}));
  EXPECT_EQ(Faces(EField::Field_7), (std::vector<bool>{false, false, false, false, false, false, true}));
  const std::vector<CardData> deck = table().TutorialDeck();
  // The deck's first 24 entries form the stock in the same order; the columns get the rest.
  for (size_t i = 0; i < 24; ++i) EXPECT_EQ(table().GetCardList(EField::Bag)[i]->GetCardNum(), deck[i].GetNum()) << i;
  EXPECT_FALSE(logs.Contains("Tutorial Card Deck Error"));
}

TEST_F(DealTest, AColumnCardRestsHalfAGapBelowFaceDownCardsAndAGapBelowFaceUpOnes) {
  Hand h;
  // Three face-down cards take half a gap each and the eight a whole one: the seven lies 3 × 0.5 +
  // 1 = 2.5 gaps below the anchor, and the next card 3.5.
  h.field[3] = {Down(ECard::C_9), Down(ECard::C_3), Down(ECard::D_5), Up(ECard::S_8), Up(ECard::H_7)};
  h.field[0] = {Up(ECard::C_6)};
  Restore(h);
  const float gap = 30 * table().GetLocalScale();
  const engine::Vec3 anchor = table().GetFieldObject(EField::Field_4)->position();
  // Index 5 is still free here, so this asks where a sixth card would go; the tapped C_6 then has
  // to land there.
  EXPECT_NEAR(table().GetFieldWorldPosition(EField::Field_4, 5).y, anchor.y - 3.5f * gap, 1e-3);
  EXPECT_NEAR(Find(ECard::H_7)->position().y, anchor.y - 2.5f * gap, 1e-3);
  TapCard(ECard::C_6);
  EXPECT_EQ(Find(ECard::C_6)->Field(), EField::Field_4);
  EXPECT_NEAR(Find(ECard::C_6)->position().y, anchor.y - 3.5f * gap, 1e-3);
  EXPECT_NEAR(Find(ECard::C_6)->position().x, anchor.x, 1e-3);
  // Foundations and the stock pile their cards on the anchor.
  EXPECT_EQ(table().GetFieldWorldPosition(EField::Top_2, 7), table().GetFieldObject(EField::Top_2)->position());
}

TEST_F(DealTest, ThePauseSaveWritesOnlyWhileThePlayScreenHoldsAHand) {
  DealNew();
  struct Case {
    EGameStep step;
    bool writes;
  } cases[] = {{EGameStep::Ready, false}, {EGameStep::Clear, false}, {EGameStep::Play, true}, {EGameStep::Hide, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.step));
    LocalCardData& saved = player().GetPlayCardData();
    saved.Clear();
    // A marker: a save overwrites it with the new hand's 0 points, and a save that is refused
    // leaves the 77 and the cleared record alone.
    saved.point = 77;
    gamePlay->step = c.step;
    table().SavePlayData();
    EXPECT_EQ(saved.IsValid(), c.writes);
    EXPECT_EQ(saved.point, c.writes ? 0 : 77);
  }
}

TEST_F(DealTest, TheQuitSaveWritesTheHandAfterTheSingletonsLetGo) {
  table().SetServices(nullptr);  // the game's own services reach the play screen through the interface root
  // Runs after the services are removed, so the table is set up without the test's own.
  table().Init();
  DealNew();
  // Quitting tells every object in tree order: the interface root and the game
  // manager let go of their instances before the store's quit save runs.
  engine().NotifyQuit();
  // Makes sure the save below really runs without the interface root, and so has to tell that a
  // hand is in play some other way.
  ASSERT_FALSE(UIManager::IsValid());
  table().SavePlayData();
  EXPECT_TRUE(player().GetPlayCardData().IsValid());
}

TEST_F(DealTest, ASavedHandWithADuplicatedCardRestoresNothingAndLeadsToANewDeal) {
  DealNew();
  table().SavePlayData();
  LocalCardData& saved = player().GetPlayCardData();
  ASSERT_TRUE(saved.IsValid());
  // The record still has 52 entries, but one card is there twice and another is missing, so a
  // count alone would not notice.
  saved.field_7.back().ChangeCard(saved.field_6.back().GetNum());
  EXPECT_FALSE(table().LoadPlayData());
  EXPECT_TRUE(table().NeedNewDeck());
  // The refused load must leave nothing half laid out, or the new deal would come on top of it.
  EXPECT_EQ(ActiveCards(), 0);
  table().Play();
  Settle();
  EXPECT_EQ(ActiveCards(), 52);
  EXPECT_EQ(table().GetCardList(EField::Bag).size(), 24u);
}

TEST_F(DealTest, ARestoredHandIsTheSavedOne) {
  DealNew();
  // Two draws of one card each leave 24 - 2 = 22 in the stock, the number checked after the
  // restore.
  TapStock();
  TapStock();
  table().cardPoint = 13;
  const Snapshot before = Take();
  const ECard wasteTop = bag().dragCard->GetCardNum();
  table().SavePlayData();
  player().SavePlayerData();

  // A fresh start: the records come back from storage.
  GameManager::instance().playerData = PlayerData();
  player().LoadPlayerData();
  ASSERT_TRUE(table().LoadPlayData());
  Settle();
  EXPECT_EQ(Take(), before);
  ASSERT_NE(bag().dragCard, nullptr);
  EXPECT_EQ(bag().dragCard->GetCardNum(), wasteTop) << "the waste shows the same top card";
  EXPECT_EQ(bag().remain.size(), 22u);
  EXPECT_EQ(table().GetCardPoint(), 13);
}

TEST_F(DealTest, AReplayAfterARestoreDealsTheSameCardsInTheSameOrder) {
  DealNew();
  // Taken before the stock is touched: the replay must return to the deal, not to the saved
  // position.
  const Snapshot dealt = Take();
  TapStock();
  table().SavePlayData();
  player().SavePlayerData();
  GameManager::instance().playerData = PlayerData();
  player().LoadPlayerData();
  ASSERT_TRUE(table().LoadPlayData());
  Settle();

  table().ClearAllObject();
  // The deal to be repeated has to outlast this clearing, or the replay below would shuffle a new
  // deck.
  table().ClearPlayData();
  table().ReGame();
  // On the frame the last card is laid down, no card has been turned yet.
  bool sawAllDown = false;
  for (int frame = 0; frame < 600 && !sawAllDown; ++frame) {
    Step(1);
    // The seventh column is full only at the end of the laying, so earlier frames are passed over.
    if (table().GetCardList(EField::Field_7).size() < 7) continue;
    int open = 0;
    // Adds 1 for each card in use that is face up; turning must not begin before the last card is
    // down.
    for (const Card* c : table().ObjPool) open += c->Active() && c->IsOpen();
    EXPECT_EQ(open, 0);
    sawAllDown = true;
  }
  // Without this, a loop that ran out of its 600 frames would have checked nothing and still pass.
  EXPECT_TRUE(sawAllDown);
  Settle();
  EXPECT_EQ(Take(), dealt);
}

TEST_F(DealTest, AReplayWithoutAStoredDealShufflesANewDeck) {
  table().ReGame();
  Settle();
  EXPECT_EQ(ActiveCards(), 52);
  EXPECT_TRUE(player().GetPlayCardData().deck.empty()) << "a replayed fresh deck is not stored as the hand's deal";

  // Two equal cards are no deck of 52. The replay has to log this and shuffle a full deck instead
  // of laying out what it was given.
  player().GetPlayCardData().deck = {CardData(ECard::C_1), CardData(ECard::C_1)};
  table().ReGame();
  Settle();
  EXPECT_EQ(ActiveCards(), 52) << "a stored deal that is no deck is not dealt";
  EXPECT_TRUE(logs.Contains("Stored deal is not a deck"));
}

}  // namespace
}  // namespace tabletest
