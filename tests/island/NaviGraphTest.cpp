/*
 * Builds small islands from JSON layouts and checks how nodes, regions, objects, seats and water
 * are linked and how they direct cats. The tests build a land, look its elements up by name and
 * then query them or hand them the end of a cat's action. The landStep value decides which
 * elements count as open, so tests raise or lower it between queries. A FakeCat records the orders
 * it receives, and its Finish call carries the chain on to the next order. Where chance is
 * involved, a second generator with the same seed predicts the draws, which makes their order part
 * of what is checked.
 */
#include <gtest/gtest.h>

#include "IslandTestSupport.h"
#include "core/GameDefine.h"
#include "island/NaviObject.h"
#include "island/NaviSit.h"
#include "island/SwimNode.h"

namespace islandtest {
namespace {

// Two regions: A (step 0) with a row of nodes, B (step 2) touching A at a2–b1,
// B's node b2 at step 3, a pond with a door in A, a bench with two seats at a1.
const std::string kTwoRegions = Layout(R"(
  {"name": "A", "pos": [1, 0], "range": 2, "step": 0, "nodes": [
     {"name": "a1", "pos": [0, 0], "range": 0.5},
     {"name": "a2", "pos": [1, 0], "range": 0.5, "maxCount": 3},
     {"name": "a3", "pos": [2.0625, 0], "range": 0.5}],
   "water": [{"name": "pond", "pos": [0, -2], "size": [2, 1]}],
   "doors": [{"name": "door", "pos": [0.9, -1.2]}],
   "objects": [{"name": "bench", "drawing": "bench", "pos": [0.1, 0.1], "range": 0.5, "step": 0,
                "door": [0, -0.3], "seats": [{"pos": [-0.2, 0]}, {"pos": [0.2, 0]}]}]},
  {"name": "B", "pos": [1, 2], "range": 1, "step": 2, "nodes": [
     {"name": "b1", "pos": [1, 1], "range": 0.5},
     {"name": "b2", "pos": [1, 2], "range": 0.5, "step": 3, "bridge": true}],
   "objects": [{"name": "box", "drawing": "box", "pos": [1, 1.1], "range": 0.3, "step": 1, "seats": [{"pos": [0, 0]}]}]})");

// TEST_F takes the suite name from the class, so this empty subclass keeps these tests apart from
// others on the same fixture.
class NaviGraphTest : public LandFixture {};

// Pins down which borders belong to a shape. The circle of a1 has radius 0.5 and excludes a point
// at distance 0.5, while its x band includes x = 0.5. The pond, centred on (0, -2) with size 2 by
// 1, spans x -1 to 1 and y -2.5 to -1.5, borders included.
TEST_F(NaviGraphTest, CirclesAreStrictAndWaterRectanglesInclusive) {
  Build(kTwoRegions);
  NaviNode* a1 = Node("a1");
  SwimNode* pond = Region("A")->swimNodes.at(0);
  struct Case {
    engine::Vec3 p;
    bool inNode, xLineNode, inPond;
  } cases[] = {
      {{0, 0.5f}, false, true, false},    // exactly on the circle
      {{0, 0.49f}, true, true, false},    // just inside
      {{0.5f, 3}, false, true, false},    // far above, on the x band's edge
      {{0.51f, 3}, false, false, false},  // just beyond the band
      {{1, -1.5f}, false, false, true},   // the water rectangle's corner
      {{1.01f, -2}, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(a1->IsIn(c.p), c.inNode) << c.p.x << "," << c.p.y;
    EXPECT_EQ(a1->IsXLine(c.p), c.xLineNode) << c.p.x << "," << c.p.y;
    EXPECT_EQ(pond->IsIn(c.p), c.inPond) << c.p.x << "," << c.p.y;
  }
  // Height means the top edge: 0 + 0.5 for the node's circle, and -2 + 1/2 for the pond.
  EXPECT_FLOAT_EQ(a1->GetHeight(), 0.5f);
  EXPECT_FLOAT_EQ(pond->GetHeight(), -1.5f) << "the water surface";
  EXPECT_EQ(a1->Is({0, 0.2f}), EFrom::In);
  // The circle is tested before the band: (0.3, 2) lies outside the circle but within 0.5 of a1 in
  // x, so only the sign of the y difference picks X_Up or X_Down. At x = 3 the band is missed too,
  // which gives Far.
  EXPECT_EQ(a1->Is({0.3f, 2}), EFrom::X_Up) << "the node lies below the point";
  EXPECT_EQ(a1->Is({0.3f, -2}), EFrom::X_Down);
  EXPECT_EQ(a1->Is({3, 0}), EFrom::Far);
  EXPECT_FLOAT_EQ(a1->DistXWith({-2, 7}), 2);
}

TEST_F(NaviGraphTest, TheLayoutRulesLinkTouchingNodesRaiseStepsAndParentObjects) {
  Build(kTwoRegions);
  NaviNode *a1 = Node("a1"), *a2 = Node("a2"), *a3 = Node("a3"), *b1 = Node("b1"), *b2 = Node("b2");
  EXPECT_EQ(Names(a1->Nodes), std::vector<std::string>{"a2"}) << "centres exactly range + range apart touch";
  // The centres of a2 and a3 are 1.0625 apart while their ranges add up to 1. A sixteenth is exact
  // in binary floating point, so rounding cannot turn this near miss into a touch.
  EXPECT_EQ(Names(a2->Nodes), (std::vector<std::string>{"a1", "b1"})) << "a3 lies 1/16 too far";
  EXPECT_TRUE(a3->Nodes.empty());
  EXPECT_EQ(Names(b1->Nodes), (std::vector<std::string>{"a2", "b2"})) << "links are two-way and cross regions";
  // A region's entrance list holds the neighbours on the other side, not its own border nodes: A
  // lists b1 and B lists a2.
  EXPECT_EQ(Names(Region("A")->EntranceNodes), std::vector<std::string>{"b1"});
  EXPECT_EQ(Names(Region("B")->EntranceNodes), std::vector<std::string>{"a2"});
  EXPECT_EQ(b1->step, 2) << "a node is raised to its region's step";
  EXPECT_EQ(b2->step, 3) << "a later step stays";
  NaviObject* box = Region("B")->Objects.at(0);
  EXPECT_EQ(box->parentNode, b1);
  // The box is authored with step 1. Its parent b1 has no step in the layout and takes 2 from
  // region B, so the box ends at 2.
  EXPECT_EQ(box->step, 2) << "an object is raised to its parent node's step";
  EXPECT_EQ(b1->Objects, std::vector<NaviObject*>{box});
  NaviObject* bench = Region("A")->Objects.at(0);
  EXPECT_EQ(bench->parentNode, a1);
  ASSERT_EQ(bench->Seats.size(), 2u);
  EXPECT_EQ(bench->Seats[1]->parentObj, bench);
  // The door at (0.9, -1.2): a2 is 1.2 - 0.5 away, a1 about 1.5 - 0.5.
  EXPECT_EQ(Region("A")->swimDoors.at(0)->ToNode, a2);
  // An entrance node is a neighbour in another region. The only neighbour of a1 is a2, which
  // shares its region, so the answer is null and callers have to expect that.
  EXPECT_EQ(b1->GetEntranceNode(), a2);
  EXPECT_EQ(a1->GetEntranceNode(), nullptr);
}

TEST_F(NaviGraphTest, ListsFollowTheLandStepAndLeaveBridgesOutWhenAsked) {
  Build(kTwoRegions);
  EXPECT_EQ(Names(land->OpenNodeList(true)), (std::vector<std::string>{"a1", "a2", "a3"}));
  // The lists follow landStep at the time of the call, without a new Build. A step equal to the
  // land's counts as open, so 3 admits both b1 (step 2) and b2 (step 3).
  landStep = 3;
  EXPECT_EQ(Names(land->OpenNodeList(true)), (std::vector<std::string>{"a1", "a2", "a3", "b1", "b2"}));
  EXPECT_EQ(Names(land->OpenNodeList(false)), (std::vector<std::string>{"a1", "a2", "a3", "b1"}));
  EXPECT_EQ(land->OpenRegionList().size(), 2u);
  EXPECT_EQ(Names(land->FirstRegionNodeList(false)), (std::vector<std::string>{"a1", "a2", "a3"}));
  NaviRegion* a = Region("A");
  EXPECT_EQ(a->GetOnNode({1.2f, 0}), Node("a2"));
  EXPECT_EQ(a->GetUpNode({0.1f, 3}), Node("a1")) << "the first open node below the point";
  // The distances are 0.4625 to a3 and 0.6 to a2.
  EXPECT_EQ(a->GetNearestNode({1.6f, 0}), Node("a3"));
  EXPECT_EQ(a->GetNearestNode({0.5f, 0}), Node("a1")) << "ties go to the earlier node";
  EXPECT_EQ(a->GetOnObject({-0.1f, 0.1f}), a->Objects[0]);
  // This point is only 0.3 from the bench's centre, well within its range of 0.5, and still
  // misses. The range alone therefore does not decide whether a point is on an object.
  EXPECT_EQ(a->GetOnObject({0.1f, 0.4f}), nullptr);
  EXPECT_TRUE(a->IsConnected(Region("B")));
}

TEST_F(NaviGraphTest, RandomPointsStayInsideTheirCircleAndANodeWithoutRangeAnswersItself) {
  Build(Layout(R"({"name": "A", "pos": [0, 0], "range": 1, "nodes": [
      {"name": "a1", "pos": [2, 3], "range": 0.8}, {"name": "dot", "pos": [5, 5], "range": 0}]})"));
  for (int i = 0; i < 200; ++i) {
    EXPECT_LE(Node("a1")->DistWith(Node("a1")->GetRandomPos(false)), 0.8f + 1e-5f);
    // With true the points keep to the inner 70 % of the circle: 0.7 * 0.8 = 0.56. The small
    // margin absorbs float rounding.
    EXPECT_LE(Node("a1")->DistWith(Node("a1")->GetRandomPos(true)), 0.56f + 1e-5f);
  }
  EXPECT_EQ(Node("dot")->GetRandomPos(false), engine::Vec3(5, 5, 0));
  // The angle is drawn first, in whole degrees, then the distance.
  engine().random().Seed(11);
  // The copy has to repeat the same calls in the same order, an integer range and then a float
  // range. An extra draw, or the two swapped, would give another point even though it still lay
  // inside the circle.
  engine::Random copy(11);
  const float angle = static_cast<float>(copy.Range(0, 360)) * engine::kDegToRad;
  const float distance = copy.Range(0.0f, 0.8f);
  const engine::Vec3 p = Node("a1")->GetRandomPos(false);
  EXPECT_NEAR(p.x, 2 + std::cos(angle) * distance, 1e-5f);
  EXPECT_NEAR(p.y, 3 + std::sin(angle) * distance, 1e-5f);
}

TEST_F(NaviGraphTest, CountsAndTheNextNodeAvoidTheLastArrivalUnlessItIsTheOnlyWay) {
  Build(kTwoRegions);
  NaviNode* a2 = Node("a2");
  FakeCat cats[4];
  // The check comes before the push, so the last round sees exactly three cats. A node filled to
  // its maxCount of 3 is not yet over it; the fourth cat tips it.
  for (int n = 0; n < 4; ++n) {
    EXPECT_FALSE(a2->IsOverCount()) << n << " cats";
    a2->cats.push_back(&cats[n]);
  }
  EXPECT_TRUE(a2->IsOverCount()) << "4 cats on a node of MaxCount 3";
  EXPECT_FALSE(Node("a1")->IsOverCount()) << "MaxCount 0 has no limit";

  NaviNode* a1 = Node("a1");
  a1->lastNode = a2;
  // At this point a2 still holds four cats and is over its count, yet it is returned. Neither
  // crowding nor the last arrival rules out a sole neighbour.
  EXPECT_EQ(a1->GetRandomNextNode(), a2) << "the only open neighbour, even though the last arrival came from it";
  landStep = 2;  // b1 opens: a2 now has a1 and b1
  a2->lastNode = a1;
  // With a1 excluded as the last arrival, b1 is the only choice left. An even pick between the two
  // would pass all 20 rounds only about once in a million runs.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a2->GetRandomNextNode(), Node("b1"));
  landStep = 0;
  // Clearing lastNode removes the other reason for skipping a neighbour, so only the closed step
  // can keep b1 out.
  a2->lastNode = nullptr;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a2->GetRandomNextNode(), a1) << "closed neighbours are never chosen";
  EXPECT_EQ(Node("a3")->GetRandomNextNode(), nullptr);
}

// The node's decision after an idle or a walk, replayed with a copy of the seeded source:
// 30 % leave first, then an object, then 70 % idle or a stroll.
TEST_F(NaviGraphTest, ANodesDecisionsDrawInTheirOrder) {
  Build(kTwoRegions);
  NaviNode* a2 = Node("a2");  // no objects; neighbours a1 (open) and b1 (closed)
  int left = 0, idled = 0, strolled = 0;
  // The expected shares are 30 % leaving, 0.7 * 0.7 = 49 % idling and 0.7 * 0.3 = 21 % strolling,
  // so 60 seeds are enough to meet all three.
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    FakeCat cat;
    // Each round has its own cat, so the list is replaced rather than extended; a pointer from the
    // round before would refer to a cat that no longer exists. The clearing of a1's list at the
    // end of the round serves the same purpose.
    a2->cats = {&cat};
    engine().random().Seed(seed);
    engine::Random copy(seed);
    const bool leaves = copy.Range(0, 100) < 30;
    // The short circuit matters: the second number is drawn only when the cat stays, just as the
    // node does it. Drawing it regardless would misstate the order under test.
    const bool idles = !leaves && copy.Range(0, 100) < 70;
    a2->OnFinishedAction(&cat, EAction::Normal);
    ASSERT_FALSE(cat.calls.empty());
    if (leaves) {
      ++left;
      EXPECT_TRUE(a2->cats.empty()) << seed;
      // The cat changes lists as soon as the decision falls, and a1 remembers where it came from
      // for its own next choice.
      EXPECT_EQ(Node("a1")->cats, std::vector<NaviCat*>{&cat}) << seed;
      EXPECT_EQ(Node("a1")->lastNode, a2);
    } else if (idles) {
      ++idled;
      EXPECT_EQ(cat.last().what, "Idle") << seed;
      // The node names itself as callback, so the end of the idle returns to it for another
      // decision.
      EXPECT_EQ(cat.last().callback, a2);
    } else {
      ++strolled;
      EXPECT_EQ(cat.last().what, "Move") << seed;
      EXPECT_EQ(cat.last().action, EAction::Move);
      EXPECT_LE(a2->DistWith(cat.last().goal), a2->range + 1e-5f);
    }
    Node("a1")->cats.clear();
  }
  // Without these three checks, a branch that no seed reached would go untested unnoticed.
  EXPECT_GT(left, 0);
  EXPECT_GT(idled, 0);
  EXPECT_GT(strolled, 0);
}

