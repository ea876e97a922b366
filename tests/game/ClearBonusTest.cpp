// The clear screen's bonus formulas and the timer's display, as the player reads them.

#include <gtest/gtest.h>

#include "ui/UIGameClear.h"
#include "ui/UITimeTopMenu.h"

namespace {

TEST(ClearBonusTest, TimeBonusFallsHalfAFishASecondToNothing) {
  const struct {
    float seconds;
    int64_t bonus;
  } cases[] = {{30, 585}, {3, 599}, {1500, 0}, {1200, 0}, {1199, 1}, {0, 0}, {-5, 0}};
  // The values fit 600 less half the seconds, with halves going up: 3 s gives 598.5, so 599, and
  // 1199 s gives 0.5, so 1. A time of zero or less pays nothing, not the full 600.
  for (const auto& c : cases) EXPECT_EQ(ClearBonus::Time(c.seconds), c.bonus) << c.seconds << " s";
}

TEST(ClearBonusTest, CollectionAndThreeCardBonuses) {
  EXPECT_EQ(ClearBonus::Collect(1, 1), 0) << "the starting front and back";
  EXPECT_EQ(ClearBonus::Collect(3, 2), 25);
  // Half of 101 is 50.5, which goes down to 50 here.
  EXPECT_EQ(ClearBonus::ThreeCard(101, true), 50);
  EXPECT_EQ(ClearBonus::ThreeCard(101, false), 0);
}

TEST(ClearBonusTest, StreakRowCountsTheStreakBeforeThisHand) {
  const struct {
    int32_t wins;
    int64_t basic;
    float percent;
    int64_t fish, hearts;
  } cases[] = {{0, 200, 0, 0, 0},      {1, 200, 0, 0, 0},        {12, 200, 55, 110, 1},    {21, 200, 100, 200, 2},
               {40, 200, 100, 200, 3}, {101, 200, 100, 200, 10}, {500, 200, 100, 200, 10}, {12, 0, 55, 0, 1}};
  for (const auto& c : cases) {
    // The hand just won is taken off first: 12 wins count as 11, at 5 % each 55 %, or 110 of 200
    // fish. The percentage stops at 100, and hearts come one for each full ten, at most ten, so 40
    // wins (39) give 3.
    const int32_t w = ClearBonus::StreakBefore(c.wins);
    EXPECT_FLOAT_EQ(ClearBonus::StreakPercent(w) * 100, c.percent) << "Wins " << c.wins;
    EXPECT_EQ(ClearBonus::StreakFish(c.basic, w), c.fish) << "Wins " << c.wins;
    EXPECT_EQ(ClearBonus::StreakHeart(w), c.hearts) << "Wins " << c.wins;
  }
}

TEST(ClearBonusTest, TimerShowsWholeMinutesAndSeconds) {
  // Fractions of a second are cut off, not rounded, and minutes run past 59 without an hours
  // field.
  EXPECT_EQ(UITimeTopMenu::FormatTime(59.6f), "00:59");
  EXPECT_EQ(UITimeTopMenu::FormatTime(61), "01:01");
  EXPECT_EQ(UITimeTopMenu::FormatTime(3600), "60:00");
  EXPECT_EQ(UITimeTopMenu::FormatTime(0), "00:00");
}

}  // namespace
