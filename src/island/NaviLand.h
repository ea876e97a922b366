#pragma once
// NaviLand: one land of the island, the root of its graph: the regions in
// authoring order (the first is the starting region), the priest's places,
// the portal, the altar and the land's step table.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/GameEnums.h"
#include "data/DataBase_Step.h"
#include "engine/SceneObject.h"

class Altar;
class MapManager;
class NaviNode;
class NaviRegion;
class Potal;
class PriestNode;

class NaviLand : public engine::SceneObject {
 public:
  explicit NaviLand(std::string name = "NaviLand") : engine::SceneObject(std::move(name)) {}

  ELand land = ELand::Land1;
  std::vector<NaviRegion*> regions;
  std::vector<PriestNode*> priestNodes;
  Potal* potal = nullptr;
  Altar* altar = nullptr;
  engine::SceneObject* BG = nullptr;
  DataBase_Step StepData;
  std::vector<engine::SceneObject*> fogs;  // the fog over each region, in region order

  // Where the land step comes from (the player's records in the game).
  std::function<int32_t()> landStepSource;
  // While a region opens by development, the step it opens at; -1 otherwise.
  int32_t openingStep = -1;
  // Runs the opening effects; none in a bare graph.
  MapManager* map = nullptr;

  int32_t LandStep() const;

  void Init();
  // Opens what belongs to `_step`; answers the last region that reacted.
  NaviRegion* Open(int _step);

  std::vector<NaviRegion*> OpenRegionList() const;
  std::vector<NaviNode*> OpenNodeList(bool _bWithBridge) const;
  // The same lists into `_list` (cleared first), so a kept list is filled without allocating.
  void OpenRegionList(std::vector<NaviRegion*>& _list) const;
  void OpenNodeList(bool _bWithBridge, std::vector<NaviNode*>& _list) const;
  std::vector<NaviNode*> FirstRegionNodeList(bool _bWithBridge) const;
  // Every node of the land, region by region.
  std::vector<NaviNode*> AllNodes() const;

  // Layout rule: the regions are those found under the land, in hierarchy order.
  void OnEditor_GatheringRegion();
};
