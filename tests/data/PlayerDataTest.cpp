// The player's records and their operations: a new player, currencies,
// advertisement counters, free hearts, decorations, lands, the saved hand and
// the daily reward.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataString.h"
#include "data/GameLoginSystem.h"
#include "data/LocalDataManager.h"
#include "data/PlayerData.h"
#include "support/EngineFixture.h"

namespace {

using engine::LocalDateTime;

// Tests of the player's records against the fixture's engine, clock and captured log. A test that
// needs a stored record writes it through LocalDataManager first and then calls NewPlayer(),
// because loading is what reads the store and completes the records. Tests of plain logic build a
// PlayerData or a single record directly.
class PlayerDataTest : public testsupport::EngineFixture {
 protected:
  // A new player after start-up's load from an empty store.
  PlayerData NewPlayer() {
    PlayerData p;
    // Reads whatever the store holds at this moment, so a record staged by the test has to be set
    // before this call.
    p.LoadPlayerData();
    return p;
  }
};

TEST_F(PlayerDataTest, ANewPlayerStartsWithTheInitialValues) {
  PlayerData p = NewPlayer();
  // The loop includes End, which has no record of its own and still has to read 0.
  for (int c = 0; c <= static_cast<int>(ECurrency::End); ++c) EXPECT_EQ(p.GetCurrency(static_cast<ECurrency>(c)), 0);
  ASSERT_EQ(p.Currency.size(), 7u);
  // A record's ID equals its index. Later tests depend on this when they reach Fish as Currency[0]
  // and Heart as Currency[1].
  for (size_t c = 0; c < 7; ++c) EXPECT_EQ(p.Currency[c].ID, static_cast<int64_t>(c));
  EXPECT_EQ(p.CardFront(), ECardFront::card_2_);
  EXPECT_EQ(p.CardBack(), ECardBack::card_back_02);
  EXPECT_EQ(p.CardTablo(), ECardTablo::tablo_01);
  EXPECT_EQ(p.GetDecoState(ECardFront::card_2_), ECardDecoState::Used);
  EXPECT_EQ(p.GetDecoState(ECardBack::card_back_02), ECardDecoState::Used);
  EXPECT_EQ(p.GetDecoState(ECardTablo::tablo_01), ECardDecoState::Used);
  EXPECT_TRUE(p.HasDeco(ECardFront::card_2_) && p.HasDeco(ECardBack::card_back_02) && p.HasDeco(ECardTablo::tablo_01));
  EXPECT_EQ(p.GetDecoState(ECardFront::card_3_), ECardDecoState::Buyable);
  EXPECT_TRUE(p.BG_Sound() && p.FX_Sound() && p.Hint());
  EXPECT_FALSE(p.ThreeCard());
  EXPECT_EQ(p.Language(), ELanguage::None);
  EXPECT_EQ(p.TutorialStep(), 0);
  EXPECT_EQ(p.Data.DailyRewardTime, 0);
  EXPECT_EQ(p.LandList, (std::vector<LandData>{LandData(ELand::Land1, 0)}));
  EXPECT_EQ(p.CurrentLandStep(), 0);
  ASSERT_EQ(p.ADReward.size(), 5u);
  EXPECT_EQ(p.ADReward[0].product, EProduct::ad_heart);
  EXPECT_EQ(p.ADReward[4].product, EProduct::ad_item_shuffle);
  EXPECT_FALSE(p.HasHistory());
  EXPECT_FALSE(p.PopHistory().has_value());
  // A product that is not in the advertisement list gives a null pointer, so callers must check
  // the result before using it.
  EXPECT_EQ(p.GetADReward(EProduct::item_revert_1), nullptr);
}

// A balance is not stored: it is TotalCount minus UsedCount. Adding raises the first and spending
// raises the second, which is why the earned total survives a purchase.
TEST_F(PlayerDataTest, SpendingNeedsTheBalanceAndNeverLowersTheFishTotal) {
  PlayerData p = NewPlayer();
  p.AddCurrency(ECurrency::Heart, 10);
  EXPECT_TRUE(p.HasCurrecny(ECurrency::Heart, 10));
  EXPECT_FALSE(p.HasCurrecny(ECurrency::Heart, 11));
  EXPECT_TRUE(p.UseCurrecny(ECurrency::Heart, 10));
  EXPECT_EQ(p.GetCurrency(ECurrency::Heart), 0);
  // The refused spend must leave the counters alone: UsedCount is still 10 below, not 20.
  EXPECT_FALSE(p.UseCurrecny(ECurrency::Heart, 10));
  EXPECT_EQ(p.Currency[1].UsedCount, 10);
  EXPECT_EQ(p.Currency[1].TotalCount, 10);

  p.AddCurrency(ECurrency::Fish, 500);
  EXPECT_TRUE(p.UseCurrecny(ECurrency::Fish, 400));
  p.AddCurrency(ECurrency::Fish, 250);
  // 500 + 250 earned gives a cumulative 750; with 400 spent the balance is 350.
  EXPECT_EQ(p.CumulativeValue(), 750);
  EXPECT_EQ(p.GetCurrency(ECurrency::Fish), 350);

  // End (and anything else without a record) holds nothing and takes nothing.
  p.AddCurrency(ECurrency::End, 5);
  EXPECT_EQ(p.GetCurrency(ECurrency::End), 0);
  // Without a record even an amount of 0 is refused, unlike a real currency, where having 0 is
  // true at any balance.
  EXPECT_FALSE(p.UseCurrecny(ECurrency::End, 0));
  EXPECT_FALSE(p.HasCurrecny(ECurrency::End, 0));
  EXPECT_EQ(p.GetCurrency(static_cast<ECurrency>(-1)), 0);
}

// Counters come from storage and may hold any 64-bit value, so the sums and differences have to
// clamp at the ends of the range. A wrapped result would turn a huge balance negative or the
// reverse.
TEST_F(PlayerDataTest, AbsurdStoredCountersSaturateInsteadOfWrapping) {
  PlayerData p = NewPlayer();
  p.Currency[0].TotalCount = INT64_MAX - 1;
  // INT64_MAX - 1 + 100 does not fit, so the total stops at INT64_MAX.
  p.AddCurrency(ECurrency::Fish, 100);
  EXPECT_EQ(p.Currency[0].TotalCount, INT64_MAX);
  p.Currency[0].UsedCount = INT64_MAX;
  EXPECT_EQ(p.GetCurrency(ECurrency::Fish), 0);
  EXPECT_FALSE(p.UseCurrecny(ECurrency::Fish, 1));
  EXPECT_FALSE(p.HasCurrecny(ECurrency::Fish, 1));
  EXPECT_TRUE(p.HasCurrecny(ECurrency::Fish, 0));
  // INT64_MAX minus INT64_MIN is about twice what an int64_t can hold; the balance is cut to
  // INT64_MAX and spending from it still works.
  p.Currency[0].UsedCount = INT64_MIN;
  EXPECT_EQ(p.GetCurrency(ECurrency::Fish), INT64_MAX);
  EXPECT_TRUE(p.UseCurrecny(ECurrency::Fish, 5));
  p.freeCatHeart.count = INT32_MAX;
  // Adding to INT32_MAX must not wrap to a negative count. The add reports false and the count
  // comes down to the maximum of 5.
  EXPECT_FALSE(p.freeCatHeart.Add(1));
  EXPECT_EQ(p.freeCatHeart.count, 5);
  // One more cleared hand would overflow this counter; the call has to answer true without
  // wrapping.
  p.loginData.ClearCountForAD = INT32_MAX;
  EXPECT_TRUE(p.loginData.NeedPopUpAD());
}

// Stands in for the login system and keeps the posted scores in call order, so a test can compare
// the whole sequence, including posts that should not have happened.
class RecordingLogin : public GameLoginSystem {
 public:
  void LeaderboardScore(std::string_view id, int64_t score) override { posts.emplace_back(std::string(id), score); }
  std::vector<std::pair<std::string, int64_t>> posts;
};

TEST_F(PlayerDataTest, AddingFishPostsTheFishTotalToTheCumulativeBoard) {
  engine().settings().SetString(PlayerData::kTotalFishsBoardSetting, "board-fish");
  // Declared before the player, so it is destroyed after it and the hook's pointer stays valid for
  // the player's whole life.
  RecordingLogin login;
  PlayerData p = NewPlayer();
  p.SetHooks({.LoginSystem = &login});
  p.AddCurrency(ECurrency::Fish, 120);
  p.UseCurrecny(ECurrency::Fish, 100);
  p.AddCurrency(ECurrency::Heart, 3);
  p.AddCurrency(ECurrency::Fish, 30);
  // The posted score is the running total, not the amount added: 120, then 120 + 30 = 150. Neither
  // the spending of 100 nor the hearts cause a post.
  EXPECT_EQ(login.posts, (std::vector<std::pair<std::string, int64_t>>{{"board-fish", 120}, {"board-fish", 150}}));
}

// A list stored with fewer currencies is filled up at the end with empty records, leaving the
// loaded ones as they were. Totals 10 to 14 go in for IDs 0 to 4, so Skill_Revert at ID 4 reads 14
// and the added Skill_Shuffle reads 0.
TEST_F(PlayerDataTest, AnOlderShorterCurrencyListIsCompleted) {
  std::vector<CurrencyData> five;
  for (int64_t c = 0; c < 5; ++c) five.emplace_back(c).TotalCount = 10 + c;
  LocalDataManager::instance().Currency_Set(five);
  PlayerData p = NewPlayer();
  ASSERT_EQ(p.Currency.size(), 7u);
  EXPECT_EQ(p.Currency[5].ID, 5);
  EXPECT_EQ(p.Currency[6].ID, 6);
  EXPECT_EQ(p.GetCurrency(ECurrency::Skill_Revert), 14);
  EXPECT_EQ(p.GetCurrency(ECurrency::Skill_Shuffle), 0);

  std::vector<CurrencyData> nine(9);  // a longer list stays as it is
  p.Currency = nine;
  p.InitCurrency();
  EXPECT_EQ(p.Currency.size(), 9u);
}

// The limit follows the calendar date, not the time elapsed since the last use. Init() is the step
// that compares the dates and clears the count.
TEST_F(PlayerDataTest, AdvertisementLimitsResetAtLocalMidnight) {
  clock().Set(LocalDateTime{2026, 3, 14, 23, 50, 0});
  PlayerData p = NewPlayer();
  // Points into the player's ADReward list, so it stays valid only while that list is not resized.
  ADRewardData* heart = p.GetADReward(EProduct::ad_heart);
  ASSERT_NE(heart, nullptr);
  EXPECT_EQ(heart->max, 5);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(heart->Use()) << i;
  EXPECT_FALSE(heart->Use());
  EXPECT_FALSE(heart->IsAvailable());
  // The refused sixth use is not counted.
  EXPECT_EQ(heart->count, 5);

  clock().AdvanceSeconds(5 * 60);  // 23:55, the same day
  heart->Init();
  EXPECT_FALSE(heart->Use());
  clock().AdvanceSeconds(15 * 60);  // 00:10 the next day, less than an hour later
  heart->Init();
  EXPECT_EQ(heart->count, 0);
  EXPECT_TRUE(heart->Use());
  // A successful use stamps the record with the current time, which the next Init() compares with
  // its own day.
  EXPECT_EQ(heart->time, clock().NowTicks());

  ADRewardData* balloon = p.GetADReward(EProduct::ad_item_balloon);
  ASSERT_NE(balloon, nullptr);
  // A maximum of 0 means no limit, so fifty uses in a row succeed.
  EXPECT_EQ(balloon->max, 0);
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(balloon->Use());
  EXPECT_TRUE(balloon->IsAvailable());
}

// The maximum is set again on loading from the product, whatever the stored record says. Here 1000
// becomes 5, and the stored count of 7 is then already past it.
TEST_F(PlayerDataTest, AStoredLimitIsNeverTrusted) {
  std::vector<ADRewardData> stored{ADRewardData(EProduct::ad_item_revert)};
  stored[0].max = 1000;
  stored[0].count = 7;
  // Stamped today so that the load does not clear the count as belonging to an earlier day.
  stored[0].time = clock().NowTicks();
  LocalDataManager::instance().ADRewardList_Set(stored);
  PlayerData p = NewPlayer();
  ADRewardData* revert = p.GetADReward(EProduct::ad_item_revert);
  ASSERT_NE(revert, nullptr);
  EXPECT_EQ(revert->max, 5);
  EXPECT_FALSE(revert->Use());
  EXPECT_EQ(p.ADReward.size(), 5u);
  // List order therefore depends on what was stored; find a record with GetADReward, not by index.
  EXPECT_EQ(p.ADReward[0].product, EProduct::ad_item_revert);  // loaded first, the others appended
}

// Add caps at 5 and returns true only if the whole amount fitted: 4 + 3 is cut to 5 and gives
// false, 2 + 3 reaches 5 exactly and gives true. Del refuses to go below 0 and leaves the count
// unchanged.
TEST_F(PlayerDataTest, FreeHeartsStopAtTheMaximum) {
  FreeHeart h;
  h.count = 4;
  EXPECT_FALSE(h.Add(3));
  EXPECT_EQ(h.count, 5);
  h.count = 2;
  EXPECT_TRUE(h.Add(3));
  EXPECT_EQ(h.count, 5);
  h.count = 0;
  EXPECT_FALSE(h.Del(1));
  EXPECT_EQ(h.count, 0);
  h.count = 3;
  EXPECT_TRUE(h.Del(3));
  EXPECT_EQ(h.count, 0);
}

TEST_F(PlayerDataTest, AStoredFreeHeartCountIsBroughtIntoRangeWhenLoaded) {
  // The first element names std::pair so that the list's element type can be deduced; the bare
  // braces after it convert to that type.
  for (auto [stored, loaded] : {std::pair{40, 5}, {-3, 0}, {5, 5}, {2, 2}}) {
    FreeHeart h;
    h.count = stored;
    h.lastTime = 77;
    LocalDataManager::instance().Set(LocalDataManager::Key::FreeHeart, h);
    const PlayerData p = NewPlayer();
    EXPECT_EQ(p.freeCatHeart.count, loaded) << stored;
    EXPECT_EQ(p.freeCatHeart.lastTime, 77) << "the rest of the record stays";
  }
}

// The counter goes up with each call; on reaching 2 it answers true and returns to 0. Six calls
// make three full rounds, which is why it ends at 0.
TEST_F(PlayerDataTest, TheAdvertisementOfferComesEverySecondClearedHand) {
  LoginData login;
  std::vector<bool> answers;
  for (int i = 0; i < 6; ++i) answers.push_back(login.NeedPopUpAD());
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false, true, false, true}));
  EXPECT_EQ(login.ClearCountForAD, 0);
}

