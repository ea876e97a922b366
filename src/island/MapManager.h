#pragma once
// MapManager: the island. Only what the interface and the start-up call so
// far (the island's own work fills it in): placeholders answer at once.

#include "engine/Math.h"
#include "engine/SceneObject.h"

class MapManager : public engine::SceneObject {
 public:
  MapManager() : engine::SceneObject("MapManager") {}
  // The current development target on the screen (pixels, y down).
  virtual engine::Vec3 GetDevelopScreenPoint() const { return {}; }
  // Builds the island of the player's land step. Placeholder: nothing to build.
  virtual void Init() {}
  // Removes the island's objects. Placeholder: nothing to remove.
  virtual void Clear() {}
  // The altar's world position, where the clear screen flies the camera.
  virtual engine::Vec3 GetAltarPosition() const { return {}; }
  // The altar's falling fish. Placeholder: no altar.
  virtual void PlayAltarFall() {}
};
