/*
 * Checks that the cats on the island, the ids still free, the waiting hearts and the stored player
 * data stay in step. Tests save a player first, boot, and then let the manager trim, fill up, hand
 * out hearts, remove cats or reload. Heart tests depend on the wall clock, which has to be set
 * before BootAt because start-up compares it with the saved time of the last hand-out. From then
 * on Live moves wall clock and game time together, while setting the clock jumps to another slot
 * without playing the time between.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "CharacterTestSupport.h"
#include "app/StateDump.h"
#include "characters/Priest.h"
#include "data/FreeHeart.h"
#include "engine/LocalClock.h"

namespace {

using cattest::IslandLife;
constexpr int64_t kMinute = engine::ticks::kPerMinute;

// Land step 5 allows 10 cats.
TEST_F(IslandLife, StartUpTrimsTheSavedListToTheLimitAndFillsItUpWithNewcomers) {
  struct Case {
    std::vector<int32_t> saved;
    std::vector<int32_t> kept;  // the saved cats that stay, in order
  };
  // The list runs from oldest to newest. Twelve saved cats are two over the limit, so 0 and 1 at
  // the front go; three saved cats keep the front and seven newcomers follow them.
  const std::vector<Case> cases = {
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {{40, 41, 42}, {40, 41, 42}},
      // A damaged save: an id past the 67 rows and a repeated one are dropped.
      {{5, 999, 5, -1, 6}, {5, 6}},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(::testing::PrintToString(one.saved));
    // BootAt starts one game per fixture, so each case tears it down and sets it up again by hand.
    TearDown();
    SetUp();
    BootAt(5, one.saved);
    const std::vector<int32_t>& saved = game().playerData.GetNormalCatData();
    ASSERT_EQ(saved.size(), 10u);
    EXPECT_TRUE(std::equal(one.kept.begin(), one.kept.end(), saved.begin())) << "the newest saved cats stay first";
    EXPECT_EQ(ActiveIds(), SavedIds());
    for (int32_t id : saved) EXPECT_EQ(std::count(chars().findCatIDList.begin(), chars().findCatIDList.end(), id), 0);
    // The table's 67 rows less the 10 cats on the island leave 57 free ids; the line above shows
    // that no id is in both lists.
    EXPECT_EQ(chars().findCatIDList.size(), 57u);
    EXPECT_EQ(Invariants(), "");
  }
}

TEST_F(IslandLife, CatsWanderTheOpenIslandAndShowInTheDump) {
  BootAt(5);
  Live(90);
  EXPECT_EQ(Invariants(), "");
  const nlohmann::json dump = nlohmann::json::parse(app::DumpState(engine()));
  ASSERT_EQ(dump["cats"].size(), 10u);
  std::set<std::string> actions;
  for (const auto& c : dump["cats"]) {
    actions.insert(c["action"].get<std::string>());
    EXPECT_EQ(c["carried"], false);
  }
  EXPECT_GE(actions.size(), 1u);
  EXPECT_TRUE(dump["portal"].is_object());
  // The cats are drawn: body parts in their colours.
  engine().BuildDrawList();
  size_t parts = 0;
  // rfind with position 0 can match at the start alone, which makes it a prefix test; the name
  // pointer is checked for null first.
  for (const engine::DrawCommand& d : engine().lastDrawList().commands)
    parts += d.name && d.name->rfind("cat_", 0) == 0 ? 1 : 0;
  EXPECT_GE(parts, 10u * 4) << "body, outline, face and a shadow at least for each cat";
}

TEST_F(IslandLife, HeartsAccumulateWhileAwayAndAreCappedAtFive) {
  struct Case {
    int minutesAway;
    int32_t count;
    int32_t expected;
  };
  // One heart per full half hour: 95 minutes hold three, and with the one waiting that makes 4.
  // Twenty hours hold forty, cut to 5, and ten minutes hold none, so the 2 stay.
  for (const Case& c : std::vector<Case>{{95, 1, 4}, {20 * 60, 0, 5}, {10, 2, 2}}) {
    SCOPED_TRACE(c.minutesAway);
    TearDown();
    SetUp();
    // 10:00 in the fixture's clock is a half-hour minute; start at 10:07 to see only the catch-up.
    clock().Set(clock().NowTicks() + 7 * kMinute);
    BootAt(5, {}, FreeHeart{c.count, clock().NowTicks() - c.minutesAway * kMinute});
    EXPECT_EQ(game().playerData.FreeCatHeart().count, c.expected);
    EXPECT_EQ(static_cast<int32_t>(chars().heartCats.size()), c.expected);
    int carrying = 0;
    // Counted from the cats themselves, so a heartCats list of the right size whose cats carry
    // nothing would not pass.
    for (NormalCat* cat : ActiveCats()) carrying += cat->HasHeart() ? 1 : 0;
    EXPECT_EQ(carrying, c.expected) << "every waiting heart is on a cat";
  }
}

TEST_F(IslandLife, HalfHourChecksHandOutOneHeartPerSlot) {
  // Ten seconds before the slot, so that the boot hands out nothing and the first heart can be
  // seen to come from the running check.
  clock().Set(engine::ticks::FromDateTime({2026, 3, 14, 10, 29, 50}));
  BootAt(5);
  EXPECT_EQ(chars().heartCats.size(), 0u);
  Live(15);  // 10:30:05
  EXPECT_EQ(game().playerData.FreeCatHeart().count, 1);
  Live(40);  // still 10:30
  EXPECT_EQ(game().playerData.FreeCatHeart().count, 1) << "one heart per half hour";
  // A jump of the clock alone: the next slot is reached without living through the half hour.
  clock().Set(engine::ticks::FromDateTime({2026, 3, 14, 11, 0, 0}));
  Live(2);
  EXPECT_EQ(game().playerData.FreeCatHeart().count, 2);
  // The same minute an hour later is another slot.
  clock().Set(engine::ticks::FromDateTime({2026, 3, 14, 11, 30, 0}));
  Live(2);
  // The minute is 30 as at the last hand-out, so a check that remembered just the minute would pay
  // nothing here. The jump also passes 12:00, which is not made up for: the count goes from 3 to
  // 4, not to 5.
  clock().Set(engine::ticks::FromDateTime({2026, 3, 14, 12, 30, 0}));
  Live(2);
  EXPECT_EQ(game().playerData.FreeCatHeart().count, 4);
  EXPECT_EQ(chars().heartCats.size(), 4u);
}

TEST_F(IslandLife, AStartUpOnTheHalfHourPaysItsSlotOnce) {
  // 10:00 exactly, last hand-out 31 minutes ago: the catch-up pays one period, the check none.
  BootAt(5, {}, FreeHeart{0, clock().NowTicks() - 31 * kMinute});
  // The clock only reaches 10:00:05, so the half-hour check runs within the slot that the start-up
  // has already covered.
  Live(5);
  EXPECT_EQ(game().playerData.FreeCatHeart().count, 1);
  EXPECT_EQ(chars().heartCats.size(), 1u);
}

TEST_F(IslandLife, TappingAHeartCatPaysOneHeartAndTheSaveHoldsIt) {
  // 31 minutes away hold one full period, which puts a single heart on a single cat.
  BootAt(5, {}, FreeHeart{0, clock().NowTicks() - 31 * kMinute});
  ASSERT_EQ(chars().heartCats.size(), 1u);
  NormalCat* cat = chars().heartCats.front();
  const int64_t before = game().playerData.GetCurrency(ECurrency::Heart);
  cat->TouchAction();
  EXPECT_EQ(game().playerData.GetCurrency(ECurrency::Heart), before + 1);
  EXPECT_EQ(game().playerData.FreeCatHeart().count, 0);
  EXPECT_FALSE(cat->HasHeart());
  cat->TouchAction();
  EXPECT_EQ(game().playerData.GetCurrency(ECurrency::Heart), before + 1) << "a heart is paid once";
  // What a sudden end of the game leaves: the payment and the smaller count together.
  Step();
  // A second PlayerData reads what was stored, so values that changed in memory alone would show
  // up as a difference.
  PlayerData reread;
  reread.LoadPlayerData();
  EXPECT_EQ(reread.GetCurrency(ECurrency::Heart), before + 1);
  EXPECT_EQ(reread.FreeCatHeart().count, 0);
}

TEST_F(IslandLife, ARemovedCatTakesItsHeartAndFreesTheCount) {
  // Two hearts wait and seven minutes add none, so removing one carrier must leave exactly one
  // heart and one heart cat.
  BootAt(5, {}, FreeHeart{2, clock().NowTicks() - 7 * kMinute});
  ASSERT_EQ(chars().heartCats.size(), 2u);
  NormalCat* cat = chars().heartCats.front();
  const int32_t id = static_cast<int32_t>(cat->GetID());
  chars().RemoveNormalCat(cat);
  EXPECT_EQ(game().playerData.FreeCatHeart().count, 1);
  EXPECT_EQ(chars().heartCats.size(), 1u);
  const std::vector<int32_t> saved = SavedIds();
  EXPECT_EQ(std::count(saved.begin(), saved.end(), id), 0);
  // The freed id goes back to its sorted place in the free list, and once only; a second entry
  // could bring two cats with the same id.
  EXPECT_TRUE(std::is_sorted(chars().findCatIDList.begin(), chars().findCatIDList.end()));
  EXPECT_EQ(std::count(chars().findCatIDList.begin(), chars().findCatIDList.end(), id), 1);
}

TEST_F(IslandLife, AskingForAnUnknownCatLogsAndAnswersNone) {
  BootAt(5);
  testsupport::LogCapture log;
  // The table's ids end at 66, so 1066 belongs to no cat, and the log must name the id that was
  // asked for.
  EXPECT_EQ(chars().GetNormalCat(66 + 1000), nullptr);
  EXPECT_TRUE(log.Contains("ERROR : CharacterManager.GetNormalCat(1066) = null"));
}

TEST_F(IslandLife, NoIdsLeftForANewcomerIsLoggedNotACrash) {
  BootAt(5);
  // With the free ids gone a newcomer has nothing to draw from, whatever room the island has.
  chars().findCatIDList.clear();
  testsupport::LogCapture log;
  EXPECT_EQ(chars().NewNormalCat(), nullptr);
  EXPECT_TRUE(log.Contains("no cat of the table is left"));
}

TEST_F(IslandLife, AReloadPutsTheSameCatsBack) {
  BootAt(5);
  const std::vector<int32_t> before = SavedIds();
  const size_t pool = chars().normalPool.size();
  // The limit's ten cats and the one a visit at that limit may still have walking out.
  EXPECT_EQ(pool, 11u);
  game().ReloadSystem();
  // Gives the reload a frame to begin before the wait for loading starts.
  Step(1);
  ASSERT_TRUE(StepUntilLoaded());
  EXPECT_EQ(SavedIds(), before);
  EXPECT_EQ(ActiveIds(), before);
  EXPECT_EQ(chars().normalPool.size(), pool) << "the pool's objects are reused";
  EXPECT_TRUE(chars().priest->activeSelf());
}

}  // namespace
