#pragma once
// WorldCamera: the island camera. Only what the intro calls so far: placing
// the view at once and the animated flight (the island's own work fills them in).

#include "engine/Math.h"
#include "engine/SceneObject.h"

class WorldCamera : public engine::SceneObject {
 public:
  WorldCamera() : engine::SceneObject("WorldCamera") {}
  // Looks at `_position` with orthographic size `_zoom` at once.
  virtual void SetView(engine::Vec3 /*_position*/, float /*_zoom*/) {}
  // Flies to look at `_goal` with orthographic size `_zoom` in `_aniTime` seconds.
  virtual void CameraAniMove(engine::Vec3 /*_goal*/, float /*_zoom*/, float /*_aniTime*/) {}
};
