#pragma once
// Textures of procedural sprites, drawn by the art library at about the size
// they are shown at. Sizes are rounded up into buckets (steps of about an
// eighth of the size) so that a sprite that scales in a tween reuses a few
// textures instead of drawing a new one every frame.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "art/ArtLibrary.h"
#include "backend/sdl/TextureLru.h"

namespace backend::sdl {

class SpriteTextures {
 public:
  SpriteTextures(SDL_Renderer* renderer, art::ArtLibrary& art, size_t budgetBytes);

  struct Found {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  // The texture for `name` shown at w × h pixels; empty when it cannot be made.
  Found Get(std::string_view name, float w, float h);
  void Clear() { lru_.Clear(); }

  // The texture size used for a shown size: rounded up to a step of about an
  // eighth of it (a power of two, at least 4 pixels).
  static int Bucket(float size);

  size_t bytes() const { return lru_.bytes(); }
  size_t count() const { return lru_.count(); }
  int misses() const { return misses_; }

 private:
  struct Key {
    std::string name;
    int w, h;
  };
  struct View {
    std::string_view name;
    int w, h;
    View(std::string_view n, int w_, int h_) : name(n), w(w_), h(h_) {}
    View(const Key& k) : name(k.name), w(k.w), h(k.h) {}  // NOLINT: lookups take either
    bool operator==(const View&) const = default;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(const View& v) const {
      return std::hash<std::string_view>{}(v.name) ^ (static_cast<size_t>(v.w) * 73856093u) ^
             (static_cast<size_t>(v.h) * 19349663u);
    }
  };
  struct Eq {
    using is_transparent = void;
    bool operator()(const View& a, const View& b) const { return a == b; }
  };

  SDL_Renderer* renderer_;
  art::ArtLibrary& art_;
  TextureLru<Key, Hash, Eq> lru_;
  std::vector<uint32_t> pixels_;  // reused by every rasterisation
  int maxTexture_ = 4096;
  int misses_ = 0;
};

}  // namespace backend::sdl
