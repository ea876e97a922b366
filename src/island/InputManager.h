#pragma once
// InputManager: the island's touch handling. Only what the start-up calls so
// far (the island's own work fills it in).

#include "engine/SceneObject.h"

class InputManager : public engine::SceneObject {
 public:
  InputManager() : engine::SceneObject("InputManager") {}
  bool touchEvent = false;  // the island takes touches
  // Connects the island's touch handling. Placeholder: only remembers it.
  void SetTouchEvent() { touchEvent = true; }
};
