#pragma once
// InteractiveObject: an island object that reacts to a press (on the layer
// "Interaction", which the island's touch dispatch casts against).

class InteractiveObject {
 public:
  virtual ~InteractiveObject() = default;
  virtual void OnInteraction() = 0;
};
