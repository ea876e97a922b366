/*
 * Turns raw touches into press, drag and release events by counting the fingers that are down.
 * Connect hooks the observer into the engine's input, OnTouch updates the finger table, and the
 * callbacks can then read positions back through TouchScreen and ScreenPosition.
 */
#include "island/TouchObserver.h"

#include "audiovisual/EffectManager.h"
#include "engine/Engine.h"
#include "game/GameManager.h"

void TouchObserver::Connect() {
  engine::Input& input = engine().input();
  input.SetCatcher([this](const engine::Touch& t) { OnTouch(t); });
  input.SetWheelListener([this](float delta, engine::Vec2 screen) {
    // A wheel over a widget scrolls the interface, not the island.
    if (engine().PickWidget(engine().interfaceCamera().ScreenToInterface(screen))) return;
    lastPointer_ = screen;
    if (onWheel) onWheel(delta, screen);
  });
}

void TouchObserver::OnTouch(const engine::Touch& _touch) {
  // The id indexes fingers_ directly, so ids outside the array are dropped.
  if (_touch.fingerId < 0 || _touch.fingerId >= engine::Input::kMaxFingers) return;
  Finger& f = fingers_[_touch.fingerId];
  // Counted before the table changes: 0 at Began means the first finger, 1 at Ended the last.
  const int before = TouchCount();
  lastPointer_ = _touch.screen;
  switch (_touch.phase) {
    case engine::TouchPhase::Began:
      f = {true, _touch.screen};
      if (before == 0) OnPress(true, _touch.ui);
      break;
    case engine::TouchPhase::Moved:
      f.screen = _touch.screen;
      OnDrag();
      break;
    case engine::TouchPhase::Ended:
      f.screen = _touch.screen;
      // Cleared before the Release event, so its listener finds no finger down and ScreenPosition
      // returns the lift point from lastPointer_.
      f.down = false;
      if (before == 1) OnPress(false, _touch.ui);
      break;
  }
}

void TouchObserver::OnPress(bool _bOn, engine::Vec2 _ui) {
  if (onEvent) onEvent(_bOn ? ETouchState::Press : ETouchState::Release);
  if (_bOn && GameManager::IsValid() && GameManager::instance().EffectMgr)
    GameManager::instance().EffectMgr->StartUIFx(fx, {_ui, 0});
}

void TouchObserver::OnDrag() {
  if (onEvent) onEvent(ETouchState::Drag);
}

int TouchObserver::TouchCount() const {
  int n = 0;
  for (const Finger& f : fingers_) n += f.down ? 1 : 0;
  return n;
}

engine::Vec2 TouchObserver::TouchScreen(int _index) const {
  for (const Finger& f : fingers_) {
    if (!f.down) continue;
    // Counts down over pressed fingers only: with fingers 0 and 2 down, index 1 gives finger 2.
    if (_index-- == 0) return f.screen;
  }
  return lastPointer_;
}

engine::Vec2 TouchObserver::ScreenPosition() const {
  return TouchCount() > 0 ? TouchScreen(0) : lastPointer_;
}
