#pragma once
// NaviRegion: a part of the island that opens at one development step, with
// its walkable nodes, water areas, exits from the water and objects. Regions
// meet where their nodes touch; those crossing nodes are its entrance nodes.

#include <vector>

#include "island/Navi.h"

class NaviNode;
class NaviObject;
class SwimNode;
class SwimDoor;

class NaviRegion : public Navi {
 public:
  explicit NaviRegion(std::string name = "NaviRegion") : Navi(std::move(name)) {}

  std::vector<NaviNode*> Nodes;
  std::vector<SwimNode*> swimNodes;
  std::vector<SwimDoor*> swimDoors;
  std::vector<NaviObject*> Objects;
  std::vector<NaviNode*> EntranceNodes;  // nodes of other regions touching this one

  // Opens the region, then shows its nodes and objects the land step allows.
  void Open(bool _bForce) override;
  void Init();
  // Opens the region when it belongs to step `_step`.
  bool OpenRegion(int _step);
  // Opens the objects of step `_step`; true when there was one.
  bool OpenObjects(int _step);

  std::vector<NaviNode*> GetOpenNodeList(bool _bWithBridge) const;
  // The same nodes appended to `_list` (a kept list grows once).
  void AppendOpenNodes(bool _bWithBridge, std::vector<NaviNode*>& _list) const;
  NaviNode* GetOnNode(engine::Vec3 _vPos) const;
  SwimNode* GetOnSwimNode(engine::Vec3 _vPos) const;
  NaviNode* GetUpNode(engine::Vec3 _vPos) const;
  SwimNode* GetUpSwimNode(engine::Vec3 _vPos) const;
  NaviObject* GetOnObject(engine::Vec3 _vPos) const;
  NaviNode* GetNearestNode(engine::Vec3 _vPos) const;
  SwimNode* GetNearestSwimNode(engine::Vec3 _vPos) const;
  SwimDoor* GetNearestSwimDoor(engine::Vec3 _vPos) const;
  bool IsConnected(const NaviRegion* _region) const;
  // The node of this region next to the crossing into `_region` (`_in`), or
  // the entrance node of `_region` itself.
  NaviNode* GetRegionBridgeNode(const NaviRegion* _region, bool _in) const;

  // Layout rules, run by the layout tool only.
  void OnEditor_ConnectingNode(const std::vector<NaviNode*>& _landNodes);
  void OnEditor_Restore();
  void OnEditor_Init();
};