TEST_F(NaviGraphTest, CatsGoToSeatsThroughTheDoorAndStayWithSeventyPercent) {
  Build(kTwoRegions);
  NaviNode* a1 = Node("a1");
  NaviObject* bench = Region("A")->Objects[0];
  FakeCat cat;
  // Find a seed whose first draw stays (not the 30 % leave): the node then sends the cat to the bench.
  uint64_t seed = 1;
  for (engine::Random r(seed); r.Range(0, 100) < 30; r = engine::Random(++seed)) {
  }
  // The search has already used up the first number of its own generator, so the engine is seeded
  // afresh to draw that same number again.
  engine().random().Seed(seed);
  a1->cats = {&cat};
  a1->OnFinishedAction(&cat, EAction::Move);
  ASSERT_EQ(cat.last().what, "Move");
  EXPECT_EQ(cat.last().callback, bench);
  EXPECT_EQ(cat.last().goal, bench->DoorPosition());
  // The seat is reserved while the cat is still on its way to the door, so a second cat cannot be
  // sent to it meanwhile.
  EXPECT_EQ(bench->Seats[0]->cat, &cat) << "the first free seat is taken at once";
  cat.Finish(EAction::Move);  // at the door: jump onto the seat
  EXPECT_EQ(cat.last().action, EAction::Jump);
  EXPECT_EQ(cat.last().goal, bench->Seats[0]->position());
  cat.Finish(EAction::Jump);  // on the seat: placed exactly, idles
  EXPECT_EQ(cat.pos, bench->Seats[0]->position());
  EXPECT_EQ(cat.last().what, "Idle");
  EXPECT_EQ(cat.last().callback, bench->Seats[0]);

  int stays = 0;
  for (uint64_t s = 100; s < 140; ++s) {
    // A round in which the cat leaves empties the seat and sends the cat elsewhere, so both sides
    // are put back before the next seed.
    bench->Seats[0]->cat = &cat;
    cat.current = bench->Seats[0];
    engine().random().Seed(s);
    const bool stay = engine::Random(s).Range(0, 100) < 70;
    cat.Finish(EAction::Normal);
    if (stay) {
      ++stays;
      EXPECT_EQ(cat.last().what, "Idle");
      EXPECT_EQ(bench->Seats[0]->cat, &cat);
    } else {
      EXPECT_EQ(bench->Seats[0]->cat, nullptr) << "the seat is freed";
      EXPECT_EQ(cat.last().action, EAction::Jump) << "out through the door";
      EXPECT_EQ(cat.last().goal, bench->DoorPosition());
    }
  }
  EXPECT_GT(stays, 0);
  // Together with the check above, this shows that the 40 seeds produced both outcomes.
  EXPECT_LT(stays, 40);
}

