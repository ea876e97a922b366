// The statistics and the deal option: what one ended hand adds, the stored
// round trip, and stores written before these records existed.

#include <gtest/gtest.h>

#include "data/DataString.h"
#include "data/LocalDataManager.h"
#include "data/PlayerData.h"
#include "support/EngineFixture.h"

namespace {

using Key = LocalDataManager::Key;

// Feeds four hands into one record and compares the running state after each, so every row builds
// on the ones before it. The third shows that a stopped hand ends the streak but keeps the bests;
// the fourth that a win without a time still counts as won.
TEST(StatisticsData, EachEndedHandCountsOnceWithItsTimePointsAndStreak) {
  struct Hand {
    bool won;
    float seconds;
    int64_t points;
  };
  // Won, won faster with fewer points, stopped, won without a time (an older stored hand).
  const Hand hands[] = {{true, 200, 300}, {true, 100.5f, 120}, {false, 0, 999}, {true, 0, 50}};
  struct After {
    int32_t played, won, rate;
    float best, average;
    int64_t bestPoints;
    int32_t streak, bestStreak;
  };
  // The rate is a whole percentage rounded down: 2 of 3 gives 66. The average is (200 + 100.5) / 2
  // = 150.25 and does not move with the untimed win, which therefore must stay out of both the sum
  // and the divisor. Nor may its 0 seconds become the best time.
  const After expected[] = {{1, 1, 100, 200, 200, 300, 1, 1},
                            {2, 2, 100, 100.5f, 150.25f, 300, 2, 2},
                            {3, 2, 66, 100.5f, 150.25f, 300, 0, 2},
                            {4, 3, 75, 100.5f, 150.25f, 300, 1, 2}};
  StatisticsData s;
  for (size_t i = 0; i < std::size(hands); ++i) {
    SCOPED_TRACE("hand " + std::to_string(i));
    s.AddHand(hands[i].won, hands[i].seconds, hands[i].points);
    const After& e = expected[i];
    EXPECT_EQ(s.played, e.played);
    EXPECT_EQ(s.won, e.won);
    EXPECT_EQ(s.WinRate(), e.rate);
    EXPECT_FLOAT_EQ(s.bestTime, e.best);
    EXPECT_NEAR(s.AverageTime(), e.average, 0.001);
    EXPECT_EQ(s.bestPoints, e.bestPoints) << "a stopped hand's points are no best";
    EXPECT_EQ(s.streak, e.streak);
    EXPECT_EQ(s.bestStreak, e.bestStreak);
  }
  // With no hands played both must return 0 instead of dividing by zero.
  EXPECT_EQ(StatisticsData{}.WinRate(), 0);
  EXPECT_EQ(StatisticsData{}.AverageTime(), 0);
}

// Slot 0 belongs to draw one and slot 1 to draw three. InitStatistics restores that from whatever
// was loaded: it fills missing slots, replaces a record whose draw does not match its slot and
// drops extra ones.
TEST(StatisticsData, TheListAlwaysHoldsDrawOneThenDrawThree) {
  std::vector<StatisticsData> list;
  InitStatistics(list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].draw, 1);
  EXPECT_EQ(list[1].draw, 3);

  StatisticsData one;
  one.played = 7;
  StatisticsData wrong;  // a record for a mode that is not the slot's
  wrong.draw = 5;
  wrong.played = 9;
  // Three entries go in: a fitting one, one with the wrong mode, and a surplus one that has to
  // disappear.
  list = {one, wrong, one};
  InitStatistics(list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].played, 7) << "a fitting record is kept";
  EXPECT_EQ(list[1].draw, 3);
  EXPECT_EQ(list[1].played, 0) << "a record for another mode starts over";
}

class StatisticsStoreTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    // This override hides the fixture's own SetUp, so it has to be called explicitly, and before
    // the manager is used.
    EngineFixture::SetUp();
    LocalDataManager::instance();
  }
  // Asks for the instance on each call instead of keeping a reference across Restart().
  LocalDataManager& store() { return LocalDataManager::instance(); }
};

TEST_F(StatisticsStoreTest, StatisticsAndTheDealOptionComeBackFromTheStore) {
  PlayerData p;
  p.LoadPlayerData();
  // The argument chooses the mode: true is the draw three record, false the draw one record. The
  // result is a reference, so hands added to it land in the player's own list.
  StatisticsData& three = p.GetStatistics(true);
  three.AddHand(true, 321.25f, 4567);
  three.AddHand(false, 0, 0);
  p.GetStatistics(false).AddHand(true, 59, 12);
  p.SetWinnableOnly(false);
  p.SavePlayerData();
  Step();
  Restart();

  PlayerData back;
  back.LoadPlayerData();
  EXPECT_EQ(back.Statistics, p.Statistics);
  EXPECT_EQ(back.GetStatistics(true).bestPoints, 4567);
  // The stopped hand came last, so the streak is 0 while the best points of the earlier win
  // remain.
  EXPECT_EQ(back.GetStatistics(true).streak, 0);
  EXPECT_EQ(back.GetStatistics(false).won, 1);
  EXPECT_FALSE(back.WinnableOnly());
  // Through the stored text alone as well.
  EXPECT_EQ(GameDefine::StringToData<std::vector<StatisticsData>>(GameDefine::DataToString(p.Statistics)),
            p.Statistics);
}

TEST_F(StatisticsStoreTest, AnOlderStoreWithoutTheNewKeysReadsAsANewPlayersAndKeepsItsOtherRecords) {
  PlayerData old;
  old.LoadPlayerData();
  old.SetWins(4);
  old.SetThreeCard(true);
  old.SavePlayerData();
  // What a store written before the two records existed holds.
  store().SaveData_Set(Key::Statistics, "");
  store().SaveData_Set(Key::DealOption, "");
  Step();
  // Taken before the restart, to compare with the text written after loading and saving again.
  const std::string basicBefore = store().SaveData_Get(Key::Basic);
  Restart();

  PlayerData p;
  p.LoadPlayerData();
  EXPECT_TRUE(p.WinnableOnly()) << "winnable deals are on unless the player turned them off";
  ASSERT_EQ(p.Statistics.size(), 2u);
  EXPECT_EQ(p.GetStatistics(false), (StatisticsData{}));
  EXPECT_EQ(p.GetStatistics(true).draw, 3);
  EXPECT_EQ(p.GetStatistics(true).played, 0);
  EXPECT_EQ(p.Wins(), 4);
  EXPECT_TRUE(p.ThreeCard());
  p.SavePlayerData();
  // Compares the stored text itself, so a new field slipped into this record would be noticed even
  // if its values still read back equal.
  EXPECT_EQ(store().SaveData_Get(Key::Basic), basicBefore) << "the settings' stored form is unchanged";
}

// Text that cannot be decoded costs the player these statistics but not the load: the failure is
// logged under the key's name and the two slots start fresh.
TEST_F(StatisticsStoreTest, DamagedStatisticsTextKeepsANewRecordAndIsLogged) {
  store().SaveData_Set(Key::Statistics, "not base64 at all!");
  PlayerData p;
  p.LoadPlayerData();
  EXPECT_TRUE(logs.Contains("SaveData_Get<Statistics> Exception"));
  ASSERT_EQ(p.Statistics.size(), 2u);
  EXPECT_EQ(p.GetStatistics(true).draw, 3);
}

}  // namespace
