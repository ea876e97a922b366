/*
 * Tests the portal's visits, in which some cats leave the island and newcomers fill it up to the
 * land's limit. A visit starts at a quarter hour of the wall clock or after RequestPortal, so
 * tests set the clock first, near a quarter to get a visit or away from it to leave the request as
 * the cause. They then live a few seconds, assert that doing is set, and wait with Finish until it
 * drops. The results are read from lastDeparted, lastArrived and visits, and from comparing the
 * saved ids with the cats on the island. A long random run at the end checks the bookkeeping after
 * each frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "CharacterTestSupport.h"
#include "engine/LocalClock.h"
#include "island/InputManager.h"
#include "table/CardManager.h"

namespace {

using cattest::IslandLife;

// The date is fixed, so two times differ by their hour, minute and second alone.
engine::LocalDateTime At(int hour, int minute, int second) {
  return {2026, 3, 14, hour, minute, second};
}

// Whole tenths, held between 1 and 10: 25 gives 2, 99 gives 9, while 0 is raised to 1 and the 15
// of 150 saved cats is cut to 10.
TEST(PotalRule, DeparturesAreATenthOfTheSavedCatsBetweenOneAndTen) {
  for (auto [saved, leave] : std::vector<std::pair<int, int>>{{0, 1}, {5, 1}, {10, 1}, {25, 2}, {99, 9}, {150, 10}})
    EXPECT_EQ(Potal::DepartureCount(saved), leave) << saved << " saved";
}

class PotalLife : public IslandLife {
 protected:
  // Runs until the portal's current visit has ended (false after `max` seconds).
  bool Finish(double max = 400) {
    // Answers true at once when no visit is running, so tests assert doing before they call it.
    // Live moves the wall clock too: 400 s from 10:15 end before 10:22, short of the next quarter
    // hour.
    for (double waited = 0; waited < max && portal().doing; waited += 1) Live(1);
    return !portal().doing;
  }
};

TEST_F(PotalLife, AVisitWithAFullIslandSwapsOneCatAndNewcomersComeFromThePortal) {
  clock().Set(At(10, 14, 50));
  BootAt(5);
  const std::vector<int32_t> before = SavedIds();
  ASSERT_EQ(before.size(), 10u);
  Live(15);  // into 10:15
  ASSERT_TRUE(portal().doing);
  EXPECT_TRUE(portal().balloon->activeSelf());
  ASSERT_TRUE(Finish());
  EXPECT_EQ(portal().lastDeparted, 1);
  EXPECT_EQ(portal().lastArrived, 1);
  EXPECT_EQ(portal().visits, 1) << "no second visit in the same quarter hour";
  const std::vector<int32_t> after = SavedIds();
  EXPECT_EQ(after.size(), 10u);
  std::vector<int32_t> common;
  // set_intersection needs both ranges sorted, which SavedIds sees to.
  std::set_intersection(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(common));
  EXPECT_EQ(common.size(), 9u) << "one left, one new";
  EXPECT_EQ(ActiveIds(), after);
  EXPECT_FALSE(portal().balloon->activeSelf());
  EXPECT_EQ(Invariants(), "");
}

TEST_F(PotalLife, ARequestAfterADevelopmentStepFillsTheNewLimit) {
  // 10:03 is no quarter hour and the test ends before 10:15, so the request alone can start the
  // visit.
  clock().Set(At(10, 3, 0));
  BootAt(5);
  game().playerData.SetCurrentLandStep(6);  // 12 cats allowed
  portal().RequestPortal();
  Live(3.5);
  ASSERT_TRUE(portal().doing) << "a request starts a visit within 3 s";
  EXPECT_FALSE(portal().ForceMode) << "taken when the visit starts";
  ASSERT_TRUE(Finish());
  EXPECT_EQ(portal().lastDeparted, 1);
  // One of the ten cats leaves, and the nine that stay have room for three under the new limit of
  // 12.
  EXPECT_EQ(portal().lastArrived, 3);
  EXPECT_EQ(ActiveIds().size(), 12u);
  EXPECT_EQ(ActiveIds(), SavedIds());
}

// The stored list keeps its own order while SavedIds sorts, so stored ids go through this before
// the two are compared.
std::vector<int32_t> Sorted(std::vector<int32_t> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

// A visit that falls inside a won hand's pay-out must not store the pay-out's
// first rows beside the hand it still owes: the cats are stored with the pay-out.
TEST_F(PotalLife, AVisitDuringAPayOutIsStoredWithThePayOutNotBefore) {
  clock().Set(At(10, 3, 0));
  BootAt(5);
  const std::vector<int32_t> before = SavedIds();
  const int64_t storedFish = game().playerData.GetCurrency(ECurrency::Fish);
  // Puts the game inside a pay-out, where CanSave is false; until ClearPlayData, changes may reach
  // memory but not the disk.
  game().CardMgr->FinishHand();
  ASSERT_FALSE(game().CanSave());
  game().playerData.AddCurrency(ECurrency::Fish, 50);  // a first row, paid in memory
  portal().RequestPortal();
  Live(4);
  ASSERT_TRUE(portal().doing);
  ASSERT_TRUE(Finish());
  ASSERT_NE(SavedIds(), before) << "the visit changed the cats";
  {
    // Loaded anew from the store, as game().playerData already has the fish and the new cats. The
    // block ends its life, so the check after the pay-out loads again.
    PlayerData stored;
    stored.LoadPlayerData();
    EXPECT_EQ(stored.GetCurrency(ECurrency::Fish), storedFish) << "no part of the pay-out on disk";
    EXPECT_EQ(Sorted(stored.GetNormalCatData()), before) << "the cats wait for the pay-out's save";
  }
  // The pay-out ends: the held save writes the fish and the new cats together.
  game().CardMgr->ClearPlayData();
  // A few frames, enough for the held save to be written.
  Live(0.2);
  PlayerData stored;
  stored.LoadPlayerData();
  EXPECT_EQ(stored.GetCurrency(ECurrency::Fish), storedFish + 50);
  EXPECT_EQ(Sorted(stored.GetNormalCatData()), SavedIds());
}

TEST_F(PotalLife, ARequestDuringAVisitBringsAnotherOneAfterIt) {
  clock().Set(At(10, 3, 0));
  BootAt(5);
  portal().RequestPortal();
  Live(4);
  ASSERT_TRUE(portal().doing);
  // Asked while doing is still set: the request must be kept through the running visit, not
  // dropped or merged into it.
  portal().RequestPortal();
  ASSERT_TRUE(Finish());
  // A request may wait up to 3 s before its visit starts.
  Live(4);
  EXPECT_EQ(portal().visits, 2);
}

TEST_F(PotalLife, EachQuarterHourOpensOnceEvenTheSameMinuteAnHourLater) {
  // Before the tutorial's portal step the loop asks nothing, so the slots are the test's own.
  BootAt(5, {}, {}, 3);
  struct Case {
    engine::LocalDateTime at;
    bool open;
  };
  // The order matters, because a true answer uses up the slot: 10:15:02 opens it, and 10:15:05 and
  // 10:15:59 find it taken. 11:15 opens again although its minute is the same, so the hour has to
  // count as well.
  for (const Case& c : std::vector<Case>{{At(10, 14, 59), false},
                                         {At(10, 15, 2), true},
                                         {At(10, 15, 5), false},
                                         {At(10, 15, 59), false},
                                         {At(10, 30, 0), true},
                                         {At(11, 15, 0), true},
                                         {At(11, 16, 0), false}}) {
    clock().Set(c.at);
    EXPECT_EQ(portal().IsPotalTime(), c.open) << c.at.hour << ":" << c.at.minute << ":" << c.at.second;
  }
}

TEST_F(PotalLife, BeforeTheTutorialPassesStepThreeThePortalStaysShut) {
  // The 20 s below run past 10:15:00, so both the quarter hour and the request would open the
  // portal if the tutorial step allowed it.
  clock().Set(At(10, 14, 58));
  BootAt(5, {}, {}, 3);
  portal().RequestPortal();
  Live(20);
  EXPECT_EQ(portal().visits, 0);
  EXPECT_FALSE(portal().doing);
}

TEST_F(PotalLife, AHeldCatIsNeverSentAwaySoTheVisitEnds) {
  clock().Set(At(10, 3, 0));
  BootAt(2);  // 4 cats: one leaves
  // Every cat but one is held; the free one must be the leaver.
  std::vector<NormalCat*> cats = ActiveCats();
  ASSERT_EQ(cats.size(), 4u);
  // Leaves cats[0] free. A tenth of four cats is raised to one leaver, and if a held cat could be
  // chosen the visit would wait for it.
  for (size_t i = 1; i < cats.size(); ++i) {
    cats[i]->touchTime = -1;
    cats[i]->TouchMove({0.01f, 0, 0});
    ASSERT_EQ(cats[i]->state, EState::Touching);
  }
  portal().RequestPortal();
  Live(3.5);
  ASSERT_TRUE(portal().doing);
  ASSERT_TRUE(Finish());
  EXPECT_FALSE(cats[0]->Active()) << "the only departable cat left";
  for (size_t i = 1; i < cats.size(); ++i) EXPECT_TRUE(cats[i]->Active());
  EXPECT_EQ(ActiveIds(), SavedIds());
}

// Island life at the full land with random taps, pick-ups and drops and the portal cycling.
// SI_SOAK_HOURS sets the simulated hours (24 for the full run); CI runs a short stretch.
TEST_F(PotalLife, SoakIslandLifeKeepsItsBookkeeping) {
  const char* hoursSetting = std::getenv("SI_SOAK_HOURS");
  // The default of 0.25 h runs from 9:50 to 10:05 and so takes in the quarter hour at 10:00, which
  // the last check needs for its one visit.
  const double hours = hoursSetting ? std::atof(hoursSetting) : 0.25;
  clock().Set(At(9, 50, 0));
  BootAt(20);
  ASSERT_EQ(ActiveCats().size(), 40u);
  // A fixed seed repeats the same random numbers on each run, so a broken rule can be met again.
  std::mt19937 chance(12);
  const double dt = 1.0 / 10;
  NormalCat* held = nullptr;
  int taps = 0, drops = 0, frames = 0;
  std::vector<NaviNode*> nodes = map().OpenNodeList(true);
  for (double t = 0; t < hours * 3600; t += dt) {
    clock().AdvanceSeconds(dt);
    Step(1, dt);
    ++frames;
    const std::vector<NormalCat*> cats = ActiveCats();
    // One roll from 0 to 199 decides the frame. With empty hands, 0 to 2 tap a cat and 0 also
    // tries to lift it; with a cat in hand, 0 to 7 drop it, on average after 25 frames or 2.5 s.
    const int roll = static_cast<int>(chance() % 200);
    if (held) {
      if (roll < 8) {
        // Somewhere over the island, the water or the sea nearby.
        const NaviNode* n = nodes[chance() % nodes.size()];
        // Up to half a unit from a random node on both axes, so drops also land beside it.
        held->SetPosition(n->position() + engine::Vec3{static_cast<float>(chance() % 100) / 100 - 0.5f,
                                                       static_cast<float>(chance() % 100) / 100 - 0.5f, 0});
        held->FallMove();
        if (held->state != EState::Touching) ++drops;
        held = nullptr;
      }
    } else if (roll < 3 && !cats.empty()) {
      NormalCat* cat = cats[chance() % cats.size()];
      if (cat->IsTouchable()) {
        cat->TouchAction();
        ++taps;
        if (roll == 0) {
          cat->touchTime = -1;
          cat->TouchMove({0.01f, 0, 0});
          // Kept as held only if the drag really lifted it; otherwise a later round would drop a
          // cat that was not in hand.
          if (cat->state == EState::Touching) held = cat;
        }
      }
    }
    // Runs after this round's taps and drops, and the assert ends the test in the very frame that
    // broke a rule.
    const std::string broken = Invariants();
    ASSERT_EQ(broken, "") << "after " << t << " s";
    // Leavers may still be walking out while newcomers arrive, so the land's 40 may be passed,
    // here by at most 10, the most that one visit sends away.
    ASSERT_LE(ActiveCats().size(), 40u + 10u);
  }
  RecordProperty("frames", frames);
  RecordProperty("visits", portal().visits);
  std::printf("soak: %.2f h, %d frames, %d visits, %d taps, %d drops, %zu cats, %d hearts waiting, %lld collected\n",
              hours, frames, portal().visits, taps, drops, ActiveCats().size(), game().playerData.FreeCatHeart().count,
              static_cast<long long>(game().playerData.GetCurrency(ECurrency::Heart)));
  EXPECT_GE(portal().visits, 1);
}

}  // namespace
