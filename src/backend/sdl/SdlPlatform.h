#pragma once
// The SDL platform as the app sees it: the window, its renderer, fonts, audio
// and event pump, handed to the engine as its backends. This header includes
// no SDL, so the app stays free of it.

#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace backend::sdl {

struct FrameCost;

struct PlatformOptions {
  int width = 540;
  int height = 960;
  // No window and no sound; fonts still measure text.
  bool headless = false;
  // Font files that win over the fontconfig lookup; empty = look up.
  std::string textFont;
  std::string titleFont;
};

class SdlPlatform {
 public:
  SdlPlatform();
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Opens what the options ask for and hands it to the engine (renderer, text
  // measurer, audio, screen size). False (logged) when the window cannot open.
  bool Start(engine::Engine& engine, const PlatformOptions& options);
  // Delivers pending window and input events; true once the window asks to quit.
  bool PumpEvents(engine::Engine& engine);
  // Presenting waits for the display, so the loop need not pace itself.
  bool vsync() const;
  // Keeps the cost of each drawn frame (off by default); null without a window.
  void MeasureFrames(bool on);
  const FrameCost* lastFrameCost() const;
  // Takes the backends away from the engine again; call before either goes.
  void Stop(engine::Engine& engine);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace backend::sdl
