#pragma once
// NaviSit: one seat of an object, with the cat sitting on it.

#include "engine/SceneObject.h"
#include "island/NaviCat.h"

class NaviObject;

class NaviSit : public engine::SceneObject, public NaviHandler {
 public:
  explicit NaviSit(std::string name = "NaviSit") : engine::SceneObject(std::move(name)) {}

  NaviObject* parentObj = nullptr;
  float range = 0;         // catch radius for a dropped cat
  NaviCat* cat = nullptr;  // the occupant

  float DistWith(engine::Vec3 _vPos) const;
  bool IsIn(engine::Vec3 _vPos) const { return DistWith(_vPos) < range; }
  bool IsUseable() const { return cat == nullptr; }
  bool IsUsed(const NaviCat* _cat) const { return cat == _cat; }
  bool Use(NaviCat* _cat);
  // Pushes the occupant out (its action ends with Force), then frees the seat.
  void ExitCat();
  void Drop(NaviCat* _cat);

  void OnFinishedAction(NaviCat* _cat, EAction _state) override;
};
