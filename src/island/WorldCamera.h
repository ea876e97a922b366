#pragma once
// WorldCamera: the island camera. Only what the intro, the play screen and the
// screen saver call so far (the island's own work fills them in).

#include "engine/Math.h"
#include "engine/SceneObject.h"

class WorldCamera : public engine::SceneObject {
 public:
  WorldCamera() : engine::SceneObject("WorldCamera") {}
  // Looks at `_position` with orthographic size `_zoom` at once.
  virtual void SetView(engine::Vec3 /*_position*/, float /*_zoom*/) {}
  // Flies to look at `_goal` with orthographic size `_zoom` in `_aniTime` seconds.
  virtual void CameraAniMove(engine::Vec3 /*_goal*/, float /*_zoom*/, float /*_aniTime*/) {}
  // The small view behind the table.
  bool Mini = false;
  virtual void ChangeMiniZoom(bool _mini) { Mini = _mini; }
  // A slow flight that any touch interrupts.
  virtual void CameraFreeMove(engine::Vec3 /*_goal*/, float /*_time*/) {}
};
