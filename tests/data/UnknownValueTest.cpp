// Stored values the game does not know, and damage of one stored key: only
// what is damaged falls back, the rest of the record and the store is kept,
// and the stored text that fell back is kept beside the store.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/DataString.h"
#include "data/NrbfReader.h"
#include "data/NrbfWriter.h"
#include "game/GameManager.h"
#include "support/TestGame.h"

namespace {
namespace fs = std::filesystem;

// Stores enum numbers the game has no name for and checks how far the effect of each one spreads.
// ReadBack sends a record through NrbfWriter and NrbfReader in memory and reports two flags: ok,
// whether the record could be read at all, and repaired, whether something in it was replaced or
// left out. A member such as CardFront falls back to its default, an element of a decoration list
// is dropped, and an unknown card or pile refuses the whole value. The last test starts the full
// game on a store prepared with such values and looks at the files set aside next to it.
template <typename E>
E Unknown(int32_t value) {
  return static_cast<E>(value);
}

template <typename T>
T ReadBack(const T& written, bool& ok, bool& repaired) {
  T out{};
  // The tests reuse one variable across calls, so it is cleared before each read.
  repaired = false;
  ok = NrbfReader::Read(NrbfWriter::Write(written), out, &repaired);
  return out;
}

TEST(UnknownValue, AnUnknownMemberFallsBackAloneAndTheRestOfTheRecordIsKept) {
  BasicData b;
  b.TutorialStep = 6;
  b.Wins = 4;
  b.CardFront = Unknown<ECardFront>(99);
  b.CardBack = ECardBack::card_back_05;
  b.CardTablo = Unknown<ECardTablo>(50);
  // A negative number is unknown just as one past the end is.
  b.Offering = Unknown<EOffering>(-3);
  b.land = Unknown<ELand>(8);
  bool ok, repaired;
  const BasicData read = ReadBack(b, ok, repaired);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(repaired);
  EXPECT_EQ(read.TutorialStep, 6);
  EXPECT_EQ(read.Wins, 4);
  EXPECT_EQ(read.CardBack, ECardBack::card_back_05);
  EXPECT_EQ(read.CardFront, ECardFront::card_2_) << "the initial front";
  EXPECT_EQ(read.CardTablo, ECardTablo::tablo_01);
  EXPECT_EQ(read.Offering, EOffering::Fish);
  EXPECT_EQ(read.land, ELand::Land1);
}

TEST(UnknownValue, AnUnknownLanguageIsReadAsItIs) {
  BasicData b;
  b.TutorialStep = 6;
  // Language differs from the enum members tested above: the number passes through unchanged and
  // the record does not count as repaired.
  b.Language = Unknown<ELanguage>(7);
  bool ok, repaired;
  const BasicData read = ReadBack(b, ok, repaired);
  ASSERT_TRUE(ok);
  EXPECT_FALSE(repaired) << "nothing replaced: the value saves back as it was";
  EXPECT_EQ(static_cast<int32_t>(read.Language), 7);
}

TEST(UnknownValue, ListsLeaveOutTheElementsTheGameDoesNotKnow) {
  bool ok, repaired;
  DecoData deco;
  deco.front = {ECardFront::card_3_, Unknown<ECardFront>(99), ECardFront::card_4_};
  deco.back = {Unknown<ECardBack>(0x7fffffff)};
  deco.tablo = {ECardTablo::tablo_05};
  const DecoData readDeco = ReadBack(deco, ok, repaired);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(repaired);
  EXPECT_EQ(readDeco.front, (std::vector<ECardFront>{ECardFront::card_3_, ECardFront::card_4_}));
  EXPECT_TRUE(readDeco.back.empty()) << "not read as card_back_01, a decoration the player never had";
  EXPECT_EQ(readDeco.tablo, deco.tablo);

  // The whole LandData goes when its land is unknown, its step with it; the step is not moved to
  // another land.
  const std::vector<LandData> lands = {LandData(ELand::Land1, 3), LandData(Unknown<ELand>(7), 1)};
  EXPECT_EQ(ReadBack(lands, ok, repaired), (std::vector<LandData>{LandData(ELand::Land1, 3)}));
  EXPECT_TRUE(ok && repaired);

  // The unknown product comes first, so the heart moves from index 1 to 0 and must bring its own
  // count of 4 along.
  std::vector<ADRewardData> ads = {ADRewardData(Unknown<EProduct>(999)), ADRewardData(EProduct::ad_heart)};
  ads[1].count = 4;
  const std::vector<ADRewardData> readAds = ReadBack(ads, ok, repaired);
  ASSERT_TRUE(ok);
  ASSERT_EQ(readAds.size(), 1u);
  EXPECT_EQ(readAds[0].product, EProduct::ad_heart);
  EXPECT_EQ(readAds[0].count, 4);
}

TEST(UnknownValue, AnUnknownCardOrPileRefusesItsHandOrHistory) {
  bool ok, repaired;
  LocalCardData hand;
  hand.point = 40;
  // A known card beside the unknown one does not save the pile: the whole hand is refused, where a
  // decoration list would have kept the known element.
  hand.field_1 = {CardData(ECard::C_1), CardData(Unknown<ECard>(60))};
  ReadBack(hand, ok, repaired);
  EXPECT_FALSE(ok);
  const std::vector<CardHistory> history = {CardHistory(EField::Bag, 0, Unknown<EField>(40), 1, true)};
  ReadBack(history, ok, repaired);
  EXPECT_FALSE(ok);
}

// The real start-up on a store with one bad key, an unknown language and an
// unknown card front: only those fall back; the tutorial is not played again.
class DamagedStoreTest : public testsupport::TestGame {
 protected:
  std::vector<nlohmann::json> KeptAside() {
    std::vector<nlohmann::json> kept;
    for (auto& e : fs::directory_iterator(dataDir())) {
      if (e.path().filename().string().rfind("prefs.json.damaged-", 0) != 0) continue;
      std::ifstream in(e.path());
      kept.push_back(nlohmann::json::parse(in));
    }
    return kept;
  }
};

TEST_F(DamagedStoreTest, OneDamagedKeyFallsBackAloneAndItsTextIsKeptAside) {
  BasicData basic;
  basic.TutorialStep = 6;
  basic.Wins = 3;
  basic.Language = Unknown<ELanguage>(7);
  basic.CardFront = Unknown<ECardFront>(42);
  std::vector<CurrencyData> currency;
  // Entry c gets 10 * (c + 1), so ID 0 holds 10 and ID 6 holds 70; the 10 expected for Fish below
  // is the first entry.
  for (int64_t c = 0; c < 7; ++c) currency.emplace_back(c).TotalCount = 10 * (c + 1);
  FreeHeart hearts;
  hearts.count = 3;
  const std::string basicText = GameDefine::DataToString(basic);
  const std::string damagedDeco = "not a record";
  engine::PreferenceStore& store = engine().prefs();
  store.SetString("Basic", basicText);
  store.SetString("Currency", GameDefine::DataToString(currency));
  store.SetString("FreeHeart", GameDefine::DataToString(hearts));
  store.SetString("Deco", damagedDeco);
  // Written out before Boot so that start-up finds these four keys in the store.
  ASSERT_TRUE(store.Flush());

  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  PlayerData& p = game().playerData;
  EXPECT_EQ(p.TutorialStep(), 6) << "the tutorial is not played again";
  EXPECT_EQ(p.Wins(), 3);
  EXPECT_EQ(p.GetCurrency(ECurrency::Fish), 10);
  EXPECT_EQ(p.FreeCatHeart().count, 3);
  EXPECT_EQ(static_cast<int32_t>(p.Language()), 7) << "kept as the player had it";
  EXPECT_EQ(engine().localization().language(), "English") << "any other language is English";
  EXPECT_EQ(p.CardFront(), ECardFront::card_2_);
  EXPECT_TRUE(p.HasDeco(ECardFront::card_2_) && p.HasDeco(ECardBack::card_back_02)) << "the damaged Deco fell back";
  EXPECT_TRUE(logs.Contains("SaveData_Get<Deco> Exception"));

  std::vector<nlohmann::json> kept = KeptAside();
  ASSERT_EQ(kept.size(), 2u) << "the damaged Deco and the repaired Basic";
  // Directory order is unspecified. Json objects compare by their keys, so sorting puts Basic
  // before Deco.
  std::sort(kept.begin(), kept.end());
  // The text from before the repair, with the front still 42, not what the game would save now.
  EXPECT_EQ(kept[0], (nlohmann::json{{"Basic", basicText}}));
  EXPECT_EQ(kept[1], (nlohmann::json{{"Deco", damagedDeco}}));
}

}  // namespace