TEST_F(NaviGraphTest, ADroppedCatPushesTheSeatedOneOutAndADepartingCatFreesItsSeat) {
  Build(kTwoRegions);
  NaviObject* bench = Region("A")->Objects[0];
  NaviSit* seat = bench->Seats[0];
  FakeCat sitter, dropped;
  ASSERT_TRUE(seat->Use(&sitter));
  sitter.current = seat;
  dropped.pos = seat->position();
  bench->Drop(&dropped);
  EXPECT_EQ(seat->cat, &dropped);
  // Two entries are needed for the checks below to mean anything: with a single call, the first
  // and the last would be the same one.
  ASSERT_GE(sitter.calls.size(), 2u);
  EXPECT_EQ(sitter.calls[0].what, "Force");
  EXPECT_EQ(sitter.last().action, EAction::Jump) << "the pushed cat jumps out of the door";
  EXPECT_EQ(sitter.last().goal, bench->DoorPosition());
  EXPECT_EQ(dropped.last().what, "Idle") << "the dropped cat sits";
  EXPECT_EQ(dropped.pos, seat->position());
  // Dropping a cat on the bench also enters it in the list of the bench's parent node, a1.
  EXPECT_EQ(Node("a1")->cats, std::vector<NaviCat*>{&dropped});

  dropped.Finish(EAction::Depart);
  // Departing has to clear both the seat and the node's list. If the seat kept its cat, the next
  // one could not be given this place.
  EXPECT_EQ(seat->cat, nullptr);
  EXPECT_TRUE(Node("a1")->cats.empty());
  EXPECT_EQ(dropped.last().what, "Depart");
  EXPECT_EQ(dropped.last().action, EAction::Jump);
  EXPECT_EQ(dropped.last().node, Node("a1"));
  FakeCat next;
  EXPECT_TRUE(bench->Use(&next)) << "the seat is free for the next cat";
  EXPECT_EQ(seat->cat, &next);

  FakeCat missed;
  missed.pos = {3, 3, 0};
  // The bench's second seat is free at this moment, but the cat does not get it: a drop looks for
  // the seat under the cat, whereas Use takes the first free one.
  bench->Drop(&missed);
  EXPECT_EQ(missed.last().action, EAction::Jump) << "no seat under the cat: out through the door";
}

