#pragma once
// UIDevelop: the island development panel. Only what the interface root, the
// start-up and the play screen call so far; placeholders answer at once.

#include "engine/Math.h"
#include "engine/SceneObject.h"

class UIDevelop : public engine::SceneObject {
 public:
  UIDevelop() : engine::SceneObject("UIDevelop") {}
  virtual void OnUpdateTarge(engine::Vec3 /*_target*/) {}
  virtual void OnUpdateCamZoom(float /*_zoom*/) {}
  virtual void Init() {}
  // Shows the development button at a screen point.
  virtual void ActiveDevelop(engine::Vec3 /*_screenPoint*/) {}
  // Redraws the development gauge from the player's fish.
  virtual void ChangeGauge() {}
};