// A decoration goes from Buyable to Usable with AddDeco and to Used with ChangeDeco, which also
// turns the previous one back to Usable. Both return false when nothing changes.
TEST_F(PlayerDataTest, DecorationsAreOwnedOnceAndChangedOnlyWhenOwned) {
  PlayerData p = NewPlayer();
  EXPECT_FALSE(p.ChangeDeco(ECardFront::card_2_));  // already in use
  EXPECT_FALSE(p.ChangeDeco(ECardFront::card_4_));  // not owned
  EXPECT_TRUE(p.AddDeco(ECardFront::card_4_));
  EXPECT_FALSE(p.AddDeco(ECardFront::card_4_));
  EXPECT_EQ(p.GetDecoState(ECardFront::card_4_), ECardDecoState::Usable);
  EXPECT_TRUE(p.ChangeDeco(ECardFront::card_4_));
  EXPECT_EQ(p.CardFront(), ECardFront::card_4_);
  EXPECT_EQ(p.GetDecoState(ECardFront::card_4_), ECardDecoState::Used);
  EXPECT_EQ(p.GetDecoState(ECardFront::card_2_), ECardDecoState::Usable);
  // The fronts owned are the initial card_2_ and the added card_4_.
  EXPECT_EQ(p.GetFrontDecoCount(), 2);
  EXPECT_EQ(p.GetBackDecoCount(), 1);

  // In use reads Used even when the owned list lacks it.
  p.decoData.back.clear();
  EXPECT_EQ(p.GetDecoState(ECardBack::card_back_02), ECardDecoState::Used);
  // InitDeco puts the back in use into the owned list again, so that the two agree.
  p.InitDeco();
  EXPECT_EQ(p.decoData.back, (std::vector<ECardBack>{ECardBack::card_back_02}));
  EXPECT_EQ(p.decoData.tablo, (std::vector<ECardTablo>{ECardTablo::tablo_01}));  // no duplicate added
}

