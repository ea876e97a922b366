#pragma once
// Textures of procedural sprites. A sprite at rest gets a texture of exactly
// the pixels it covers (mirrored when it is shown flipped), so drawing it is a
// plain copy. A sprite that keeps changing size (a tween scaling it) is drawn
// from textures whose sizes are rounded up into buckets (steps of about an
// eighth of the size), so that it reuses a few instead of drawing a new one
// every frame; once it rests, it gets its exact texture again.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "art/ArtLibrary.h"
#include "backend/sdl/TextureLru.h"

namespace backend::sdl {

class SpriteTextures {
 public:
  SpriteTextures(SDL_Renderer* renderer, art::ArtLibrary& art, size_t budgetBytes, size_t maxTextures);
  // Sprite textures have even ids, labels odd ones.
  static constexpr uint64_t kFirstId = 2, kIdStride = 2;

  struct Found {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool exact = false;     // made at the asked size: copy it unscaled
    bool mirrored = false;  // the flip is in the pixels
    bool opaque = false;    // every pixel opaque
    uint64_t id = 0;        // this texture's own, never reused
  };
  // The texture for `name` shown at w × h pixels in frame `frame`; empty when
  // it cannot be made.
  Found Get(std::string_view name, int w, int h, bool flipX, uint64_t frame);
  // A bucketed texture for about w × h pixels, whatever the sprite does.
  Found GetBucketed(std::string_view name, float w, float h);
  void Clear() { lru_.Clear(); }

  // The texture size used for a shown size: rounded up to a step of about an
  // eighth of it (a power of two, at least 4 pixels).
  static int Bucket(float size);

  size_t bytes() const { return lru_.bytes(); }
  size_t count() const { return lru_.count(); }
  int misses() const { return misses_; }

 private:
  enum Shape : uint8_t { Exact, ExactMirrored, Bucketed };
  struct View;
  struct Key {
    std::string name;
    int w = 0, h = 0;
    Shape shape = Exact;
    void Assign(const View& v);
  };
  struct View {
    std::string_view name;
    int w, h;
    Shape shape;
    View(std::string_view n, int w_, int h_, Shape s) : name(n), w(w_), h(h_), shape(s) {}
    View(const Key& k) : name(k.name), w(k.w), h(k.h), shape(k.shape) {}  // NOLINT: lookups take either
    bool operator==(const View&) const = default;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(const View& v) const {
      return std::hash<std::string_view>{}(v.name) ^ (static_cast<size_t>(v.w) * 73856093u) ^
             (static_cast<size_t>(v.h) * 19349663u) ^ (static_cast<size_t>(v.shape) * 83492791u);
    }
  };
  struct Eq {
    using is_transparent = void;
    bool operator()(const View& a, const View& b) const { return a == b; }
  };
  using Lru = TextureLru<Key, Hash, Eq>;
  // When a name last missed its exact texture, and at which size; kept in
  // small tables by hash (two names sharing a slot only blur the guess). One
  // table by name, and one by name and size, so that a sprite drawn at several
  // steady sizes in one frame (the fog over each region) settles at every one.
  struct LastMiss {
    size_t name = 0;
    uint64_t frame = 0;
    int w = 0, h = 0;
  };
  static constexpr size_t kMissSlots = 1024;

  bool Resizing(std::string_view name, int w, int h, uint64_t frame);
  void Cap(int& w, int& h) const;
  Found Make(std::string_view name, int w, int h, Shape shape);
  static Found FoundOf(const Lru::Entry& e);

  SDL_Renderer* renderer_;
  art::ArtLibrary& art_;
  Lru lru_;
  size_t budgetBytes_;
  std::array<LastMiss, kMissSlots> lastMiss_{};
  std::array<LastMiss, kMissSlots> lastSizeMiss_{};
  std::vector<uint32_t> pixels_;  // reused by every rasterisation
  int maxTexture_ = 4096;
  int misses_ = 0;
};

}  // namespace backend::sdl
