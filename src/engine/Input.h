#pragma once
// Touches (mouse and fingers), the wheel and keys. Events queue up between frames
// and are delivered at the start of the next one: widgets with colliders first,
// the full-screen catcher for the rest.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class Widget;
class Engine;

enum class TouchPhase { Began, Moved, Ended };
enum class Key { Back, Space, Enter, Left, Right, Up, Down };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 screen;   // pixels, y down
  Vec2 ui;       // interface units, y up, origin at the centre
  Vec2 pressUi;  // where this finger went down
  Vec2 deltaUi;  // movement since the last event of this finger
};

class Input {
 public:
  static constexpr int kMaxFingers = 10;
  // Events a frame usually brings (more only grow the queues once).
  static constexpr size_t kQueueRoom = 32;

  Input();

  // Queued from the backend or a script; delivered on the next frame.
  void PushTouch(int fingerId, TouchPhase phase, Vec2 screenPixels);
  void PushKey(Key key);
  // A wheel turn (notches, > 0 away from the user) with the pointer at `screenPixels`.
  void PushWheel(float delta, Vec2 screenPixels = {});

  // Polling, valid during the frame the events were delivered in.
  int touchCount() const { return static_cast<int>(frameTouches_.size()); }
  const Touch& GetTouch(int i) const { return frameTouches_[i]; }
  bool GetKeyDown(Key key) const;
  float wheelDelta() const { return wheel_; }
  bool IsFingerDown(int fingerId) const;
  // Whether the last delivery had any event, or a finger is still down.
  bool busy() const;
  // The widget a finger pressed, while it is held.
  Widget* capturedWidget(int fingerId) const;

  // Touches no widget took (the island's input). One handler.
  using Catcher = std::function<void(const Touch&)>;
  void SetCatcher(Catcher catcher) { catcher_ = std::move(catcher); }
  // Called for every wheel turn delivered, with the pointer's position. One listener.
  using WheelListener = std::function<void(float delta, Vec2 screenPixels)>;
  void SetWheelListener(WheelListener l) { wheelListener_ = std::move(l); }
  // Called for every key press delivered.
  using KeyListener = std::function<void(Key)>;
  void SetKeyListener(KeyListener l) { keyListener_ = std::move(l); }
  // While set, every key press goes to it alone and the game hears none (a
  // full-screen showing of another service takes the keys, as on a phone).
  using KeyTaker = std::function<void(Key)>;
  void SetKeyTaker(KeyTaker t) { keyTaker_ = std::move(t); }
  bool keysTaken() const { return static_cast<bool>(keyTaker_); }

  // Engine side.
  void Deliver(Engine& engine);

 private:
  struct Event {
    enum Kind : uint8_t { TouchEvent, KeyEvent, WheelEvent } kind;
    int finger;
    TouchPhase phase;
    Vec2 screen;
    Key key;
    float wheel;
  };
  struct Finger {
    bool down = false;
    Vec2 pressUi, lastUi;
    Handle<Widget> captured;
    bool toCatcher = false;  // pressed where no widget was
  };
  Finger* FingerFor(int fingerId);

  std::vector<Event> queue_, delivering_;
  std::vector<Touch> frameTouches_;
  std::vector<Key> frameKeys_;
  std::array<Finger, kMaxFingers> fingers_{};
  float wheel_ = 0;
  Catcher catcher_;
  KeyListener keyListener_;
  KeyTaker keyTaker_;
  WheelListener wheelListener_;
};

}  // namespace engine
