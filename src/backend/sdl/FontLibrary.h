#pragma once
// The two fonts of the game, found with fontconfig (NanumGothic for text,
// NanumSquareRound for titles) or given by the settings "fonts.text" and
// "fonts.title". Opens them per pixel size, renders white text for the label
// cache and measures text; works without a window. When no font can be found
// it measures with the engine's estimate and draws no text. The font files
// are mapped into memory once: opening another size and loading glyphs read
// no file.

#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Backend.h"
#include "engine/Widget.h"

namespace backend::sdl {

class FontLibrary final : public engine::TextMeasurer {
 public:
  FontLibrary();
  ~FontLibrary() override;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Finds the font files: a non-empty override path wins over fontconfig.
  // A missing title font falls back to the text font and the other way round.
  void Locate(const std::string& textOverride, const std::string& titleOverride);
  bool available() const { return !paths_[0].empty(); }
  const std::string& path(engine::FontKind kind) const { return paths_[Index(kind)]; }

  // White text with straight alpha; `wrapPx` 0 wraps only at line breaks;
  // `outlinePx` > 0 renders the outline only (drawn behind the text). The
  // caller frees the surface. Null when there is no font or no text.
  SDL_Surface* RenderWhite(engine::FontKind kind, int px, std::string_view text, int wrapPx, engine::TextAlign align,
                           int outlinePx);

  // The distance from one line's top to the next in text rendered at `px`
  // pixels with line breaks (0 without a font).
  int LineSkip(engine::FontKind kind, int px);

  // Measured at round(size) pixels and scaled back to the units of `size`.
  engine::Vec2 Measure(engine::FontKind font, float size, std::string_view text, float wrapWidth) override;

 private:
  struct Opened {
    int kind;
    int px;
    int outlinePx;
    TTF_Font* font;
    uint64_t lastUse;
  };
  // Each open size holds a FreeType face and SDL_ttf's glyph cache (some
  // hundred kilobytes for the Hangul font); labels that scale in a tween ask
  // for many sizes once. Past this many, the least recently used closes.
  static constexpr size_t kMaxOpened = 16;
  // A font file mapped read-only; empty when it could not be (then it is read as a file).
  struct Mapped {
    void* data = nullptr;
    size_t size = 0;
  };
  static int Index(engine::FontKind kind) { return kind == engine::FontKind::Title ? 1 : 0; }
  void MapFiles();
  void UnmapFiles();
  TTF_Font* Open(int k, int px);
  TTF_Font* Get(engine::FontKind kind, int px, int outlinePx);
  // The text as a C string for SDL_ttf, in a buffer kept between calls.
  const char* CString(std::string_view text);

  bool ttfReady_ = false;
  std::string paths_[2];
  Mapped mapped_[2];
  std::vector<Opened> opened_;
  uint64_t uses_ = 0;
  std::string scratch_;
  engine::ApproximateTextMeasurer approximate_;
  bool reportedMissing_ = false;
};

// The font file fontconfig picks for a family (and weight), or "" when the
// best match is of another family (so a missing font is not silently swapped).
std::string FindFontFile(const std::string& family, bool bold);

}  // namespace backend::sdl
