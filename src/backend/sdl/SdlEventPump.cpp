/*
 * Empties SDL's event queue into the engine: Pump sorts events by type, and the handlers turn
 * positions into renderer pixels and push touches, wheel turns and keys. Window and app events
 * change the minimised and focus flags, which UpdatePause joins into one pause state. The mouse
 * flag and the finger slots outlive a call, so that a press can be paired with moves and a release
 * arriving in a later one.
 */
#include "backend/sdl/SdlEventPump.h"

namespace backend::sdl {

bool SdlEventPump::Pump(engine::Engine& engine) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        // Nothing clears this flag, so later calls return true as well; the rest of the queue is
        // still handled.
        quit_ = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        minimized_ = true;
        UpdatePause(engine);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        minimized_ = false;
        UpdatePause(engine);
        break;
      case SDL_WINDOWEVENT:
        OnWindowEvent(engine, e.window);
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // After a reset the cached pixels can no longer be relied on, so all textures are dropped
        // and a redraw is requested to build them again.
        renderer_.DropTextures();
        engine.RequestRedraw();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        OnMouseButton(engine, e.button);
        break;
      case SDL_MOUSEMOTION:
        OnMouseMotion(engine, e.motion);
        break;
      case SDL_MOUSEWHEEL: {
        const float dy = e.wheel.preciseY;
        // A flipped wheel reports its values with the opposite sign; negating them gives one
        // scroll direction on either setting.
        engine.input().PushWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -dy : dy,
                                 ToPixels(e.wheel.mouseX, e.wheel.mouseY));
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        OnFinger(engine, e.tfinger);
        break;
      case SDL_KEYDOWN:
        OnKey(engine, e.key);
        break;
      default:
        break;
    }
  }
  return quit_;
}

// Cases that `break` go on to UpdatePause; those that `return` leave the pause state alone.
void SdlEventPump::OnWindowEvent(engine::Engine& engine, const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The size is read from the renderer because the event carries window points, which differ
      // from pixels on high-DPI screens.
      engine.SetScreenSize(renderer_.outputSize());
      engine.RequestRedraw();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // The window system lost what it showed: the unchanged picture is drawn again.
      engine.RequestRedraw();
      return;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimized_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimized_ = false;
      engine.RequestRedraw();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      quit_ = true;
      break;
    default:
      return;
  }
  UpdatePause(engine);
}

void SdlEventPump::UpdatePause(engine::Engine& engine) {
  // The engine only passes changes on, so repeating the state is harmless.
  engine.NotifyPause(minimized_ || !focused_);
}

engine::Vec2 SdlEventPump::ToPixels(int x, int y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const engine::Vec2 out = renderer_.outputSize();
  // Example: a window 540 points wide with an output of 1080 pixels maps x = 100 to 200. A window
  // size of zero falls back to a scale of 1 instead of dividing by it.
  const float sx = ww > 0 ? out.x / static_cast<float>(ww) : 1;
  const float sy = wh > 0 ? out.y / static_cast<float>(wh) : 1;
  return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

void SdlEventPump::OnMouseButton(engine::Engine& engine, const SDL_MouseButtonEvent& e) {
  // Touches arrive as finger events; SDL's mouse copies of them would count twice.
  if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  // Drops a second press and a release without a press, so the engine sees Began and Ended of
  // finger 0 strictly in turn.
  if (down == mouseDown_) return;
  mouseDown_ = down;
  engine.input().PushTouch(0, down ? engine::TouchPhase::Began : engine::TouchPhase::Ended, ToPixels(e.x, e.y));
}

void SdlEventPump::OnMouseMotion(engine::Engine& engine, const SDL_MouseMotionEvent& e) {
  // Motion without the button held is not a touch and is not passed on.
  if (e.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
  engine.input().PushTouch(0, engine::TouchPhase::Moved, ToPixels(e.x, e.y));
}

// Looks for the id first, so a finger already known keeps its slot even when it reports down
// again. Use is tracked in its own array, since no id value is set aside to mean a free slot.
int SdlEventPump::FingerSlot(SDL_FingerID id, bool allocate) {
  for (int i = 0; i < kTouchFingers; ++i)
    if (fingerUsed_[i] && fingerIds_[i] == id) return i;
  if (!allocate) return -1;
  for (int i = 0; i < kTouchFingers; ++i) {
    if (!fingerUsed_[i]) {
      fingerUsed_[i] = true;
      fingerIds_[i] = id;
      return i;
    }
  }
  // With nine fingers down a tenth gets no slot, and its later motion and release are ignored too,
  // as its id stays unknown.
  return -1;
}

void SdlEventPump::OnFinger(engine::Engine& engine, const SDL_TouchFingerEvent& e) {
  // Only a press may take a slot; motion or release of an unknown finger ends here.
  const int slot = FingerSlot(e.fingerId, e.type == SDL_FINGERDOWN);
  if (slot < 0) return;
  // Finger coordinates are normalised to the window.
  const engine::Vec2 out = renderer_.outputSize();
  // These need no ToPixels: 0.5 across an output of 1080 pixels is 540 directly.
  const engine::Vec2 pixels{e.x * out.x, e.y * out.y};
  const engine::TouchPhase phase = e.type == SDL_FINGERDOWN ? engine::TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? engine::TouchPhase::Ended
                                                            : engine::TouchPhase::Moved;
  // Slots count from 0, but finger 0 is the mouse, hence the shift by one.
  engine.input().PushTouch(slot + 1, phase, pixels);
  // Freed only after the release is pushed; the next new finger may then take the same number.
  if (phase == engine::TouchPhase::Ended) fingerUsed_[slot] = false;
}

void SdlEventPump::OnKey(engine::Engine& engine, const SDL_KeyboardEvent& e) {
  // A held key counts once, however long the system repeats it.
  if (e.repeat) return;
  // Scancodes name the key's place on the keyboard, so the layout does not matter.
  switch (e.keysym.scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      engine.input().PushKey(engine::Key::Back);
      break;
    case SDL_SCANCODE_SPACE:
      engine.input().PushKey(engine::Key::Space);
      break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      engine.input().PushKey(engine::Key::Enter);
      break;
    case SDL_SCANCODE_LEFT:
      engine.input().PushKey(engine::Key::Left);
      break;
    case SDL_SCANCODE_RIGHT:
      engine.input().PushKey(engine::Key::Right);
      break;
    case SDL_SCANCODE_UP:
      engine.input().PushKey(engine::Key::Up);
      break;
    case SDL_SCANCODE_DOWN:
      engine.input().PushKey(engine::Key::Down);
      break;
    default:
      break;
  }
}

}  // namespace backend::sdl
