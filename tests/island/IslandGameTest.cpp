/*
 * Boots the whole game on a saved player and checks the island as it is played: what a land step
 * shows, how the camera pans, zooms and shrinks, how a region opens, where waves may lie, and what
 * is left when the land file is refused. Each test writes its save before Boot, so that the game
 * starts from it, then steps frames until loading is over. From there it reads the live objects
 * behind MapManager and WorldCamera, and waits by stepping game seconds whenever a fade or a
 * camera move has to finish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/StateDump.h"
#include "engine/WorldSprite.h"
#include "game/GameManager.h"
#include "island/InputManager.h"
#include "island/IslandArt.h"
#include "island/MapManager.h"
#include "island/NaviLand.h"
#include "island/NaviNode.h"
#include "island/NaviRegion.h"
#include "island/Potal.h"
#include "island/WorldCamera.h"
#include "support/TestGame.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {

class IslandGameTest : public testsupport::TestGame {
 protected:
  // Must run before Boot. The stored data is loaded first, so whatever is not set here keeps its
  // stored value, and the prefs are flushed after the save.
  void SaveReturningPlayer(int landStep) {
    PlayerData& p = GameManager::instance().playerData;
    p.LoadPlayerData();
    p.SetTutorialStep(6);
    p.SetCurrentLandStep(landStep);
    p.SavePlayerData();
    engine().prefs().Flush();
  }
  // Gives up silently after maxSeconds, so a caller learns of a timeout only from its next
  // expectation.
  void StepUntilStep(EGameStep step, double maxSeconds = 10) {
    const double end = engine().time().realtimeSinceStartup() + maxSeconds;
    while (play().step != step && engine().time().realtimeSinceStartup() < end) Step();
  }
  MapManager& map() { return *game().MapMgr; }
  WorldCamera& cam() { return *game().WorldCam; }
};

// At land step 5 the first three regions are open; regions[3], whose step is 6, stays inactive.
// Regions and fogs are matched by index here.
TEST_F(IslandGameTest, AReturningPlayersIslandShowsItsStepBehindTheMainScreenAndShrinksAboveTheTable) {
  SaveReturningPlayer(5);
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  ASSERT_NE(map().land, nullptr);
  EXPECT_EQ(game().LandPotal, map().land->potal) << "the start-up's portal is the land's";
  std::vector<std::string> open;
  for (NaviRegion* r : map().OpenRegionList()) open.push_back(r->name());
  EXPECT_EQ(open, (std::vector<std::string>{"Beach", "Dunes", "Meadow"}));
  EXPECT_FALSE(map().land->regions[3]->activeInHierarchy()) << "the cove opens at step 6";
  EXPECT_TRUE(map().land->fogs[3]->activeSelf()) << "fog lies over it";
  EXPECT_FALSE(map().land->fogs[0]->activeSelf());
  // The camera's limits follow the open regions alone: the rectangle worked out again from the
  // same list must match what the camera already holds, on all four sides.
  float rect[4];
  MapManager::CameraRectOf(map().OpenRegionList(), rect);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(cam().MoveRect[i], rect[i]);
  EXPECT_EQ(map().GetMaxCatCount(), 10);
  ASSERT_NE(map().GetNextStepData(), nullptr);
  EXPECT_EQ(map().GetNextStepData()->price, 4400);
  // The island's sprites are drawn, behind the interface.
  engine().BuildDrawList();
  // A command counts when its name starts with "island_"; rfind from position 0 can match only at
  // the start. A command without a name adds nothing.
  size_t island = 0;
  for (const engine::DrawCommand& c : engine().lastDrawList().commands)
    island += c.name && c.name->rfind("island_", 0) == 0 ? 1 : 0;
  EXPECT_GT(island, 20u);
  ASSERT_FALSE(engine().lastDrawList().commands.empty());
  EXPECT_EQ(engine().lastDrawList().commands.front().name->rfind("island_", 0), 0u)
      << "the island first, then the interface";

  // The same state once more, read through the JSON dump.
  const nlohmann::json dump = nlohmann::json::parse(app::DumpState(engine()))["island"];
  EXPECT_EQ(dump["landStep"], 5);
  EXPECT_EQ(dump["open"]["regions"], 3);
  EXPECT_EQ(dump["open"]["objects"], 8) << "3 on the beach, 3 in the dunes, 2 in the meadow";
  EXPECT_EQ(dump["camera"]["mini"], false);

  // The handler is called directly, without a touch. The step changes first; the further 1.5 s let
  // the camera finish its move, which isAni confirms.
  play().OnBtnEvent_StartPlay();
  StepUntilStep(EGameStep::Play);
  StepSeconds(1.5);
  EXPECT_TRUE(cam().Mini) << "the small view during play";
  EXPECT_FALSE(cam().isAni);
}

TEST_F(IslandGameTest, ADragOnTheMainScreenPansTheIslandThroughTheTouchCatcher) {
  SaveReturningPlayer(20);
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  UIManager::instance().PopUpMgr->ClearAllPopup();  // the day's gift, closed by the player
  ASSERT_TRUE(game().InputMgr->touchEvent);
  StepSeconds(0.5);
  const engine::Vec3 before = cam().Position();
  const engine::Vec2 from = engine().screenSize() * 0.5f;
  engine().input().PushTouch(0, engine::TouchPhase::Began, from);
  Step();
  // Each position is measured from the starting point, not from the last event: 20, 40, up to 100
  // pixels, one a frame. The finger lifts at the same 100, so the lift adds no movement.
  for (int i = 1; i <= 5; ++i) {
    engine().input().PushTouch(0, engine::TouchPhase::Moved, from + engine::Vec2{0, 20.0f * i});
    Step();
  }
  EXPECT_GT(cam().Position().y, before.y) << "dragging down shows what lies further up";
  engine().input().PushTouch(0, engine::TouchPhase::Ended, from + engine::Vec2{0, 100});
  Step();
}

// The script's pinch: F above 1 shows the island larger (a smaller camera), below 1 smaller,
// as far as the camera's limits allow; the fingers never cross. (A player before the portal's
// first visit: no cat or present lies under a finger.)
TEST_F(IslandGameTest, TheZoomCommandPinchesInOrOutByItsFactorWithinTheLimits) {
  PlayerData& p = GameManager::instance().playerData;
  p.LoadPlayerData();
  p.SetTutorialStep(3);
  p.SavePlayerData();
  engine().prefs().Flush();
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  UIManager::instance().PopUpMgr->ClearAllPopup();  // the day's gift, closed by the player
  StepSeconds(0.5);
  struct Case {
    float factor;
    // The expected size is 3 divided by the factor, held within the limits: 3 / 2 = 1.5 and 3 /
    // 0.8 = 3.75, while 0.25 would give 12 and stops at MaxSize, and 10 would give 0.3 and stops
    // at MinSize.
    float expected;  // the size after a start at 3
  } cases[] = {{2, 1.5f}, {0.5f, 6}, {1.25f, 2.4f}, {0.8f, 3.75f}, {0.25f, cam().MaxSize}, {10, cam().MinSize}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    ASSERT_FALSE(cam().isAni);
    // Starting again from 3 keeps the cases apart; otherwise 0.5 after 2 would end at 3 instead of
    // 6.
    cam().SetView(cam().Position(), 3);
    ASSERT_TRUE(RunScript("zoom " + std::to_string(c.factor) + "\nwait 0.5\n"));
    EXPECT_NEAR(cam().Size(), c.expected, 0.01f);
  }
}

// Calls Open directly, without the develop button or its routine. The region stays hidden at
// first, is active but still faint after 1.1 s, and is fully drawn by 1.7 s.
TEST_F(IslandGameTest, DevelopingAStepOpensTheRegionUnderFogAndFadesItIn) {
  SaveReturningPlayer(5);
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  NaviRegion* cove = map().land->regions[3];
  ASSERT_EQ(cove->step, 6);
  EXPECT_EQ(map().Open(6), cove);
  EXPECT_FALSE(cove->activeSelf()) << "hidden under the fog for a second";
  StepSeconds(1.1);
  EXPECT_TRUE(cove->activeSelf());
  EXPECT_LT(cove->renderers.back()->alpha(), 1) << "fading in";
  StepSeconds(0.6);
  for (engine::WorldSprite* r : cove->renderers) EXPECT_FLOAT_EQ(r->alpha(), 1);
  EXPECT_FALSE(map().land->fogs[3]->activeSelf()) << "the fog has cleared";
}

// Waves are drawn over the still ground (so it can be composed once), so they
// must keep off every shore that is shown, and come back where a region is
// still closed.
TEST_F(IslandGameTest, WavesShowOnlyWhereTheSeaDoes) {
  SaveReturningPlayer(5);
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  auto* sea = dynamic_cast<IslandSea*>(map().land->BG);
  ASSERT_NE(sea, nullptr);
  NaviRegion* cove = map().land->regions[3];
  ASSERT_FALSE(cove->renderers.empty());
  const engine::WorldSprite* coveShore = cove->renderers.front();
  // A wave belongs to the cove when the cove's first sprite is in its list, so the same waves can
  // be found again after the cove has opened.
  auto overCove = [&](const IslandSea::Wave& w) {
    return std::find(w.under.begin(), w.under.end(), coveShore) != w.under.end();
  };
  // Waves are told apart by alpha: a hidden one stays in the list at alpha 0.
  auto shown = [](const IslandSea::Wave& w) { return w.sprite->alpha() > 0; };

  StepSeconds(0.5);
  size_t drawn = 0, coveWaves = 0;
  for (const IslandSea::Wave& w : sea->waves) {
    if (!shown(w)) continue;
    ++drawn;
    coveWaves += overCove(w) ? 1 : 0;
    const engine::Vec3 at = w.sprite->position();
    for (NaviRegion* r : map().OpenRegionList())
      for (NaviNode* n : r->Nodes) {
        // Bridges and nodes without a range are left out of the distance check.
        if (n->isBredge || n->range <= 0) continue;
        const float dx = at.x - n->position().x, dy = at.y - n->position().y;
        // For a node of range 0.5 the wave's centre must be more than 0.5 + 0.45 + 0.35 = 1.3
        // away.
        EXPECT_GT(std::sqrt(dx * dx + dy * dy), n->range + 0.45f + 0.35f)
            << "a wave over the shallow water of " << r->name();
      }
  }
  // Without these two counts the test could pass with no wave drawn at all, as the loops would
  // have nothing to check.
  EXPECT_GT(drawn, 10u);
  EXPECT_GT(coveWaves, 0u) << "the closed cove's sea has its waves";

  map().Open(6);
  // Long enough for the second under the fog and the fade after it.
  StepSeconds(2);
  for (const IslandSea::Wave& w : sea->waves) {
    if (overCove(w)) {
      EXPECT_FALSE(shown(w)) << "a wave over the open cove";
    }
  }
}

TEST_F(IslandGameTest, ABrokenGraphLeavesTheGameRunningWithoutAnIsland) {
  // The graph is broken in a temporary copy, which the templates are pointed at before Boot; the
  // real assets stay as they are.
  testsupport::TempDir assets;
  namespace fs = std::filesystem;
  fs::copy(SI_ASSETS_DIR, assets.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  nlohmann::json graph = nlohmann::json::parse(std::ifstream(assets.path() + "/Land/Land1.json"));
  // 999 lies past the end of the node list, so the first node gets a neighbour that does not
  // exist, and the whole land is refused.
  graph["nodes"][0]["nodes"].push_back(999);
  std::ofstream(assets.path() + "/Land/Land1.json") << graph.dump();
  engine().templates().SetAssetsDir(assets.path());
  SaveReturningPlayer(3);
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  EXPECT_EQ(map().land, nullptr);
  EXPECT_TRUE(logs.Contains("Island Land1: node 0 (b1): \"nodes\" names no element (999)"));
  // With no land the map answers with neutral values, no cats and a zero point, so its callers
  // need no land to go on.
  EXPECT_EQ(map().GetMaxCatCount(), 0);
  EXPECT_EQ(map().GetDevelopScreenPoint(), engine::Vec3{});
  EXPECT_EQ(play().step, EGameStep::Ready) << "the game goes on";
}

}  // namespace
