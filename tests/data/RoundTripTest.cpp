// Every record written and read back, through the stored text and through the
// preference file on disk: equal values, lists in their order.

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/DataString.h"
#include "data/LocalDataManager.h"
#include "data/PlayerData.h"
#include "support/EngineFixture.h"

namespace {

template <typename T>
T RoundTrip(const T& value) {
  std::optional<T> back = GameDefine::StringToData<T>(GameDefine::DataToString(value));
  EXPECT_TRUE(back.has_value());
  return back.value_or(T{});
}

TEST(RoundTrip, EveryRecordTypeComesBackEqual) {
  PlayerData p;
  datatest::FillPlayerData(p);
  EXPECT_EQ(RoundTrip(p.Data), p.Data);
  EXPECT_EQ(RoundTrip(p.Currency), p.Currency);
  EXPECT_EQ(RoundTrip(p.CardData), p.CardData);
  EXPECT_EQ(RoundTrip(p.HistoryList), p.HistoryList);
  EXPECT_EQ(RoundTrip(p.catData), p.catData);
  EXPECT_EQ(RoundTrip(p.ADReward), p.ADReward);
  EXPECT_EQ(RoundTrip(p.decoData), p.decoData);
  EXPECT_EQ(RoundTrip(p.freeCatHeart), p.freeCatHeart);
  EXPECT_EQ(RoundTrip(p.loginData), p.loginData);
  EXPECT_EQ(RoundTrip(p.LandList), p.LandList);
  EXPECT_EQ(RoundTrip(int64_t{-5}), -5);
  EXPECT_EQ(RoundTrip(int64_t{INT64_MAX}), INT64_MAX);
}

TEST(RoundTrip, EmptyAndGrownListsKeepTheirContent) {
  // Empty lists, a pile past its starting room, a history past several growth steps.
  LocalCardData hand;
  for (int i = 0; i < 30; ++i) hand.field_1.push_back(CardData(static_cast<ECard>(i % 52)));
  EXPECT_EQ(RoundTrip(hand), hand);
  EXPECT_EQ(RoundTrip(LocalCardData()), LocalCardData());

  std::vector<CardHistory> history;
  for (int i = 0; i < 1000; ++i) history.emplace_back(EField::Bag, i, EField::Field_3, -i, i % 3 == 0);
  EXPECT_EQ(RoundTrip(history), history);
  EXPECT_TRUE(RoundTrip(std::vector<LandData>()).empty());

  CatData cats;
  for (int i = 0; i < 300; ++i) cats.normalCats.push_back(i * 7 % 61);
  EXPECT_EQ(RoundTrip(cats), cats);

  DecoData deco;  // enum lists carry zero values in their unused room: they must not be read as owned
  deco.front = {ECardFront::card_8_};
  EXPECT_EQ(RoundTrip(deco), deco);
}

TEST(RoundTrip, ExtremeNumbersSurvive) {
  CurrencyData c(6);
  c.TotalCount = INT64_MAX;
  c.UsedCount = INT64_MIN;
  EXPECT_EQ(RoundTrip(std::vector<CurrencyData>{c}), std::vector<CurrencyData>{c});
  CatData cat;
  cat.changeTime = UINT64_MAX;
  cat.normalCats = {INT32_MIN, -1, INT32_MAX};
  EXPECT_EQ(RoundTrip(cat), cat);
  LocalCardData hand;
  hand.time = -0.0f;
  hand.point = INT64_MIN;
  EXPECT_EQ(RoundTrip(hand), hand);
}

TEST(RoundTrip, ATextHoldingAnotherTypeIsRefused) {
  PlayerData p;
  datatest::FillPlayerData(p);
  const std::string basic = GameDefine::DataToString(p.Data);
  EXPECT_FALSE(GameDefine::StringToData<LoginData>(basic));
  EXPECT_FALSE(GameDefine::StringToData<int64_t>(basic));
  EXPECT_FALSE(GameDefine::StringToData<std::vector<LandData>>(GameDefine::DataToString(p.Currency)));
  EXPECT_FALSE(GameDefine::StringToData<BasicData>(GameDefine::DataToString(int64_t{1})));
  // Not Base64 at all, or Base64 of nothing useful.
  EXPECT_FALSE(GameDefine::StringToData<int64_t>("not base64!"));
  EXPECT_FALSE(GameDefine::StringToData<int64_t>(""));
  EXPECT_FALSE(GameDefine::StringToData<int64_t>("AAAA"));
}

class StoreRoundTrip : public testsupport::EngineFixture {};

TEST_F(StoreRoundTrip, PlayerDataSavedToDiskLoadsBackEqualInAFreshRun) {
  PlayerData saved;
  datatest::FillPlayerData(saved);
  saved.SavePlayerData();
  engine().NotifyPause(true);  // the pause flush writes the file

  // A fresh store on the same folder, as the next run would open it.
  ASSERT_TRUE(engine().prefs().Open(dataDir()));
  PlayerData loaded;
  loaded.LoadPlayerData();
  // Loading completes the records; the filled player already holds everything Init* adds,
  // except that the advertisement limits are recomputed.
  PlayerData expected = saved;
  expected.InitLand();
  expected.InitCurrency();
  expected.InitADReward();
  expected.InitDeco();
  EXPECT_EQ(loaded.Data, expected.Data);
  EXPECT_EQ(loaded.Currency, expected.Currency);
  EXPECT_EQ(loaded.CardData, expected.CardData);
  EXPECT_EQ(loaded.HistoryList, expected.HistoryList);
  EXPECT_EQ(loaded.catData, expected.catData);
  EXPECT_EQ(loaded.ADReward, expected.ADReward);
  EXPECT_EQ(loaded.decoData, expected.decoData);
  EXPECT_EQ(loaded.freeCatHeart, expected.freeCatHeart);
  EXPECT_EQ(loaded.loginData, expected.loginData);
  EXPECT_EQ(loaded.LandList, expected.LandList);
}

}  // namespace
