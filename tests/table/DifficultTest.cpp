// The deal adjustment: each card once, more pairs in the columns, the passes.

#include <algorithm>
#include <set>

#include "table/CardDifficult.h"
#include "table/TableFixture.h"

namespace tabletest {
namespace {

// Checks how CardDifficult rearranges a shuffled deck in place so that neighbouring cards of a
// column form more descending pairs. The first test counts pairs in the same decks before and
// after the full adjustment, the second runs a pass over a fixed index range, and the third calls
// the helpers directly. The first two seed the engine's random generator before each deck, which
// makes a failing seed repeatable, and errors are read back from the fixture's logs.
class DifficultTest : public TableFixture {
 protected:
  // Pairs in the columns: a card under one a rank higher of the other colour.
  static int Pairs(const std::vector<CardData>& deck) {
    int pairs = 0;
    // The 28 column cards begin at index 24, and the loop stops at 50 because it also reads i + 1.
    // The higher rank has to sit at the higher index: H_7 at 30 with S_8 at 31 counts if both are
    // dealt to the same column.
    for (int i = 24; i < 51; ++i)
      if (CardManager::DealField(i) == CardManager::DealField(i + 1) &&
          CardDifficult::IsStackable(deck[static_cast<size_t>(i) + 1].GetNum(), deck[static_cast<size_t>(i)].GetNum()))
        ++pairs;
    return pairs;
  }
};

TEST_F(DifficultTest, TheAdjustedDeckHoldsEachCardOnceAndMorePairs) {
  CardDifficult difficult;
  int plainPairs = 0, adjustedPairs = 0;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    engine().random().Seed(seed);
    std::vector<CardData> fresh = CardManager::NewDeckData();
    std::vector<CardData> deck = table().Shuffle(fresh, 0);
    EXPECT_TRUE(fresh.empty()) << "the shuffled list is left empty";
    plainPairs += Pairs(deck);
    // The deck is changed in place, so its plain pairs have to be counted before this call.
    difficult.CheckDifficult(deck);
    adjustedPairs += Pairs(deck);
    ASSERT_EQ(deck.size(), 52u);
    std::set<ECard> ids;
    for (const CardData& d : deck) {
      ids.insert(d.GetNum());
      EXPECT_FALSE(d.IsOpen());
    }
    // With 52 entries, 52 different ids prove that the swaps neither lost nor doubled a card.
    ASSERT_EQ(ids.size(), 52u) << "seed " << seed;
  }
  EXPECT_GT(adjustedPairs, 2 * plainPairs) << "plain " << plainPairs << ", adjusted " << adjustedPairs;
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

TEST_F(DifficultTest, TheForcedPassMakesExactlyItsAttemptsAndAKingIsNotTriedAgain) {
  // Field_7 (45…51): four kings, then two cards that something fits on.
  std::vector<CardData> base;
  for (ECard c :
       {ECard::C_2, ECard::C_3,  ECard::C_4, ECard::C_5, ECard::C_6,  ECard::C_7, ECard::C_8, ECard::C_9,  ECard::C_10,
        ECard::C_J, ECard::C_Q,  ECard::S_2, ECard::S_3, ECard::S_4,  ECard::S_5, ECard::S_6, ECard::S_7,  ECard::S_8,
        ECard::S_9, ECard::S_10, ECard::S_J, ECard::S_Q, ECard::H_1,  ECard::H_2, ECard::H_3, ECard::H_4,  ECard::H_5,
        ECard::H_6, ECard::H_7,  ECard::H_8, ECard::H_9, ECard::H_10, ECard::H_J, ECard::H_Q, ECard::D_1,  ECard::D_2,
        ECard::D_3, ECard::D_4,  ECard::D_5, ECard::D_6, ECard::D_7,  ECard::D_8, ECard::D_9, ECard::D_10, ECard::D_J,
        ECard::C_K, ECard::S_K,  ECard::H_K, ECard::D_K, ECard::C_1,  ECard::S_1, ECard::D_Q})
    base.emplace_back(c);
  ASSERT_EQ(base.size(), 52u);
  // Gathers the results over the seeds, as one seed shows one outcome: 0 comes from two kings, 1
  // from a king and a card that could be paired.
  std::set<int> made;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    engine().random().Seed(seed);
    std::vector<CardData> deck = base;
    CardDifficult difficult;
    // Limits the pass to the indices of Field_7 and to two attempts. No rank is above a king, so
    // an attempt on one is used up without adding to the returned count.
    const int pairs = difficult.CheckDifficult(deck, 45, 51, 2);
    EXPECT_LE(pairs, 2);
    made.insert(pairs);
    for (int k = 45; k < 49; ++k) EXPECT_TRUE(GameDefine::IsK(deck[static_cast<size_t>(k)].GetNum())) << k;
  }
  EXPECT_TRUE(made.count(0)) << "two attempts on kings make nothing: a failed attempt is not repeated";
  EXPECT_TRUE(made.count(1));
}

TEST_F(DifficultTest, PairingAndBadIndices) {
  EXPECT_TRUE(CardDifficult::IsStackable(ECard::S_8, ECard::H_7));
  EXPECT_FALSE(CardDifficult::IsStackable(ECard::D_8, ECard::H_7));
  EXPECT_FALSE(CardDifficult::IsStackable(ECard::H_7, ECard::S_8));
  std::vector<CardData> deck = CardManager::NewDeckData();
  CardDifficult difficult;
  // Index 51 is the last card, so nothing follows it that could be paired: the search returns -1
  // and logs an error.
  EXPECT_EQ(difficult.FindStackableCardIndex(deck, 51), -1);
  EXPECT_TRUE(logs.Contains("FindStackableCardIndex index error"));
  difficult.Swap(deck, 60, 3);
  EXPECT_TRUE(logs.Contains("Swap index Error 60 amd 3"));
  // C_4 is still at index 3: one index out of range is enough for the swap to leave the deck
  // alone.
  EXPECT_EQ(deck[3].GetNum(), ECard::C_4);
  // The card on top already fits: it is taken as it is.
  std::vector<CardData> fits = CardManager::NewDeckData();
  fits[30] = CardData(ECard::H_7);
  fits[31] = CardData(ECard::S_8);
  EXPECT_EQ(difficult.FindStackableCardIndex(fits, 30), 31);
}

}  // namespace
}  // namespace tabletest
