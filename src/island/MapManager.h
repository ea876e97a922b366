#pragma once
// MapManager: the island. Only what the interface calls so far: the screen
// point of the current development target (the island's own work fills it in).

#include "engine/Math.h"
#include "engine/SceneObject.h"

class MapManager : public engine::SceneObject {
 public:
  MapManager() : engine::SceneObject("MapManager") {}
  // The current development target on the screen (pixels, y down).
  virtual engine::Vec3 GetDevelopScreenPoint() const { return {}; }
};
