#pragma once
// TouchObserver: the interface's full-screen touch catcher for the island. It
// receives the touches no widget took and turns them into Press (first finger
// down), Drag (any finger moved) and Release (last finger up), and keeps the
// fingers that are down so the island can read a pinch. Wheel turns arrive as
// their own event with the pointer's position.

#include <array>
#include <functional>

#include "core/GameEnums.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"

class TouchObserver : public engine::SceneObject {
 public:
  explicit TouchObserver(std::string name = "TouchObserver") : engine::SceneObject(std::move(name)) {}

  std::function<void(ETouchState)> onEvent;
  std::function<void(float, engine::Vec2)> onWheel;
  EFx fx = EFx::Click;  // shown where a finger lands

  void SetEvent(std::function<void(ETouchState)> _callback) { onEvent = std::move(_callback); }
  // Takes the engine's catcher and wheel.
  void Connect();

  void OnPress(bool _bOn, engine::Vec2 _ui);
  void OnDrag();

  // Fingers down on the island, in finger order; the first is "the" touch.
  int TouchCount() const;
  engine::Vec2 TouchScreen(int _index) const;
  // The screen position of the latest event (first finger, or the last known pointer).
  engine::Vec2 ScreenPosition() const;

  // The catcher's entry (the engine calls it for touches no widget took).
  void OnTouch(const engine::Touch& _touch);

 private:
  struct Finger {
    bool down = false;
    engine::Vec2 screen;
  };
  std::array<Finger, engine::Input::kMaxFingers> fingers_{};
  engine::Vec2 lastPointer_;
};
