/*
 * Collects touches, keys and wheel turns in a queue and hands them out once per frame in Deliver,
 * which also fills the lists used for polling. A press picks the widget under it, and that choice
 * holds until the finger's release: later moves go to the same widget wherever the finger is.
 * Touches that began over no widget go to the catcher. Finger state lasts across frames, while the
 * polled lists are rebuilt at each delivery.
 */
#include "engine/Input.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Widget.h"

namespace engine {

// The queues swap every frame: both get their room at once, so the first busy frame costs nothing.
Input::Input() {
  queue_.reserve(kQueueRoom);
  delivering_.reserve(kQueueRoom);
  frameTouches_.reserve(kMaxFingers);
  frameKeys_.reserve(kQueueRoom);
}

void Input::PushTouch(int fingerId, TouchPhase phase, Vec2 screenPixels) {
  // The finger number is not checked here; Deliver drops events whose number is outside 0 to
  // kMaxFingers - 1.
  queue_.push_back({Event::TouchEvent, fingerId, phase, screenPixels, Key::Back, 0});
}

void Input::PushKey(Key key) {
  queue_.push_back({Event::KeyEvent, 0, TouchPhase::Began, {}, key, 0});
}

void Input::PushWheel(float delta, Vec2 screenPixels) {
  queue_.push_back({Event::WheelEvent, 0, TouchPhase::Began, screenPixels, Key::Back, delta});
}

bool Input::GetKeyDown(Key key) const {
  return std::find(frameKeys_.begin(), frameKeys_.end(), key) != frameKeys_.end();
}

Input::Finger* Input::FingerFor(int fingerId) {
  if (fingerId < 0 || fingerId >= kMaxFingers) return nullptr;
  return &fingers_[fingerId];
}

bool Input::IsFingerDown(int fingerId) const {
  return fingerId >= 0 && fingerId < kMaxFingers && fingers_[fingerId].down;
}

Widget* Input::capturedWidget(int fingerId) const {
  if (fingerId < 0 || fingerId >= kMaxFingers) return nullptr;
  return fingers_[fingerId].captured.Get();
}

bool Input::busy() const {
  if (!frameTouches_.empty() || !frameKeys_.empty() || wheel_ != 0) return true;
  return std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.down; });
}

void Input::Deliver(Engine& engine) {
  frameTouches_.clear();
  frameKeys_.clear();
  wheel_ = 0;
  // Handlers may queue events (a script, a test): those wait for the next frame.
  delivering_.swap(queue_);
  for (const Event& e : delivering_) {
    switch (e.kind) {
      case Event::KeyEvent:
        if (keyTaker_) {
          const KeyTaker taker = keyTaker_;  // it may let go of the keys while it runs
          taker(e.key);
          // A taken key is not recorded either, so GetKeyDown stays false for it.
          break;
        }
        // Recorded before the listener runs, so GetKeyDown is already true inside it.
        frameKeys_.push_back(e.key);
        if (keyListener_) keyListener_(e.key);
        break;
      case Event::WheelEvent:
        wheel_ += e.wheel;
        if (wheelListener_) wheelListener_(e.wheel, e.screen);
        break;
      case Event::TouchEvent: {
        Finger* f = FingerFor(e.finger);
        if (!f) break;
        // A press without a release (focus lost mid-drag) first ends the old touch.
        if (e.phase == TouchPhase::Began && f->down) {
          Touch t{e.finger, TouchPhase::Ended, e.screen, f->lastUi, f->pressUi, {}};
          if (Widget* w = f->captured.Get()) w->OnTouchRelease(t, false);
          f->down = false;
        }
        if (e.phase != TouchPhase::Began && !f->down) break;  // stray move or release
        Touch t;
        t.fingerId = e.finger;
        t.phase = e.phase;
        t.screen = e.screen;
        t.ui = engine.interfaceCamera().ScreenToInterface(e.screen);
        if (e.phase == TouchPhase::Began) {
          f->down = true;
          f->pressUi = t.ui;
          // Makes the movement of a press zero; a later move from (10, 0) to (14, 3) gives (4, 3).
          f->lastUi = t.ui;
          Widget* picked = engine.PickWidget(t.ui);
          f->captured = picked;
          // Remembered apart from the handle, which also turns null when the widget is destroyed.
          // The rest of such a touch must not reach the catcher.
          f->toCatcher = picked == nullptr;
        }
        t.pressUi = f->pressUi;
        t.deltaUi = t.ui - f->lastUi;
        f->lastUi = t.ui;
        frameTouches_.push_back(t);
        Widget* w = f->captured.Get();
        // Cleared before the handler, so IsFingerDown is already false during a release, while
        // capturedWidget still answers until the reset below.
        if (e.phase == TouchPhase::Ended) f->down = false;
        if (w) {
          // A release reports true only when the widget is still active and under the finger;
          // dragging off it first gives false.
          if (e.phase == TouchPhase::Began)
            w->OnTouchPress(t);
          else if (e.phase == TouchPhase::Moved)
            w->OnTouchDrag(t);
          else
            w->OnTouchRelease(t, w->activeInHierarchy() && w->HitTest(t.ui));
        } else if (catcher_ && f->toCatcher) {
          catcher_(t);
        }
        if (e.phase == TouchPhase::Ended) f->captured.Reset();
        break;
      }
    }
  }
  // Leaves an empty vector, with its storage, for the next swap; otherwise these events would be
  // delivered again.
  delivering_.clear();
}

}  // namespace engine
