/*
 * Checks the way from an authored layout to the graph the game loads. LandLayout::Build turns
 * layout JSON into a land or refuses it with a reason, LandLayout::Check lists the faults of a
 * built land up to a given step, and NaviGraphFile writes a land as text and reads it back. Small
 * lands put together from JSON pieces bring out the faults by name, while the real Land1 must have
 * none and must match its committed graph. Reading does its own checking, so a damaged graph gives
 * no land and an error that names the element.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "IslandTestSupport.h"
#include "island/NaviGraphFile.h"
#include "island/NaviObject.h"
#include "island/NaviSit.h"
#include "island/Potal.h"
#include "island/SwimNode.h"

namespace islandtest {
namespace {

// Gathers both kinds of failure into one string, so a test can search it for a message.
class LayoutToolTest : public LandFixture {
 protected:
  // The tool's faults for a layout ("" joined), or the reason it was refused outright.
  std::string Faults(const std::string& layout, int maxStep) {
    std::string error;
    std::unique_ptr<NaviLand> built = LandLayout::Build(layout, error);
    // Check needs a land, so it runs only when Build made one; the prefix tells a refusal from a
    // fault.
    if (!built) return "refused: " + error;
    std::string all;
    for (const std::string& f : LandLayout::Check(*built, maxStep)) all += f + "\n";
    return all;
  }
};

// A sound little land: A at step 0, B joined at step 1 with a pond and its door.
const char* kSoundA = R"({"name": "A", "pos": [0, 0], "range": 1, "nodes": [
   {"name": "a1", "pos": [0, 0], "range": 0.5}, {"name": "a2", "pos": [1, 0], "range": 0.5}],
   "objects": [{"name": "seat", "drawing": "box", "pos": [0, 0.1], "range": 0.3, "seats": [{"pos": [0, 0]}]}]})";
// b1 stands 1 away from a2, the sum of their two ranges of 0.5. The broken cases put C at (9, 9)
// instead, far from both regions.
const char* kSoundB = R"({"name": "B", "pos": [2, 0], "range": 1, "step": 1, "nodes": [
   {"name": "b1", "pos": [2, 0], "range": 0.5}, {"name": "b2", "pos": [2, 1], "range": 0.5}],
   "water": [{"name": "pond", "pos": [3, 0], "size": [1, 1]}], "doors": [{"name": "exit", "pos": [2.5, 0]}]})";

TEST_F(LayoutToolTest, ASoundLandPassesAndEachBrokenExpectationIsNamed) {
  // The sound land has to come out clean first, or the faults below might stem from the shared
  // pieces and not from what each case changes.
  EXPECT_EQ(Faults(Layout(std::string(kSoundA) + "," + kSoundB), 1), "");
  struct Case {
    const char* what;
    // Each layout breaks one expectation. A lone c1 has no neighbour; with c2 beside it each has
    // one, yet the pair is cut off from the rest. The bench's seat lies 0.5 from the centre of an
    // object of range 0.3. In the route case b1 opens only at step 1 but stands between a2 and b2,
    // which are open from step 0.
    std::string layout;
    // The last step checked. The sound land fails on either side of 1: with 2 because nothing
    // opens at step 2, with 0 because B's own step is then out of range.
    int maxStep;
    // Only a part of the output, since one layout may have several faults: the region joined to
    // nothing and the one unreachable from the portal are the same land, searched for two
    // different messages.
    const char* expected;
  } cases[] = {
      {"a node alone", Layout(std::string(kSoundA) + "," + kSoundB + R"(, {"name": "C", "pos": [9, 9], "range": 1,
          "step": 1, "nodes": [{"name": "c1", "pos": [9, 9], "range": 0.5}]})"),
       1, "step 1: node c1 of C has no open neighbour"},
      {"water without a way out", Layout(std::string(kSoundA) + "," + R"({"name": "B", "pos": [2, 0], "range": 1,
          "step": 1, "nodes": [{"name": "b1", "pos": [2, 0], "range": 0.5}],
          "water": [{"name": "pond", "pos": [3, 0], "size": [1, 1]}]})"),
       1, "step 1: region B has water but no door onto an open node"},
      {"a region joined to nothing", Layout(std::string(kSoundA) + "," + R"({"name": "C", "pos": [9, 9], "range": 1,
          "step": 1, "nodes": [{"name": "c1", "pos": [9, 9], "range": 0.5}, {"name": "c2", "pos": [9, 10], "range": 0.5}]})"),
       1, "step 1: region C is not joined to the others"},
      {"unreachable from the portal", Layout(std::string(kSoundA) + "," + R"({"name": "C", "pos": [9, 9], "range": 1,
          "step": 1, "nodes": [{"name": "c1", "pos": [9, 9], "range": 0.5}, {"name": "c2", "pos": [9, 10], "range": 0.5}]})"),
       1, "step 1: node c1 of C cannot be reached from the portal"},
      {"a seat outside its object", Layout(R"({"name": "A", "pos": [0, 0], "range": 1, "nodes": [
          {"name": "a1", "pos": [0, 0], "range": 0.5}, {"name": "a2", "pos": [1, 0], "range": 0.5}],
          "objects": [{"name": "bench", "drawing": "bench", "pos": [0, 0], "range": 0.3, "seats": [{"pos": [0.5, 0]}]}]})"),
       0, "object bench of A: a seat lies outside the object"},
      {"a route over ground not yet open",
       Layout(std::string(kSoundA) + "," + R"({"name": "B", "pos": [2, 0], "range": 1,
          "nodes": [{"name": "b1", "pos": [2, 0], "range": 0.5, "step": 1}, {"name": "b2", "pos": [3, 0], "range": 0.5},
                    {"name": "b3", "pos": [4, 0], "range": 0.5}]})"),
       1, "step 0: the route from the portal to node b2 of B crosses the unopened node b1 of B"},
      {"a step that opens nothing", Layout(std::string(kSoundA) + "," + kSoundB), 2,
       "step 2: opens no region and no object"},
      {"a step beyond the table", Layout(std::string(kSoundA) + "," + kSoundB), 0, "region B: step 1 outside 0..0"},
      {"a portal on no node", Layout(kSoundA, "nowhere"), 0, "refused: portal: no node named \"nowhere\""},
      {"not a layout", "[1, 2]", 0, "refused: the layout is not a JSON object"},
      {"a position that is no position",
       Layout(R"({"name": "A", "pos": [0, 0], "range": 1, "nodes": [{"name": "a1", "pos": "here", "range": 0.5}]})"), 0,
       "refused: node a1 of A: \"pos\" must be [x, y]"},
  };
  // The faults are worked out again for the message only when a case fails.
  for (const Case& c : cases)
    EXPECT_NE(Faults(c.layout, c.maxStep).find(c.expected), std::string::npos)
        << c.what << ": expected \"" << c.expected << "\", got:\n"
        << Faults(c.layout, c.maxStep);
}

TEST_F(LayoutToolTest, TheFirstLandPassesEveryStepAndItsGraphIsUpToDate) {
  std::string error;
  const std::string authored = ReadAsset("Land/Land1.layout.json");
  std::unique_ptr<NaviLand> built = LandLayout::Build(authored, error);
  ASSERT_TRUE(built) << error;
  // Compared with an empty list, not tested with empty(), so a failure prints the faults
  // themselves.
  EXPECT_EQ(LandLayout::Check(*built, 20), std::vector<std::string>{});
  // The sizes are held between bounds, so small edits to the layout pass while a land that shrinks
  // or grows too far does not.
  EXPECT_GE(built->regions.size(), 8u);
  EXPECT_LE(built->regions.size(), 10u);
  EXPECT_GE(built->AllNodes().size(), 50u);
  EXPECT_LE(built->AllNodes().size(), 80u);
  // Counts objects that have a seat, not the seats: a bench with three adds 1.
  size_t withSeats = 0;
  for (NaviRegion* r : built->regions)
    for (NaviObject* o : r->Objects) withSeats += o->Seats.empty() ? 0 : 1;
  EXPECT_GE(withSeats, 20u);
  EXPECT_GE(built->priestNodes.size(), 3u);
  EXPECT_LE(built->priestNodes.size(), 5u);
  // The committed graph is what the tool writes from the committed layout.
  EXPECT_EQ(NaviGraphFile::Write(*built) + "\n", ReadAsset("Land/Land1.json"))
      << "assets/Land/Land1.json is stale: run island_layout build";
}

TEST_F(LayoutToolTest, TheGraphFileKeepsEveryLinkAndTheGameRunsNoRules) {
  std::string error;
  std::unique_ptr<NaviLand> built = LandLayout::Build(ReadAsset("Land/Land1.layout.json"), error);
  ASSERT_TRUE(built) << error;
  const std::string text = NaviGraphFile::Write(*built);
  std::unique_ptr<NaviLand> read = NaviGraphFile::Read(text, 20, error);
  ASSERT_TRUE(read) << error;
  // Equal text after a second writing shows that reading lost nothing the file holds; the checks
  // below compare the objects in memory.
  EXPECT_EQ(NaviGraphFile::Write(*read), text) << "reading and writing again changes nothing";
  // The nodes are paired by index, so their order has to survive as well; the size check must come
  // first to keep the index in range.
  const std::vector<NaviNode*> a = built->AllNodes(), b = read->AllNodes();
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    // Neighbours are compared by name, because the two lands hold different node objects. The
    // order of the neighbours counts too.
    EXPECT_EQ(Names(a[i]->Nodes), Names(b[i]->Nodes)) << a[i]->name();
    EXPECT_EQ(b[i]->region->name(), a[i]->region->name());
    // The link back must point at the land just read, not at the one it was written from.
    EXPECT_EQ(b[i]->land, read.get());
  }
  EXPECT_EQ(read->potal->Node->name(), "portal");
  NaviObject* lily = nullptr;
  for (NaviRegion* r : read->regions)
    for (NaviObject* o : r->Objects)
      if (o->name() == "lilypad") lily = o;
  // Stops the test here if no region has the lily pad, before the pointer is used.
  ASSERT_NE(lily, nullptr);
  EXPECT_EQ(lily->parentNode->name(), "g5");
  // at() throws on an empty list, where an index would read past its end.
  EXPECT_EQ(lily->Seats.at(0)->parentObj, lily);
  EXPECT_FALSE(lily->renderers.empty()) << "drawn from the layout";
}

TEST_F(LayoutToolTest, AMalformedGraphIsRefusedWithTheElementNamed) {
  std::string error;
  std::unique_ptr<NaviLand> built = LandLayout::Build(Layout(std::string(kSoundA) + "," + kSoundB), error);
  ASSERT_TRUE(built) << error;
  // The graph is written from a sound land, so each case starts from a valid file and damages one
  // spot in it.
  const nlohmann::json good = nlohmann::json::parse(NaviGraphFile::Write(*built));
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas capture nothing. They reach elements by
    // index, in the order the layout gives them: node 0 is a1 and node 2 is b1.
    void (*breakIt)(nlohmann::json&);
    const char* expected;
  } cases[] = {
      {"a dangling neighbour", [](nlohmann::json& j) { j["nodes"][0]["nodes"].push_back(99); },
       "node 0 (a1): \"nodes\" names no element (99)"},
      {"a missing list", [](nlohmann::json& j) { j.erase("swimDoors"); }, "land: no list \"swimDoors\""},
      {"a region's missing list", [](nlohmann::json& j) { j["regions"][1].erase("objects"); },
       "region 1 (B): no list \"objects\""},
      {"a step beyond the table", [](nlohmann::json& j) { j["nodes"][2]["step"] = 7; },
       "node 2 (b1): step 7 is outside 0..1"},
      {"a door onto nothing", [](nlohmann::json& j) { j["swimDoors"][0]["toNode"] = -1; },
       "swim door 0 (exit): \"toNode\" names no element (-1)"},
      {"a portal off the graph", [](nlohmann::json& j) { j["portal"]["node"] = 12; },
       "portal: \"node\" names no element (12)"},
      {"a node in two regions", [](nlohmann::json& j) { j["regions"][1]["nodes"].push_back(0); },
       "node 0 belongs to two regions"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that the damage does not add up and an earlier fault cannot
    // hide a later one.
    nlohmann::json broken = good;
    c.breakIt(broken);
    // Cleared so that a message left by the case before cannot pass for this one's.
    error.clear();
    // The last step allowed is 1, which is why step 7 is reported as outside 0..1.
    EXPECT_EQ(NaviGraphFile::Read(broken.dump(), 1, error), nullptr) << c.what;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": got \"" << error << "\"";
  }
  // Text that is not JSON at all is also refused by a null result, not by an exception.
  EXPECT_EQ(NaviGraphFile::Read("{not json", 1, error), nullptr);
  // The undamaged graph still reads with the same last step, so the refusals above come from the
  // damage alone.
  EXPECT_NE(NaviGraphFile::Read(good.dump(), 1, error), nullptr) << error;
}

}  // namespace
}  // namespace islandtest