TEST_F(PlayerDataTest, DecorationPrices) {
  PlayerData p;
  // Indexed by enum value. There are eight fronts and nine backs, so 8 is the first value past the
  // fronts, and out-of-range values cost 0.
  const std::vector<int64_t> fronts = {0, 0, 200, 150, 400, 300, 300, 300};
  const std::vector<int64_t> backs = {200, 0, 150, 150, 300, 100, 300, 200, 150};
  for (size_t i = 0; i < fronts.size(); ++i) EXPECT_EQ(p.GetDecoPrice(static_cast<ECardFront>(i)), fronts[i]);
  for (size_t i = 0; i < backs.size(); ++i) EXPECT_EQ(p.GetDecoPrice(static_cast<ECardBack>(i)), backs[i]);
  EXPECT_EQ(p.GetDecoPrice(static_cast<ECardFront>(8)), 0);
  EXPECT_EQ(p.GetDecoPrice(static_cast<ECardBack>(-1)), 0);
  EXPECT_EQ(p.GetDecoPrice(ECardTablo::tablo_01), 100);
  // Tablos have one flat price, which applies even to a value outside the enum.
  EXPECT_EQ(p.GetDecoPrice(static_cast<ECardTablo>(40)), 100);
}

TEST_F(PlayerDataTest, LandSteps) {
  PlayerData p = NewPlayer();
  p.SetCurrentLandStep(4);
  EXPECT_EQ(p.GetLandStep(ELand::Land1), 4);
  // Adding a land the player already has creates no second entry.
  p.AddLand(ELand::Land1);
  EXPECT_EQ(p.LandList.size(), 1u);

  p.LandList.clear();
  p.SetLandStep(ELand::Land1, 2);  // no entry: nothing is created
  EXPECT_TRUE(p.LandList.empty());
  // The call is logged even though there was no entry to change.
  EXPECT_TRUE(logs.Contains("SetLandStep Land1 : 2"));
  EXPECT_EQ(p.CurrentLandStep(), 0);
  p.InitLand();
  // Run twice on purpose: the second call finds Land1 and adds nothing.
  p.InitLand();
  EXPECT_EQ(p.LandList, (std::vector<LandData>{LandData(ELand::Land1, 0)}));
}

