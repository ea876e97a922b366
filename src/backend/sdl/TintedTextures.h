#pragma once
// Copies of textures with a tint, and a turn, in their pixels. SDL's software
// renderer blends a texture with a colour or alpha mod through a generic
// per-pixel path about ten times slower than a plain blend, and turns a copy
// by making a turned surface of it (and the surfaces it scales and masks
// through) at every copy. So a sprite or label that keeps coming back with the
// same tint (a cat's coat, a pop-up's cover, a coloured caption), or at the
// same angle (a rocking cat's parts come back to the same few steps of
// kTurnStep degrees), is drawn from a copy made once. A tint that changes
// every frame (a fade) keeps using the mod: it would make a new copy each frame.

#include <SDL.h>

#include <array>
#include <cstdint>

#include "backend/sdl/TextureLru.h"

namespace backend::sdl {

class TintedTextures {
 public:
  // The same copy asked for in this many drawn frames, each at most
  // `steadyWindow` frames after the one before, earns it.
  static constexpr int kSteadyFrames = 3;
  static constexpr uint64_t kSteadyWindow = 8;
  // Turned copies are made at angles rounded to this step.
  static constexpr double kTurnStep = 1.0;

  TintedTextures(SDL_Renderer* renderer, size_t budgetBytes, size_t maxTextures, int steadyFrames = kSteadyFrames,
                 uint64_t steadyWindow = kSteadyWindow);

  // The step nearest an angle in degrees clockwise, 0 to 360 / kTurnStep − 1;
  // a copy of step n is turned by n × kTurnStep degrees about its centre.
  static int TurnStep(double clockwiseDegrees);

  struct Found {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // a turned copy is larger: the turned picture's bounds
  };
  // The copy of `source` (identified by `sourceId`, w × h pixels) tinted with
  // `rgba` and turned by `turnStep`, or empty while it has not been asked for long
  // enough (or cannot be made). Copies are made only while drawing to the window.
  Found Get(SDL_Texture* source, uint64_t sourceId, int w, int h, std::array<Uint8, 4> rgba, uint64_t frame,
            int turnStep = 0);
  void Clear() { lru_.Clear(); }

  size_t bytes() const { return lru_.bytes(); }
  size_t peakBytes() const { return lru_.peakBytes(); }
  size_t peakFrameBytes() const { return lru_.peakFrameBytes(); }
  void NewFrame() { lru_.NewFrame(); }
  size_t count() const { return lru_.count(); }
  int made() const { return made_; }  // copies made so far

 private:
  struct Key {
    uint64_t source = 0;
    uint32_t rgba = 0;
    int turn = 0;
    bool operator==(const Key&) const = default;
    void Assign(const Key& k) { *this = k; }
  };
  struct Hash {
    using is_transparent = void;
    // Every part of the key reaches the low bits, which pick a streak's slot.
    size_t operator()(const Key& k) const {
      uint64_t h = k.source * 0x9E3779B97F4A7C15ull ^ k.rgba * 0xC2B2AE3D27D4EB4Full ^
                   static_cast<uint64_t>(static_cast<uint32_t>(k.turn)) * 0x165667B19E3779F9ull;
      h ^= h >> 29;
      return static_cast<size_t>(h * 0xBF58476D1CE4E5B9ull ^ (h >> 32));
    }
  };
  struct Eq {
    using is_transparent = void;
    bool operator()(const Key& a, const Key& b) const { return a == b; }
  };
  // How long a copy has been asked for, in a small table by the key's hash
  // (two keys sharing a slot only delay each other's copy).
  struct Streak {
    Key key;
    uint64_t lastFrame = 0;
    int frames = 0;
  };
  static constexpr size_t kStreakSlots = 2048;

  bool Steady(const Key& key, uint64_t frame);
  SDL_Texture* Make(SDL_Texture* source, int w, int h, std::array<Uint8, 4> rgba, int turnStep, int copyW, int copyH);

  SDL_Renderer* renderer_;
  TextureLru<Key, Hash, Eq> lru_;
  int steadyFrames_;
  uint64_t steadyWindow_;
  std::array<Streak, kStreakSlots> streaks_{};
  bool targets_ = true;  // the renderer can draw into textures
  int made_ = 0;
};

}  // namespace backend::sdl
