#pragma once
// The real game booted with a returning player on a land step, and the checks
// every frame of island life must pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/CharacterManager.h"
#include "game/GameManager.h"
#include "island/MapManager.h"
#include "island/NaviLand.h"
#include "island/NaviNode.h"
#include "island/NaviObject.h"
#include "island/NaviRegion.h"
#include "island/NaviSit.h"
#include "island/Potal.h"
#include "support/TestGame.h"

namespace cattest {

class IslandLife : public testsupport::TestGame {
 protected:
  // A player past the tutorial on `_landStep`, with `_saved` cats and `_hearts` saved.
  void BootAt(int _landStep, std::vector<int32_t> _saved = {}, FreeHeart _hearts = {}, int _tutorialStep = 6) {
    PlayerData& p = GameManager::instance().playerData;
    p.LoadPlayerData();
    p.SetTutorialStep(_tutorialStep);
    p.SetCurrentLandStep(_landStep);
    p.GetNormalCatData() = std::move(_saved);
    p.SetFreeCatHeart(_hearts);
    p.SavePlayerData();
    engine().prefs().Flush();
    Boot();
    ASSERT_TRUE(StepUntilLoaded());
  }
  CharacterManager& chars() { return *game().CharMgr; }
  MapManager& map() { return *game().MapMgr; }
  Potal& portal() { return *game().LandPotal; }
  std::vector<NormalCat*> ActiveCats() {
    std::vector<NormalCat*> out;
    for (NormalCat* c : chars().normalPool)
      if (c->Active()) out.push_back(c);
    return out;
  }
  std::vector<int32_t> ActiveIds() {
    std::vector<int32_t> ids;
    for (NormalCat* c : ActiveCats()) ids.push_back(static_cast<int32_t>(c->GetID()));
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  std::vector<int32_t> SavedIds() {
    std::vector<int32_t> ids = game().playerData.GetNormalCatData();
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // Steps game time and the wall clock together.
  void Live(double _seconds, double _dt = 1.0 / 30) {
    for (double t = 0; t < _seconds; t += _dt) {
      clock().AdvanceSeconds(_dt);
      Step(1, _dt);
    }
  }

  // The island's bookkeeping after a frame; empty when it holds.
  std::string Invariants() {
    std::vector<NaviNode*> nodes = map().land->AllNodes();
    for (NormalCat* cat : ActiveCats()) {
      int lists = 0;
      for (NaviNode* n : nodes) lists += static_cast<int>(std::count(n->cats.begin(), n->cats.end(), cat));
      // Walking between nodes, held, falling, swimming, leaving or arriving a cat is in no list.
      const bool between = cat->state != EState::Normal || lists == 0;
      if (lists > 1) return "cat " + std::to_string(cat->GetID()) + " is in " + std::to_string(lists) + " lists";
      if (!between && lists != 1) return "an idle cat belongs to no node";
    }
    for (NaviNode* n : nodes) {
      for (NaviCat* c : n->cats) {
        auto* cat = dynamic_cast<NormalCat*>(c);
        if (!cat || !cat->Active()) return "node " + n->name() + " holds a cat that is not on the island";
        if (!n->IsOpen()) return "node " + n->name() + " is not open but holds a cat";
      }
      for (NaviObject* o : n->Objects)
        for (NaviSit* seat : o->Seats) {
          if (!seat->cat) continue;
          auto* cat = dynamic_cast<NormalCat*>(seat->cat);
          if (!cat || !cat->Active()) return "a seat holds a cat that left";
          if (cat->state == EState::Touching || cat->state == EState::Departing || cat->state == EState::None)
            return "a seat holds a cat that is elsewhere (" + std::string(EnumName(cat->state)) + ")";
          for (NaviObject* other : n->Objects)
            for (NaviSit* s2 : other->Seats)
              if (s2 != seat && s2->cat == seat->cat) return "one cat holds two seats";
        }
    }
    if (ActiveIds() != SavedIds() && !portal().doing) return "the saved list differs from the island's cats";
    float rect[4];
    MapManager::CameraRectOf(map().OpenRegionList(), rect);
    for (NormalCat* cat : ActiveCats()) {
      const engine::Vec3 p = cat->position();
      // A little slack: a cat may be held over the shore.
      if (cat->state != EState::Touching &&
          (p.x < rect[0] - 1 || p.x > rect[2] + 1 || p.y > rect[1] + 1 || p.y < rect[3] - 1.5f))
        return "cat " + std::to_string(cat->GetID()) + " is outside the open island";
    }
    return {};
  }
};

}  // namespace cattest