TEST_F(PlayerDataTest, HistoryIsLastInFirstOut) {
  PlayerData p;
  p.AddHistory(CardHistory(EField::Bag, 0, EField::Field_2, 3, true));
  p.AddHistory(CardHistory(EField::Field_2, 3, EField::Top_1, 0, false));
  EXPECT_TRUE(p.HasHistory());
  // PopHistory returns an optional, dereferenced here because two moves are known to be on the
  // list.
  EXPECT_EQ(p.PopHistory()->To, EField::Top_1);
  EXPECT_EQ(p.PopHistory()->To, EField::Field_2);
  EXPECT_FALSE(p.PopHistory());
  p.AddHistory(CardHistory());
  p.ClearHistory();
  EXPECT_FALSE(p.HasHistory());
}

// A saved hand with each card once in the piles.
LocalCardData FullHand() {
  // Builds the hand by counting through the card values: 0 to 23 go to remain, then the seven
  // columns take 1 to 7 cards, 28 in all, ending at 51. That makes 24 + 28 = 52 different cards.
  LocalCardData hand;
  for (int c = 0; c < 24; ++c) hand.remain.push_back(CardData(static_cast<ECard>(c)));
  int card = 24;
  std::vector<CardData>* columns[] = {&hand.field_1, &hand.field_2, &hand.field_3, &hand.field_4,
                                      &hand.field_5, &hand.field_6, &hand.field_7};
  for (int col = 0; col < 7; ++col)
    for (int k = 0; k <= col; ++k) columns[col]->push_back(CardData(static_cast<ECard>(card++)));
  return hand;
}

