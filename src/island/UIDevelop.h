#pragma once
// UIDevelop: the island development panel. Only what the interface root calls
// so far: following the development target as the world camera moves and zooms.

#include "engine/Math.h"
#include "engine/SceneObject.h"

class UIDevelop : public engine::SceneObject {
 public:
  UIDevelop() : engine::SceneObject("UIDevelop") {}
  virtual void OnUpdateTarge(engine::Vec3 /*_target*/) {}
  virtual void OnUpdateCamZoom(float /*_zoom*/) {}
};
