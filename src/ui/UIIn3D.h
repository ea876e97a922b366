#pragma once
// UIIn3D: an interface element pinned to a point of the island; it follows the
// point's screen position and shrinks as the world camera zooms out.

#include "engine/Math.h"
#include "engine/SceneObject.h"

class UIIn3D : public engine::SceneObject {
 public:
  explicit UIIn3D(std::string name = "UIIn3D") : engine::SceneObject(std::move(name)) {}
  float basicZoom = 3;

  // Places the element at the interface point of a screen point (pixels, y down), depth 0.
  void UpdateTarget(engine::Vec3 _worldScreenPoint);
  // Scale (basicZoom / zoom, basicZoom / zoom, 1).
  void UpdateScale(float _zoom);
};
