#pragma once
// A window of the offscreen SDL driver with the software renderer, kept in
// plain memory (no GL driver is loaded), for tests that draw in their own
// process.

#include <SDL.h>

#include <cstdlib>

namespace e2e {

struct OffscreenWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;

  // False when SDL, the window or its renderer did not start (SDL_GetError says why).
  bool Open(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    started_ = true;
    window = SDL_CreateWindow("test", 0, 0, width, height, 0);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer != nullptr;
  }
  // Everything drawn with the renderer must be gone first.
  void Close() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
    if (started_) SDL_Quit();
    started_ = false;
  }
  ~OffscreenWindow() { Close(); }

 private:
  bool started_ = false;
};

}  // namespace e2e
