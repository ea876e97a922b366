// The island's whole development loop in the real game: fish paid in, the
// develop button pressed by the script command a player's tap stands for,
// from the bare land to the last step, with a reload half way.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/GameCommands.h"
#include "app/ScriptPlayer.h"
#include "app/StateDump.h"
#include "island/IslandDevelopTestSupport.h"
#include "island/Navi.h"
#include "island/NaviLand.h"
#include "island/NaviRegion.h"
#include "island/WorldCamera.h"

namespace {

struct StepRow {
  int64_t price;
  int32_t maxCatCount;
};

std::vector<StepRow> StepTable() {
  std::ifstream in(std::string(SI_ASSETS_DIR) + "/Data/DataBase_Step_Land1.json");
  const nlohmann::json table = nlohmann::json::parse(in);
  std::vector<StepRow> rows;
  for (const nlohmann::json& r : table["array"]) rows.push_back({r["price"], r["maxCatCount"]});
  return rows;
}

void CollectElements(engine::SceneObject* node, std::vector<Navi*>& out) {
  for (size_t i = 0; i < node->childCount(); ++i) {
    engine::SceneObject* c = node->child(i);
    if (auto* n = dynamic_cast<Navi*>(c)) out.push_back(n);
    CollectElements(c, out);
  }
}

class DevelopLoopTest : public testsupport::IslandDevelopGame {
 protected:
  void SetUp() override {
    IslandDevelopGame::SetUp();
    app::RegisterGameCommands(script);
  }
  // Presses the button through the script command, then lets the routine and the fade-ins end.
  void PressDevelopByScript() {
    ASSERT_TRUE(script.LoadText("tap-button developObj\n", "loop"));
    for (int i = 0; i < 10 && !script.finished(); ++i) {
      script.Tick(engine());
      Step();
    }
    ASSERT_TRUE(script.finished());
    ASSERT_FALSE(script.failed()) << "the button is there to be tapped";
  }
  std::vector<Navi*> Elements() {
    std::vector<Navi*> all;
    CollectElements(map().land, all);
    return all;
  }
  std::set<std::string> OpenElements() {
    std::set<std::string> open;
    for (Navi* n : Elements())
      if (n->IsOpen()) open.insert(n->name() + "@" + std::to_string(n->step));
    return open;
  }
  app::ScriptPlayer script;
};

TEST_F(DevelopLoopTest, FishDevelopTheIslandFromTheBareLandToTheLastStep) {
  const std::vector<StepRow> table = StepTable();
  ASSERT_EQ(table.size(), 21u);
  BootPlayer(0, 0);
  ASSERT_TRUE(develop().IsShown());
  EXPECT_EQ(map().GetMaxCatCount(), table[0].maxCatCount);
  for (int s = 1; s <= 20; ++s) {
    SCOPED_TRACE("step " + std::to_string(s));
    // A hand's worth of fish, exactly the price: the gauge runs full, the camera over the altar as a
    // won hand leaves it (the last flight may have left the button off the screen).
    game().WorldCam->CameraAniMove(map().GetAltarPosition(), 3, 0.2f);
    game().playerData.AddCurrency(ECurrency::Fish, table[s].price);
    develop().ChangeGauge();
    StepSeconds(1.1);
    ASSERT_TRUE(develop().IsClickable());
    EXPECT_EQ(develop().LabelText(), "");

    const std::set<std::string> before = OpenElements();
    PressDevelopByScript();
    EXPECT_EQ(Fish(), 0) << "paid exactly";
    EXPECT_EQ(LandStep(), s);
    NaviRegion* opened = nullptr;
    for (NaviRegion* r : map().land->regions)
      if (r->step == s) opened = r;
    ASSERT_TRUE(StepUntilDeveloped());
    StepSeconds(1.6);  // fog and fade-in

    // Everything of the step table up to s is open and drawn; nothing later is.
    bool anyNew = false;
    for (Navi* n : Elements()) {
      EXPECT_EQ(n->IsOpen(), n->step <= s) << n->name();
      if (n->step <= s && n->activeSelf() != true) ADD_FAILURE() << n->name() << " open but hidden";
      if (n->step > s && dynamic_cast<NaviRegion*>(n) && n->activeInHierarchy())
        ADD_FAILURE() << n->name() << " shown early";
      anyNew |= n->step == s;
    }
    EXPECT_TRUE(anyNew) << "every step opens something";
    EXPECT_GT(OpenElements().size(), before.size());
    // A new region brings the camera to it.
    if (opened) {
      EXPECT_NEAR(game().WorldCam->Position().x, opened->position().x, 0.5f);
      EXPECT_FLOAT_EQ(game().WorldCam->Size(), 4);
    }
    float rect[4];
    MapManager::CameraRectOf(map().OpenRegionList(), rect);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(game().WorldCam->MoveRect[i], rect[i]);
    EXPECT_EQ(map().GetMaxCatCount(), table[s].maxCatCount) << "the cat limit";
    EXPECT_EQ(develop().IsShown(), s < 20);

    if (s == 10) {
      // A reload half way restores the same island from the store.
      const std::set<std::string> open = OpenElements();
      game().PauseSave();
      game().ReloadSystem();
      ASSERT_TRUE(StepUntilLoaded());
      StepUntilReady();
      EXPECT_EQ(LandStep(), 10);
      EXPECT_EQ(OpenElements(), open);
      MapManager::CameraRectOf(map().OpenRegionList(), rect);
      for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(game().WorldCam->MoveRect[i], rect[i]);
      EXPECT_TRUE(develop().IsShown());
      EXPECT_FALSE(develop().IsClickable());
    }
  }
  const nlohmann::json dump = nlohmann::json::parse(app::DumpState(engine()));
  EXPECT_EQ(dump["player"]["landStep"], 20);
  EXPECT_EQ(dump["island"]["gauge"]["shown"], false);
  EXPECT_EQ(dump["island"]["altar"]["offerings"], 0);
  EXPECT_EQ(dump["island"]["altar"]["level"], 0);
  EXPECT_EQ(dump["island"]["balloon"]["active"], true) << "the 10:00 present, never tapped, kept through the reload";
  EXPECT_EQ(dump["island"]["presentBox"]["usable"], true);
  // After the last step the button is gone for scripts too.
  ASSERT_TRUE(script.LoadText("tap-button developObj\n", "after"));
  script.Tick(engine());
  EXPECT_TRUE(script.failed());
}

}  // namespace
