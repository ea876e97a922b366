#pragma once
// SwimNode: a rectangle of water where a dropped cat swims to the nearest exit.
// SwimDoor: an exit from the water onto a land node of the same region.

#include "island/Navi.h"
#include "island/NaviCat.h"

class NaviRegion;
class NaviNode;

class SwimNode : public Navi, public NaviHandler {
 public:
  explicit SwimNode(std::string name = "SwimNode") : Navi(std::move(name)) {}

  NaviRegion* region = nullptr;
  engine::Vec3 size;  // width and height of the water area around the position

  bool IsIn(engine::Vec3 _vPos) const override;
  bool IsXLine(engine::Vec3 _vPos) const override;
  // The water surface.
  float GetHeight() const override;
  engine::Vec3 GetFallingPos(const NaviCat* _cat) const;
  void Drop(NaviCat* _cat);

  void OnFinishedAction(NaviCat* _cat, EAction _state) override;
};

class SwimDoor : public engine::SceneObject, public NaviHandler {
 public:
  explicit SwimDoor(std::string name = "SwimDoor") : engine::SceneObject(std::move(name)) {}

  int32_t step = 0;
  NaviNode* ToNode = nullptr;  // the land node a swimmer climbs out to

  float DistWith(engine::Vec3 _vPos) const;
  void OnFinishedAction(NaviCat* _cat, EAction _state) override;
};
