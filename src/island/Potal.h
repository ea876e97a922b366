#pragma once
// Potal: the island's portal. Only what the start-up and the graph need so far
// (the portal's own work fills in its visits).

#include "engine/SceneObject.h"

class NaviNode;

class Potal : public engine::SceneObject {
 public:
  Potal() : engine::SceneObject("Potal") {}
  NaviNode* Node = nullptr;  // the graph node where cats leave and arrive
  bool ready = false;
  // Starts the waiting loop between visits. Placeholder: no visits yet.
  void StartPotalReady() { ready = true; }
};
