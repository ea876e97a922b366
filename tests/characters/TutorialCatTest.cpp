/*
 * Checks what a cat does after it is picked up from the water and set down in different places.
 * SetUpCat starts it on free water, PickUp brings it to Touching, and each test then sets a
 * position and calls FallMove, which picks the next state from that position: land gives a run,
 * water a swim, open air a fall. IsDragComplete turns true on reaching land, IsDone only once the
 * run has ended at the first priest place.
 */
#include <gtest/gtest.h>

#include "CharacterTestSupport.h"
#include "characters/TutorialCat.h"
#include "island/PriestNode.h"
#include "island/SwimNode.h"

namespace {

using cattest::IslandLife;

class TutorialCatTest : public IslandLife {
 protected:
  TutorialCat* cat = nullptr;
  SwimNode* water = nullptr;

  // The manager and the position are set before Init; a cat later dropped into water swims back to
  // this position.
  void SetUpCat() {
    BootAt(5);
    water = map().OpenRegionList().front()->swimNodes.front();
    cat = chars().world->AddChild<TutorialCat>();
    cat->manager = &chars();
    cat->SetPosition(DryWaterPoint());
    cat->Init();
  }
  // A point of the beach's water outside every node.
  engine::Vec3 DryWaterPoint() {
    // Tries points across 90 % of the water's width, from -0.45 to 0.45 of it, and takes the first
    // that no open region's node covers.
    for (float fx = -0.45f; fx <= 0.45f; fx += 0.05f) {
      const engine::Vec3 p = water->position() + engine::Vec3{fx * water->size.x, 0, 0};
      bool dry = false;
      for (NaviRegion* r : map().OpenRegionList()) dry = dry || r->GetOnNode(p);
      if (!dry) return p;
    }
    ADD_FAILURE() << "no free water";
    return water->position();
  }
  void PickUp() {
    cat->touchTime = -1;
    cat->TouchMove({0.001f, 0, 0});
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(cat->state, EState::Touching);
  }
};

TEST_F(TutorialCatTest, DroppedAboveLandItFallsOntoTheNodeBelowThenRunsToThePriest) {
  SetUpCat();
  EXPECT_EQ(cat->state, EState::Swimming);
  EXPECT_TRUE(cat->HasAttachedFx(EFx::WaterBubble));
  PickUp();
  // Above a node's circle, outside every node: the node below catches the fall.
  NaviNode* node = map().OpenNodeList(false).front();
  // Starts 0.05 above the node's circle and climbs by 0.05 while any node still covers the point.
  engine::Vec3 p = node->position() + engine::Vec3{0, node->range + 0.05f, 0};
  for (int i = 0; i < 40; ++i, p.y += 0.05f) {
    bool on = false;
    for (NaviRegion* r : map().OpenRegionList()) on = on || r->GetOnNode(p) || r->GetOnSwimNode(p);
    if (!on) break;
  }
  cat->SetPosition(p);
  cat->FallMove();
  EXPECT_EQ(cat->state, EState::Falling);
  EXPECT_FALSE(cat->IsDragComplete());
  // The cap of 300 frames turns a cat that never lands into a failure instead of a hang.
  for (int i = 0; i < 300 && !cat->IsDragComplete(); ++i) Step();
  ASSERT_TRUE(cat->IsDragComplete()) << "it landed";
  EXPECT_EQ(cat->state, EState::Moving);
  EXPECT_FALSE(cat->IsDone()) << "done only after the run";
  StepSeconds(15);
  EXPECT_TRUE(cat->IsDone());
  EXPECT_LT((cat->position() - map().GetPriestNodes().front()->position()).Length(), 1e-3f);
}

TEST_F(TutorialCatTest, DroppedIntoWaterItSwimsBackToWhereItStarted) {
  SetUpCat();
  const engine::Vec3 start = cat->position();
  PickUp();
  cat->SetPosition(start + engine::Vec3{0.2f, 0, 0});
  cat->FallMove();
  EXPECT_EQ(cat->state, EState::Swimming);
  StepSeconds(5);
  EXPECT_FALSE(cat->IsDragComplete());
  EXPECT_LT((cat->position() - start).Length(), 1e-3f);
  EXPECT_TRUE(cat->HasAttachedFx(EFx::WaterBubble)) << "it keeps swimming";
}

TEST_F(TutorialCatTest, APickUpOnTheWayToThePriestIsNotTheArrival) {
  SetUpCat();
  PickUp();
  NaviNode* node = map().OpenNodeList(false).front();
  cat->SetPosition(node->position());
  cat->FallMove();
  // Set down right on a node, it has landed without a single frame stepped.
  ASSERT_TRUE(cat->IsDragComplete());
  ASSERT_EQ(cat->state, EState::Moving);
  Step(5);
  // Picked up again mid-run, and a forced stop: both end the run's move, neither is the arrival.
  PickUp();
  EXPECT_FALSE(cat->IsDone()) << "picked up, not arrived";
  cat->ForceStopAction();
  EXPECT_FALSE(cat->IsDone()) << "stopped, not arrived";
  // Set down on land it runs again and arrives.
  cat->SetPosition(node->position());
  cat->FallMove();
  StepSeconds(15);
  EXPECT_TRUE(cat->IsDone());
  EXPECT_LT((cat->position() - map().GetPriestNodes().front()->position()).Length(), 1e-3f);
}

}  // namespace
