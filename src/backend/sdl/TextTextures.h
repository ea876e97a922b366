#pragma once
// Rendered labels. SDL_ttf shapes and rasterises on every call and its glyph
// cache thrashes on Hangul, so each label is rendered once, in white, and
// kept as a texture keyed by (font, pixel size, text, wrap width, alignment,
// outline); colours are applied with the texture's colour mod, or come from a
// tinted copy (TintedTextures) once they hold still.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/TextureLru.h"

namespace backend::sdl {

class TextTextures {
 public:
  TextTextures(SDL_Renderer* renderer, FontLibrary& fonts, size_t budgetBytes, size_t maxTextures);

  struct Found {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t id = 0;  // this texture's own, never reused (odd: sprites have even ones)
  };
  Found Get(engine::FontKind font, int px, std::string_view text, int wrapPx, engine::TextAlign align, int outlinePx);
  // True when `text` was asked at another pixel size within the last few
  // frames (a label in a scale tween); the same answer all through a frame.
  bool Resizing(engine::FontKind font, std::string_view text, int px, uint64_t frame);
  void Clear() { lru_.Clear(); }

  size_t bytes() const { return lru_.bytes(); }
  size_t peakBytes() const { return lru_.peakBytes(); }
  size_t peakFrameBytes() const { return lru_.peakFrameBytes(); }
  void NewFrame() { lru_.NewFrame(); }
  size_t count() const { return lru_.count(); }
  int misses() const { return misses_; }

 private:
  struct View;
  struct Key {
    // Room for most labels, made with the cache: a new label then costs its
    // key no allocation (the cache recycles its keys, each keeps its room).
    static constexpr size_t kTextRoom = 64;
    Key() { text.reserve(kTextRoom); }
    engine::FontKind font = engine::FontKind::Text;
    int px = 0, wrap = 0, outline = 0;
    engine::TextAlign align = engine::TextAlign::Center;
    std::string text;
    void Assign(const View& v);
  };
  struct View {
    engine::FontKind font;
    int px, wrap, outline;
    engine::TextAlign align;
    std::string_view text;
    View(engine::FontKind f, int p, int w, int o, engine::TextAlign a, std::string_view t)
        : font(f), px(p), wrap(w), outline(o), align(a), text(t) {}
    View(const Key& k)  // NOLINT: lookups take either
        : font(k.font), px(k.px), wrap(k.wrap), outline(k.outline), align(k.align), text(k.text) {}
    bool operator==(const View&) const = default;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(const View& v) const {
      size_t h = std::hash<std::string_view>{}(v.text);
      for (int part : {static_cast<int>(v.font), v.px, v.wrap, v.outline, static_cast<int>(v.align)})
        h = h * 31 + static_cast<size_t>(part);
      return h;
    }
  };
  struct Eq {
    using is_transparent = void;
    bool operator()(const View& a, const View& b) const { return a == b; }
  };

  // The last size each text was asked at, in a small table by hash (two texts
  // sharing a slot only make each other look resized now and then).
  struct LastAsk {
    size_t text = 0;
    uint64_t frame = 0;
    int px = 0;
    bool resizing = false;
  };
  static constexpr size_t kAskSlots = 512;
  static constexpr uint64_t kResizingFrames = 8;

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  std::array<LastAsk, kAskSlots> asks_{};
  TextureLru<Key, Hash, Eq> lru_;
  int misses_ = 0;
};

}  // namespace backend::sdl