TEST_F(PlayerDataTest, ASavedHandIsValidOnlyWithEachCardOnce) {
  EXPECT_TRUE(FullHand().IsValid());
  LocalCardData h51 = FullHand();
  h51.remain.pop_back();
  EXPECT_FALSE(h51.IsValid());
  LocalCardData twice = FullHand();
  // The pile total is still 52, so counting cards alone would miss this.
  twice.remain[0].card = ECard::S_K;  // S_K now twice, C_1 missing
  EXPECT_FALSE(twice.IsValid());
  LocalCardData outside = FullHand();
  // End is no card; the check has to reject it by value, as the total is again 52.
  outside.remain[0].card = ECard::End;
  EXPECT_FALSE(outside.IsValid());
  LocalCardData moved = FullHand();  // any pile counts, the deck does not
  moved.top_1.push_back(moved.remain.back());
  moved.remain.pop_back();
  // These 24 cards are also in the piles, so counting the deck would report duplicates.
  moved.deck = FullHand().remain;
  EXPECT_TRUE(moved.IsValid());
  EXPECT_FALSE(LocalCardData().IsValid());
}

// Clear() empties the piles and resets auto_ and the points, but leaves the deck, the draw mode
// and the time in place.
TEST_F(PlayerDataTest, ClearingTheHandKeepsTheDealModeAndTime) {
  LocalCardData hand = FullHand();
  hand.auto_ = true;
  hand.point = 40;
  hand.threeCard = true;
  // The deck must be a copy of its own, since Clear() empties remain below.
  hand.NewDeck(hand.remain);
  hand.AddTime(12.5f);
  hand.AddTime(0.5f);
  hand.Clear();
  EXPECT_FALSE(hand.auto_);
  EXPECT_EQ(hand.point, 0);
  EXPECT_TRUE(hand.remain.empty() && hand.field_7.empty());
  EXPECT_EQ(hand.deck.size(), 24u);
  // Card values start at 0, so index 3 holds the fourth card, C_4.
  EXPECT_EQ(hand.deck[3].card, ECard::C_4);
  EXPECT_TRUE(hand.threeCard);
  EXPECT_FLOAT_EQ(hand.time, 13.0f);
}

