#include <gtest/gtest.h>

#include "IslandTestSupport.h"
#include "island/NaviPathFinder.h"

namespace islandtest {
namespace {

// A: a row a1–a2–a3 and a fork a2–a4–a5, a3–a5 (two routes of equal length
// from a2 to a5). B touches A only at a3–b1; C is joined to B by a bridge over
// the water (b2–c1, bridge nodes) and D stands alone.
const std::string kRegions = Layout(R"(
  {"name": "A", "pos": [1, 0], "range": 2, "nodes": [
     {"name": "a1", "pos": [0, 0], "range": 0.5},
     {"name": "a2", "pos": [1, 0], "range": 0.5},
     {"name": "a3", "pos": [2, 0], "range": 0.5},
     {"name": "a4", "pos": [1, 1], "range": 0.5},
     {"name": "a5", "pos": [2, 1], "range": 0.5}]},
  {"name": "B", "pos": [3.5, 0], "range": 1, "nodes": [
     {"name": "b1", "pos": [3, 0], "range": 0.5},
     {"name": "b2", "pos": [4, 0], "range": 0.5}]},
  {"name": "C", "pos": [6, 0], "range": 1, "nodes": [
     {"name": "bridge1", "pos": [4.75, 0], "range": 0.25, "bridge": true},
     {"name": "bridge2", "pos": [5.25, 0], "range": 0.25, "bridge": true},
     {"name": "c1", "pos": [6, 0], "range": 0.5}]},
  {"name": "D", "pos": [0, 9], "range": 1, "nodes": [{"name": "d1", "pos": [0, 9], "range": 0.5}]})");

class PathFinderTest : public LandFixture {
 protected:
  std::vector<std::string> Route(const char* from, const char* to) {
    return Names(NaviPathFinder::GetPathNodeList(Node(from), Node(to)));
  }
};

TEST_F(PathFinderTest, RoutesInsideOneRegionCountHopsAndSettleTiesByListOrder) {
  Build(kRegions);
  EXPECT_EQ(Route("a1", "a1"), std::vector<std::string>{"a1"});
  EXPECT_EQ(Route("a1", "a2"), (std::vector<std::string>{"a1", "a2"}));
  // a2 → a5: through a3 or a4, both two hops. a2's neighbours are listed a1, a3, a4;
  // the read-back takes the first node of the middle layer next to a5: a3.
  EXPECT_EQ(Names(Node("a2")->Nodes), (std::vector<std::string>{"a1", "a3", "a4"}));
  EXPECT_EQ(Route("a2", "a5"), (std::vector<std::string>{"a2", "a3", "a5"}));
  EXPECT_EQ(Route("a1", "a5"), (std::vector<std::string>{"a1", "a2", "a3", "a5"}));
}

TEST_F(PathFinderTest, RoutesAcrossRegionsRunThroughTheTouchingNodesAndOverBridges) {
  Build(kRegions);
  EXPECT_TRUE(NaviPathFinder::GetPathRegionList(Node("a1"), Node("a2")).empty()) << "same region";
  const std::vector<NaviRegion*> regions = NaviPathFinder::GetPathRegionList(Node("a1"), Node("c1"));
  ASSERT_EQ(regions.size(), 3u);
  EXPECT_EQ(regions[0], Region("A"));
  EXPECT_EQ(regions[2], Region("C"));
  EXPECT_EQ(Route("a1", "b2"), (std::vector<std::string>{"a1", "a2", "a3", "b1", "b2"}));
  EXPECT_EQ(Route("a1", "c1"), (std::vector<std::string>{"a1", "a2", "a3", "b1", "b2", "bridge1", "bridge2", "c1"}));
  EXPECT_EQ(Route("c1", "a1"), (std::vector<std::string>{"c1", "bridge2", "bridge1", "b2", "b1", "a3", "a2", "a1"}));
}

TEST_F(PathFinderTest, AGoalThatCannotBeReachedGivesAnEmptyRoute) {
  Build(kRegions);
  EXPECT_TRUE(NaviPathFinder::GetPathNodeList(Node("a1"), Node("d1")).empty());
  EXPECT_TRUE(NaviPathFinder::GetPathRegionList(Node("a1"), Node("d1")).empty());
  EXPECT_TRUE(NaviPathFinder::GetPathNodeList(Node("a1"), nullptr).empty());
  // A node of the same region cut off from the rest.
  Build(Layout(R"({"name": "A", "pos": [0, 0], "range": 3, "nodes": [
      {"name": "a1", "pos": [0, 0], "range": 0.5}, {"name": "lone", "pos": [2, 2], "range": 0.5}]})"));
  EXPECT_TRUE(NaviPathFinder::GetPathNodeList(Node("a1"), Node("lone")).empty());
}

TEST_F(PathFinderTest, AKeptFinderAnswersLikeAFreshOneSearchAfterSearch) {
  Build(kRegions);
  // Its buffers carry over: a failed or shorter search between two others must leave nothing behind.
  const std::pair<const char*, const char*> searches[] = {
      {"a1", "c1"}, {"a1", "d1"}, {"c1", "a1"}, {"a2", "a5"},      {"b1", "b1"},
      {"c1", "d1"}, {"a1", "b2"}, {"d1", "d1"}, {"bridge2", "a4"}, {"a5", "a1"},
  };
  NaviPathFinder kept;
  std::vector<NaviNode*> route{Node("d1"), Node("d1")};  // what the list held before goes
  std::vector<NaviRegion*> regions{Region("D")};
  for (auto [from, to] : searches) {
    const std::vector<std::string> fresh = Route(from, to);
    EXPECT_EQ(kept.FindNodes(Node(from), Node(to), route), !fresh.empty()) << from << " → " << to;
    EXPECT_EQ(Names(route), fresh) << from << " → " << to;
    const std::vector<NaviRegion*> freshRegions = NaviPathFinder::GetPathRegionList(Node(from), Node(to));
    EXPECT_EQ(kept.FindRegions(Node(from), Node(to), regions), !freshRegions.empty()) << from << " → " << to;
    EXPECT_EQ(regions, freshRegions) << from << " → " << to;
  }
  EXPECT_FALSE(kept.FindNodes(Node("a1"), nullptr, route));
  EXPECT_TRUE(route.empty());
}

TEST_F(PathFinderTest, EveryPortalRouteOfTheFirstLandIsAChainOfNeighbours) {
  // The authored island at its last step: cats walk from the portal to every node and back.
  Build(ReadAsset("Land/Land1.layout.json"));
  const std::vector<NaviNode*> nodes = land->AllNodes();
  NaviNode* portal = Node("portal");
  size_t pairs = 0;
  for (NaviNode* other : nodes) {
    for (auto [from, to] : {std::pair{portal, other}, std::pair{other, portal}}) {
      const std::vector<NaviNode*> route = NaviPathFinder::GetPathNodeList(from, to);
      ASSERT_FALSE(route.empty()) << from->name() << " → " << to->name();
      EXPECT_EQ(route.front(), from);
      EXPECT_EQ(route.back(), to);
      for (size_t i = 1; i < route.size(); ++i)
        ASSERT_TRUE(route[i - 1]->IsConnected(route[i]) || route[i - 1] == route[i])
            << from->name() << " → " << to->name() << " jumps from " << route[i - 1]->name() << " to "
            << route[i]->name();
      ++pairs;
    }
  }
  EXPECT_EQ(pairs, nodes.size() * 2);
}

}  // namespace
}  // namespace islandtest
