/*
 * Drives single cats and the priest of a booted island through moves, taps, drags, drops and
 * departures, and reads back their state. A test boots a land step, takes a cat from the active
 * ones and calls its methods directly, stepping frames in between because routines and the delay
 * between tap and pick-up need game time. A drag first lifts a cat and later drags carry it, then
 * FallMove lets it go onto a node or into water. Tests that pick a cat up close with Invariants(),
 * so node lists, seats and saved ids must still agree afterwards.
 */
#include <gtest/gtest.h>

#include "CharacterTestSupport.h"
#include "app/StateDump.h"
#include "characters/Priest.h"
#include "island/InputManager.h"
#include "island/PriestNode.h"
#include "island/SwimNode.h"

namespace {

using cattest::IslandLife;

// A cat standing still at a node, not in the middle of any action.
NormalCat* IdleCat(IslandLife& /*fixture*/, const std::vector<NormalCat*>& cats) {
  for (NormalCat* c : cats)
    if (c->state == EState::Normal) return c;
  // With no cat in Normal the first one is returned whatever it is doing, so the list must not be
  // empty and the state is not guaranteed.
  return cats.front();
}

TEST_F(IslandLife, AMoveToWhereTheCatStandsEndsOnTheNextFrameAndFacesTheWayItGoes) {
  BootAt(5);
  NormalCat* cat = ActiveCats().front();
  // The boot leaves the cat's own routines running; stopped here, they cannot shift it while the
  // recorder waits for the Move below.
  cat->StopAllRoutines();
  struct Recorder : NaviHandler {
    int calls = 0;
    EAction last = EAction::Normal;
    void OnFinishedAction(NaviCat*, EAction a) override {
      ++calls;
      last = a;
    }
  } rec;
  // The distance is zero, yet the handler must not be called from inside Move: no call right after
  // it, exactly one after the next frame.
  cat->Move(EAction::Move, cat->position(), &rec);
  EXPECT_EQ(rec.calls, 0);
  Step(1);
  EXPECT_EQ(rec.calls, 1);
  EXPECT_EQ(rec.last, EAction::Move);
  struct Case {
    engine::Vec3 delta;
    float turn;  // 180: drawn mirrored
  };
  // Facing is read before any frame is stepped, so Move has to set it at once. A step to the right
  // turns the picture by 180, a step to the left or straight up leaves it at 0.
  for (const Case& c : {Case{{0.2f, 0, 0}, 180}, Case{{-0.2f, 0, 0}, 0}, Case{{0, 0.2f, 0}, 0}}) {
    cat->Move(EAction::Move, cat->position() + c.delta, &rec);
    EXPECT_FLOAT_EQ(cat->offSet->localEulerAngles().y, c.turn);
    // Ends the move before the next case, so moves do not overlap and none is left to report to
    // the local recorder.
    cat->StopAllRoutines();
  }
}

TEST_F(IslandLife, TheSeventhQuickTapAngersTheCatAndAPauseStartsANewSeries) {
  BootAt(5);
  NormalCat* cat = ActiveCats().front();
  testsupport::LogCapture log;
  int angry = 0;
  // Anger is read off the counter: the tap that finds 5 and leaves 0 is the angry one. For the
  // seventh tap to be that one, 5 must stand after six.
  auto tap = [&] {
    const int32_t before = cat->annoyingValue;
    cat->TouchAction();
    if (before == 5 && cat->annoyingValue == 0) ++angry;
  };
  for (int i = 0; i < 6; ++i) {
    tap();
    StepSeconds(0.5);
  }
  EXPECT_EQ(angry, 0);
  tap();
  EXPECT_EQ(angry, 1) << "the seventh tap";
  // The angry tap left the counter at 0. If the series simply went on, five more taps would bring
  // it to 5 and the sixth would anger the cat again, so the six below show that the pause counts.
  StepSeconds(1.5);
  for (int i = 0; i < 6; ++i) {
    tap();
    StepSeconds(0.9);
  }
  EXPECT_EQ(angry, 1) << "the pause began a new series: six taps are not enough";
}

TEST_F(IslandLife, ADragRightAfterTheTapDoesNotLiftTheCatALaterOneDoes) {
  BootAt(5);
  NormalCat* cat = IdleCat(*this, ActiveCats());
  cat->TouchAction();
  // No time has passed since the tap, so this drag must not lift the cat; the same call 0.2 s
  // later does.
  cat->TouchMove({0.1f, 0, 0});
  EXPECT_NE(cat->state, EState::Touching);
  StepSeconds(0.2);
  const engine::Vec3 at = cat->position();
  cat->TouchMove({0.1f, 0, 0});
  EXPECT_EQ(cat->state, EState::Touching);
  EXPECT_EQ(cat->eAnim, EAnimation::Raise);
  EXPECT_EQ(cat->position().x, at.x) << "the pick-up event does not move the cat";
  cat->TouchMove({0.1f, 0, 0});
  EXPECT_NEAR(cat->position().x, at.x + 0.1f, 1e-5f);
  EXPECT_EQ(Invariants(), "");
}

TEST_F(IslandLife, ACatDroppedOverANodeLandsThereAndOverWaterSwimsToADoor) {
  BootAt(5);
  NormalCat* cat = IdleCat(*this, ActiveCats());
  NaviNode* target = map().OpenNodeList(false).back();
  cat->TouchAction();
  StepSeconds(0.2);
  cat->TouchMove({0.01f, 0, 0});
  ASSERT_EQ(cat->state, EState::Touching);
  // Placed exactly on the node, so FallMove has to resolve the drop to it. A count of 1 also rules
  // out a double entry in its list.
  cat->SetPosition(target->position());
  cat->FallMove();
  EXPECT_EQ(std::count(target->cats.begin(), target->cats.end(), cat), 1) << "the node takes the cat at once";
  EXPECT_EQ(Invariants(), "");

  // Over the beach's water.
  NaviRegion* beach = map().OpenRegionList().front();
  ASSERT_FALSE(beach->swimNodes.empty());
  SwimNode* water = beach->swimNodes.front();
  // A point of the water that no node or object covers.
  engine::Vec3 wet = water->position();
  // Tries points along the water's width from 45% left of its centre to 45% right, in steps of 5%,
  // and takes the first that is dry in no open region. If none is found the centre is kept.
  for (float fx = -0.45f; fx <= 0.45f; fx += 0.05f) {
    const engine::Vec3 p = water->position() + engine::Vec3{fx * water->size.x, 0, 0};
    bool dry = false;
    for (NaviRegion* r : map().OpenRegionList()) dry = dry || r->GetOnNode(p) || r->GetOnObject(p);
    if (!dry) {
      wet = p;
      break;
    }
  }
  StepSeconds(0.5);
  cat->TouchAction();
  StepSeconds(0.2);
  cat->TouchMove({0.01f, 0, 0});
  ASSERT_EQ(cat->state, EState::Touching);
  cat->SetPosition(wet);
  cat->FallMove();
  EXPECT_EQ(cat->state, EState::Swimming);
  EXPECT_TRUE(cat->HasAttachedFx(EFx::WaterBubble));
  double waited = 0;
  // The 60 s limit makes a cat that finds no door fail the check below instead of looping forever.
  while (cat->state == EState::Swimming && waited < 60) {
    StepSeconds(0.5);
    waited += 0.5;
  }
  EXPECT_NE(cat->state, EState::Swimming) << "it climbs out at a door";
  EXPECT_FALSE(cat->HasAttachedFx(EFx::WaterBubble));
  EXPECT_EQ(Invariants(), "");
}

TEST_F(IslandLife, APickedUpCatGivesBackTheSeatItWasWalkingTo) {
  BootAt(5);
  NormalCat* cat = IdleCat(*this, ActiveCats());
  NaviObject* object = nullptr;
  for (NaviNode* n : map().OpenNodeList(false))
    for (NaviObject* o : n->Objects)
      if (!object && o->IsUseable()) object = o;
  ASSERT_NE(object, nullptr);
  // The cat is sent to the object by its node, as the graph does.
  NaviNode* home = object->parentNode;
  // Clears what the cat held since the boot, both node lists and seats, so the seat that Use gives
  // it is its one place on the island.
  for (NaviNode* n : map().land->AllNodes()) {
    n->RemoveCat(cat);
    for (NaviObject* o : n->Objects)
      for (NaviSit* seat : o->Seats)
        if (seat->cat == cat) seat->cat = nullptr;
  }
  cat->StopAllRoutines();
  home->cats.push_back(cat);
  ASSERT_TRUE(object->Use(cat));
  ASSERT_NE(object->GetUsedSeat(cat), nullptr);
  StepSeconds(0.05);
  // Stands for a tap long past, so the first drag lifts the cat without a TouchAction and a wait.
  cat->touchTime = -1;
  cat->TouchMove({0.01f, 0, 0});
  ASSERT_EQ(cat->state, EState::Touching);
  EXPECT_EQ(object->GetUsedSeat(cat), nullptr) << "the seat is free again";
  EXPECT_EQ(Invariants(), "");
}

TEST_F(IslandLife, ADepartingCatLosesItsHeartWithoutPayingAndReachesThePortal) {
  // One heart is waiting, and seven minutes are less than the half-hour period, so the catch-up
  // adds none and a single cat carries it.
  BootAt(5, {}, FreeHeart{1, clock().NowTicks() - 7 * engine::ticks::kPerMinute});
  ASSERT_EQ(chars().heartCats.size(), 1u);
  NormalCat* cat = chars().heartCats.front();
  const int64_t hearts = game().playerData.GetCurrency(ECurrency::Heart);
  cat->DepartAction();
  EXPECT_EQ(cat->state, EState::Departing);
  EXPECT_FALSE(cat->HasHeart());
  EXPECT_EQ(game().playerData.FreeCatHeart().count, 0);
  EXPECT_EQ(game().playerData.GetCurrency(ECurrency::Heart), hearts);
  EXPECT_FALSE(cat->IsTouchable());
  StepSeconds(120, 1.0 / 30);
  EXPECT_EQ(cat->state, EState::None);
  EXPECT_LT((cat->position() - portal().Node->position()).Length(), 1e-3f);
}

TEST_F(IslandLife, ACatWithoutAnElementLeavesFromWhereItStands) {
  BootAt(5);
  NormalCat* cat = ActiveCats().front();
  for (NaviNode* n : map().land->AllNodes()) n->RemoveCat(cat);
  cat->StopAllRoutines();
  // Without routines, a node or an end callback, the departure has to start from the cat's
  // position alone.
  cat->OnEventActionEnd = nullptr;
  cat->DepartAction();
  StepSeconds(150, 1.0 / 30);
  EXPECT_EQ(cat->state, EState::None);
}

TEST_F(IslandLife, ThePriestPacesItsChainAndACastStopsTheWalk) {
  BootAt(13);  // every place of the chain open
  Priest& priest = *chars().priest;
  ASSERT_TRUE(priest.activeSelf());
  ASSERT_GE(priest.Nodes.size(), 3u);
  // From the last node walking forward it turns back towards the one before.
  priest.curNode = priest.Nodes.back();
  priest.moveDir = true;
  EXPECT_EQ(priest.GetNextNode(), priest.Nodes[priest.Nodes.size() - 2]);
  EXPECT_FALSE(priest.moveDir);
  // moveDir is still false from the call above, so this tests the turn at the other end:
  // GetNextNode changes the direction as well as answering.
  priest.curNode = priest.Nodes.front();
  EXPECT_EQ(priest.GetNextNode(), priest.Nodes[1]);
  EXPECT_TRUE(priest.moveDir);

  priest.Casting(1.5f);
  EXPECT_EQ(priest.anim, "Casting");
  const engine::Vec3 at = priest.position();
  // The cast lasts 1.5 s: after 1 s it still holds the priest, after 2 s it is over.
  StepSeconds(1.0);
  EXPECT_EQ(priest.position().x, at.x) << "a casting priest stands still";
  EXPECT_NE(priest.effect, nullptr);
  StepSeconds(1.0);
  EXPECT_EQ(priest.anim, "Idle");
  EXPECT_EQ(priest.effect, nullptr) << "the effect is let go";
}

}  // namespace
