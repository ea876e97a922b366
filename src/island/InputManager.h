#pragma once
// InputManager: the island's touch handling. A press taps the first touchable
// cat under the finger and reaches the interactive objects there; a drag
// carries the held cat, pans the camera, or with two fingers zooms it; a
// release drops the cat and lets the camera spring back or glide. The wheel
// zooms around the pointer. Touches reach the island once SetTouchEvent ran.

#include <vector>

#include "core/GameEnums.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

class NaviCat;
class TouchObserver;
class WorldCamera;

namespace engine {
class Collider;
}

class InputManager : public engine::SceneObject {
 public:
  InputManager() : engine::SceneObject("InputManager") {}

  WorldCamera* worldCam = nullptr;
  TouchObserver* touch = nullptr;
  engine::Vec2 lastScreenPos;
  NaviCat* touchCat = nullptr;
  float zoom = 0;           // finger distance at the previous pinch event; 0 = no pinch
  bool move = false;        // the camera was panned during this touch
  bool touchEvent = false;  // the island takes touches

  static constexpr const char* kCatLayer = "Cat";
  static constexpr const char* kInteractionLayer = "Interaction";

  void Awake() override;
  // Makes OnTouchEvent the touch catcher's callback.
  void SetTouchEvent();
  void OnTouchEvent(ETouchState _state);
  void OnWheel(float _notches, engine::Vec2 _screen);

 private:
  void OnPress(engine::Vec2 _screen);
  void OnDrag(engine::Vec2 _screen);
  void OnRelease();
  engine::Vec2 WorldPoint(engine::Vec2 _screen) const;

  std::vector<engine::Collider*> hits_;  // reused by every ray cast
};
