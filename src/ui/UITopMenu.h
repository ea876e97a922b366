#pragma once
// UITopMenu: a bar at the top of the screen. Only what the interface root
// calls so far: Init with the interface scale (the menus' own work fills it in).

#include "engine/SceneObject.h"

class UITopMenu : public engine::SceneObject {
 public:
  explicit UITopMenu(std::string name = "UITopMenu") : engine::SceneObject(std::move(name)) {}
  virtual void Init(float /*_scale*/) {}
};