TEST_F(NaviGraphTest, ACatInTheWaterSwimsToTheNearestDoorAndClimbsOut) {
  Build(kTwoRegions);
  SwimNode* pond = Region("A")->swimNodes[0];
  SwimDoor* door = Region("A")->swimDoors[0];
  FakeCat cat;
  cat.pos = {0.5f, -2, 0};
  EXPECT_FLOAT_EQ(pond->GetFallingPos(&cat).y, -1.5f);
  pond->OnFinishedAction(&cat, EAction::Fall);
  ASSERT_EQ(cat.last().what, "Move");
  EXPECT_EQ(cat.last().action, EAction::Swim);
  EXPECT_EQ(cat.last().goal, door->position());
  // Fixes the numbers the node may draw for the arriving cat, so that each run goes the same way.
  engine().random().Seed(3);
  cat.Finish(EAction::Swim);
  EXPECT_EQ(Node("a2")->cats, std::vector<NaviCat*>{&cat}) << "onto the door's node";
  // A cat out of the water came from no node, so no neighbour is held back from the next choice.
  EXPECT_EQ(Node("a2")->lastNode, nullptr);
}

TEST_F(NaviGraphTest, OpeningAStepAnswersTheLastRegionAndShowsItsElementsWithIt) {
  Build(Layout(R"(
    {"name": "A", "pos": [0, 0], "range": 1, "nodes": [{"name": "a1", "pos": [0, 0], "range": 0.5}],
     "objects": [{"name": "late", "drawing": "box", "pos": [0, 0], "range": 0.3, "step": 2, "seats": []}]},
    {"name": "B", "pos": [1, 0], "range": 1, "step": 2, "nodes": [{"name": "b1", "pos": [1, 0], "range": 0.5}],
     "objects": [{"name": "withRegion", "drawing": "box", "pos": [1, 0], "range": 0.3, "step": 2, "seats": []}]})"));
  land->Init();
  NaviRegion *a = Region("A"), *b = Region("B");
  EXPECT_FALSE(b->activeSelf());
  EXPECT_FALSE(a->Objects[0]->activeSelf());
  // The land step is still 0 here, so what appears must follow from the step passed in. Region A
  // reacts through its object "late" and B through its own step.
  NaviRegion* reacted = land->Open(2);  // before the land step is raised
  EXPECT_EQ(reacted, b) << "both react; the later region answers";
  EXPECT_TRUE(b->Nodes[0]->activeSelf()) << "its node of the same step appears with the region";
  EXPECT_TRUE(b->Objects[0]->activeSelf());
  // No element of this layout has step 5, so no region reacts.
  EXPECT_EQ(land->Open(5), nullptr);
}

}  // namespace
}  // namespace islandtest