TEST_F(PlayerDataTest, TheDailyRewardIsGrantedOncePerCalendarDay) {
  std::vector<EPopUp> opened;
  int refreshes = 0;
  PlayerData p = NewPlayer();
  // The hooks capture locals by reference; both are declared before the player and so outlive it.
  p.SetHooks({.OpenPopUp = [&](EPopUp popUp) { opened.push_back(popUp); }, .RefreshSkillCount = [&] { ++refreshes; }});

  clock().Set(LocalDateTime{2026, 3, 14, 8, 0, 0});
  p.CheckDailyReward();  // a stamp of 0 is always an earlier day
  EXPECT_EQ(opened, std::vector<EPopUp>{EPopUp::DailyReward});
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(p.Data.DailyRewardTime, clock().NowTicks());
  // The gift is one of each of these three skills.
  for (ECurrency c : {ECurrency::Skill_Revert, ECurrency::Skill_BottomDeal, ECurrency::Skill_Shuffle})
    EXPECT_EQ(p.GetCurrency(c), 1);
  EXPECT_EQ(p.GetCurrency(ECurrency::Fish), 0);

  clock().Set(LocalDateTime{2026, 3, 14, 23, 59, 0});
  p.CheckDailyReward();
  EXPECT_EQ(opened.size(), 1u);
  // Two minutes after the last check, but a new date, so the gift comes again.
  clock().Set(LocalDateTime{2026, 3, 15, 0, 1, 0});
  p.CheckDailyReward();
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(p.GetCurrency(ECurrency::Skill_Shuffle), 2);

  // A clock set back to an earlier day: the stamp, dated after today, counts as
  // past, so the gift is not locked until the clock catches up again.
  clock().Set(LocalDateTime{2026, 3, 10, 12, 0, 0});
  // This grant moves the stamp back to 10 March, 12:00, which the next check depends on.
  p.CheckDailyReward();
  EXPECT_EQ(opened.size(), 3u);
  // Set back within that day (the stamp later today) grants nothing.
  clock().Set(LocalDateTime{2026, 3, 10, 11, 0, 0});
  p.CheckDailyReward();
  EXPECT_EQ(opened.size(), 3u);
}

// The stamp and the granted skills must be saved together, or a restart on the same day would
// grant the gift again or lose it.
TEST_F(PlayerDataTest, TheDailyStampIsSavedWithTheRecords) {
  PlayerData p = NewPlayer();
  p.CheckDailyReward();
  p.SavePlayerData();
  PlayerData next = NewPlayer();
  EXPECT_EQ(next.Data.DailyRewardTime, clock().NowTicks());
  next.CheckDailyReward();
  EXPECT_EQ(next.GetCurrency(ECurrency::Skill_Revert), 1);  // not granted twice on the same day
}

}  // namespace
