#pragma once
// Copies of textures with a tint in their pixels. SDL's software renderer
// blends a texture with a colour or alpha mod through a generic per-pixel
// path about ten times slower than a plain blend, so a sprite or label that
// keeps coming back with the same tint (a cat's coat, a pop-up's cover, a
// coloured caption) is drawn from a copy made with the tint once. A tint that
// changes every frame (a fade) keeps using the mod: it would make a new copy
// each frame.

#include <SDL.h>

#include <array>
#include <cstdint>

#include "backend/sdl/TextureLru.h"

namespace backend::sdl {

class TintedTextures {
 public:
  // The same tint in this many drawn frames, each at most kSteadyWindow
  // frames after the one before, earns a copy.
  static constexpr int kSteadyFrames = 3;
  static constexpr uint64_t kSteadyWindow = 8;

  TintedTextures(SDL_Renderer* renderer, size_t budgetBytes, size_t maxTextures);

  // The copy of `source` (identified by `sourceId`, w × h pixels) tinted with
  // `rgba`, or null while the tint has not held still long enough (or the copy
  // cannot be made). Copies are made only while drawing to the window.
  SDL_Texture* Get(SDL_Texture* source, uint64_t sourceId, int w, int h, std::array<Uint8, 4> rgba, uint64_t frame);
  void Clear() { lru_.Clear(); }

  size_t bytes() const { return lru_.bytes(); }
  size_t count() const { return lru_.count(); }

 private:
  struct Key {
    uint64_t source = 0;
    uint32_t rgba = 0;
    bool operator==(const Key&) const = default;
    void Assign(const Key& k) { *this = k; }
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(const Key& k) const { return std::hash<uint64_t>{}(k.source * 0x9E3779B97F4A7C15ull ^ k.rgba); }
  };
  struct Eq {
    using is_transparent = void;
    bool operator()(const Key& a, const Key& b) const { return a == b; }
  };
  // How long a tint has been asked for, in a small table by the key's hash
  // (two keys sharing a slot only delay each other's copy).
  struct Streak {
    Key key;
    uint64_t lastFrame = 0;
    int frames = 0;
  };
  static constexpr size_t kStreakSlots = 2048;

  bool Steady(const Key& key, uint64_t frame);
  SDL_Texture* Make(SDL_Texture* source, int w, int h, std::array<Uint8, 4> rgba);

  SDL_Renderer* renderer_;
  TextureLru<Key, Hash, Eq> lru_;
  std::array<Streak, kStreakSlots> streaks_{};
  bool targets_ = true;  // the renderer can draw into textures
};

}  // namespace backend::sdl
