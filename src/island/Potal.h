#pragma once
// Potal: the island's portal. Only what the start-up calls so far (the
// portal's own work fills in its visits).

#include "engine/SceneObject.h"

class Potal : public engine::SceneObject {
 public:
  Potal() : engine::SceneObject("Potal") {}
  bool ready = false;
  // Starts the waiting loop between visits. Placeholder: no visits yet.
  void StartPotalReady() { ready = true; }
};
