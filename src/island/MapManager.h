#pragma once
// MapManager: the island. Loads the land's graph (built by the layout tool,
// assets/Land) with its drawings and step table, shows what the land step
// allows, runs the opening effects of developed regions and objects, and
// answers questions about the island for the rest of the game. Without a
// loadable land every answer is none or zero and the game runs on without it.

#include <functional>
#include <string>
#include <vector>

#include "data/DataBase_Step.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

class Navi;
class PresentBox;
class NaviLand;
class NaviNode;
class NaviRegion;
class PriestNode;

namespace engine {
class TemplateRegistry;
}

class MapManager : public engine::SceneObject {
 public:
  MapManager();

  NaviLand* land = nullptr;
  PresentBox* presentBox = nullptr;
  // Where the land step comes from; the player's records when empty.
  std::function<int32_t()> landStepSource;

  // Loads the player's land, shows it and sets the camera bounds.
  virtual void Init();
  // Creates the land from "Prefabs/Land/<land>" under the map.
  void LoadLand(ELand _curLand);
  // Removes the land.
  virtual void Clear();

  std::vector<NaviRegion*> OpenRegionList() const;
  std::vector<NaviNode*> OpenNodeList(bool _bWithBridge) const;
  // The same lists into `_list` (cleared first), so a kept list is filled without allocating.
  void OpenRegionList(std::vector<NaviRegion*>& _list) const;
  void OpenNodeList(bool _bWithBridge, std::vector<NaviNode*>& _list) const;
  std::vector<NaviNode*> FirstRegionNodeList(bool _bWithBridge) const;
  NaviRegion* Open(int _step);
  // A reference: the priest reads them at each choice of where to walk.
  const std::vector<PriestNode*>& GetPriestNodes() const;
  const DataBase_StepData* GetStepData(int _gameStep) const;
  const DataBase_StepData* GetNextStepData() const;
  int32_t GetMaxCatCount() const;
  // The camera's bounds from the open regions.
  void RefreshCameraRect();

  // The point the develop button floats over, in screen pixels (y down).
  virtual engine::Vec3 GetDevelopScreenPoint() const;
  // The altar's world position, where the clear screen flies the camera.
  virtual engine::Vec3 GetAltarPosition() const;
  // Fish rain onto the altar (a won hand's payout).
  virtual void PlayAltarFall();
  // The drawing of the player's offering; empty without a land or altar.
  std::string GetAltarSprite() const;
  // The portal's visit that brings cats up to the step's limit.
  void RequestPotal();
  // The priest's casting pose while the island changes.
  static void PriestCasting(float _seconds);

  // The opening effect of an element: fog, then its drawings fade in.
  void StartOpening(Navi* _navi);
  engine::Routine ProcessOpen(engine::Handle<Navi> _navi);
  engine::Routine ProcessAlphaRandering(engine::Handle<Navi> _navi, float _from, float _to, float _duration);
  engine::Routine ProcessFogClear(engine::Handle<engine::SceneObject> _fog, float _duration);

  // Bounds of the open regions: left, top, right, bottom.
  static void CameraRectOf(const std::vector<NaviRegion*>& _regions, float _rect[4]);

  int32_t LandStep() const;
  // Fog over the regions that are not open yet.
  void ShowFogs();

 private:
  std::vector<NaviRegion*> openRegions_;  // kept for the camera bounds
};

// The land templates "Prefabs/Land/<land>": the graph file "Land/<land>" with its step table.
void RegisterLandTemplates(engine::TemplateRegistry& registry);
