#pragma once
// Turns SDL events into the engine's input and app events: the mouse (left
// button) is finger 0, touch fingers are 1..9, the wheel scrolls, Escape and
// the Android back key are the back key; a minimised or unfocused window
// pauses the app; closing the window quits.

#include <SDL.h>

#include <array>

#include "backend/sdl/SdlRenderer.h"
#include "engine/Engine.h"

namespace backend::sdl {

class SdlEventPump {
 public:
  SdlEventPump(SDL_Window* window, SdlRenderer& renderer) : window_(window), renderer_(renderer) {}

  // Hands every pending event to the engine; true once the window asks to quit.
  bool Pump(engine::Engine& engine);

 private:
  void OnWindowEvent(engine::Engine& engine, const SDL_WindowEvent& e);
  void OnMouseButton(engine::Engine& engine, const SDL_MouseButtonEvent& e);
  void OnMouseMotion(engine::Engine& engine, const SDL_MouseMotionEvent& e);
  void OnFinger(engine::Engine& engine, const SDL_TouchFingerEvent& e);
  void OnKey(engine::Engine& engine, const SDL_KeyboardEvent& e);
  void UpdatePause(engine::Engine& engine);
  // Window coordinates are points; the engine works in renderer pixels (they differ on high-DPI screens).
  engine::Vec2 ToPixels(int x, int y) const;
  // The engine finger (1..9) of an SDL finger; -1 when none is free or known.
  int FingerSlot(SDL_FingerID id, bool allocate);

  static constexpr int kTouchFingers = 9;
  SDL_Window* window_;
  SdlRenderer& renderer_;
  std::array<SDL_FingerID, kTouchFingers> fingerIds_{};
  std::array<bool, kTouchFingers> fingerUsed_{};
  bool mouseDown_ = false;
  bool minimized_ = false;
  bool focused_ = true;
  bool quit_ = false;
};

}  // namespace backend::sdl
