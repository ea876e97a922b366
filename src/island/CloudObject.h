#pragma once
// CloudObject: a cloud drifting sideways over the island, jumping back to the
// start of its range when it passes the end.

#include "engine/SceneObject.h"

class CloudObject : public engine::SceneObject {
 public:
  // Scenery: its drift is drawn at the ambient rate while nobody touches the game.
  explicit CloudObject(std::string name = "CloudObject") : engine::SceneObject(std::move(name)) { SetAmbient(true); }
  float minX = 0, maxX = 0;  // local x range
  float speed = 0;           // local units per second

  void Start() override;
  engine::Routine ProcessDrift();
};
