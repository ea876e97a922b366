/*
 * Turns family names or override paths into font files, keeps those files mapped and serves
 * SDL_ttf fonts from a small cache keyed by kind, pixel size and outline. Locate has to run first:
 * until it has filled the paths, no text is drawn and Measure gives an estimate. RenderWhite,
 * LineSkip and Measure get their font through Get, which may close another to make room, so a font
 * pointer must not be kept across calls. The cache, use counter and scratch text are shared
 * without a lock, so calls from several threads must not overlap.
 */
#include "backend/sdl/FontLibrary.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <filesystem>

#include "engine/Log.h"

namespace backend::sdl {

std::string FindFontFile(const std::string& family, bool bold) {
  if (!FcInit()) return {};
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  // Fontconfig expects the configured rules and the defaults to be filled in before a match is
  // asked for.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return {};

  std::string file;
  bool sameFamily = false;
  FcChar8* value = nullptr;
  // A font can carry several family names, for instance in different languages; one that equals
  // the request, ignoring case, is enough.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(value), family.c_str()) == 0) sameFamily = true;
  }
  if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) {
    // `value` points into the match, so the path is copied before the pattern is destroyed.
    file = reinterpret_cast<const char*>(value);
  }
  FcPatternDestroy(match);
  return file;
}

FontLibrary::FontLibrary() {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) engine::Log::Errorf("SDL_ttf did not start: {}", TTF_GetError());
  scratch_.reserve(256);
  opened_.reserve(kMaxOpened);  // at most this many sizes are open: a new one costs no allocation
}

// Also resets process-wide state of Cairo and fontconfig, so no live Cairo objects may remain when
// this runs.
FontLibrary::~FontLibrary() {
  for (Opened& o : opened_) TTF_CloseFont(o.font);
  opened_.clear();
  UnmapFiles();  // after the fonts that read them
  if (ttfReady_) TTF_Quit();
  // Cairo's text drawing (the card ranks) holds fontconfig patterns; they must go first.
  cairo_debug_reset_static_data();
  FcFini();
}

void FontLibrary::Locate(const std::string& textOverride, const std::string& titleOverride) {
  auto pick = [](const std::string& override, const char* family, bool bold) -> std::string {
    if (!override.empty()) {
      std::error_code ec;
      // With the error code, a path that cannot be checked counts as not found instead of
      // throwing.
      if (std::filesystem::is_regular_file(override, ec)) return override;
      engine::Log::Warningf("Font file {} not found; looking for {} instead", override, family);
    }
    return FindFontFile(family, bold);
  };
  // Locate may run again with other files. The cache key holds no path, so fonts left open here
  // would still be returned for the old files.
  for (Opened& o : opened_) TTF_CloseFont(o.font);
  opened_.clear();
  UnmapFiles();
  paths_[0] = pick(textOverride, "NanumGothic", false);
  paths_[1] = pick(titleOverride, "NanumSquareRound", true);
  // After these two lines the paths are both set or both empty, which is why available() can look
  // at the first alone.
  if (paths_[1].empty()) paths_[1] = paths_[0];
  if (paths_[0].empty()) paths_[0] = paths_[1];
  // Without SDL_ttf the files are of no use; empty paths send the callers down the same way as a
  // missing font.
  if (!ttfReady_) paths_[0].clear(), paths_[1].clear();
  MapFiles();
  if (available()) {
    engine::Log::Infof("Fonts: text {}, title {}", paths_[0], paths_[1]);
  } else {
    engine::Log::Warning("Fonts NanumGothic and NanumSquareRound not found (install fonts-nanum); texts are not drawn");
    reportedMissing_ = true;
  }
}

// Expects both mappings to be empty. A file that cannot be mapped leaves its entry empty, and Open
// then goes by the path.
void FontLibrary::MapFiles() {
  for (int k = 0; k < 2; ++k) {
    if (paths_[k].empty()) continue;
    if (k == 1 && paths_[1] == paths_[0]) {
      mapped_[1] = mapped_[0];  // one file serves both; unmapped once
      continue;
    }
    const int fd = open(paths_[k].c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // mmap refuses a length of 0, and SDL_RWFromConstMem takes the size as an int.
    if (fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < INT32_MAX) {
      void* data = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (data != MAP_FAILED) mapped_[k] = {data, static_cast<size_t>(st.st_size)};
    }
    // The mapping stays valid after its descriptor is closed.
    close(fd);
  }
}

void FontLibrary::UnmapFiles() {
  // Compared before the loop, because the first pass clears mapped_[0] and the shared mapping
  // would then be unmapped twice.
  const bool shared = mapped_[1].data == mapped_[0].data;
  for (int k = 0; k < 2; ++k) {
    if (mapped_[k].data && !(k == 1 && shared)) munmap(mapped_[k].data, mapped_[k].size);
    mapped_[k] = {};
  }
}

TTF_Font* FontLibrary::Open(int k, int px) {
  if (!mapped_[k].data) return TTF_OpenFont(paths_[k].c_str(), px);
  SDL_RWops* rw = SDL_RWFromConstMem(mapped_[k].data, static_cast<int>(mapped_[k].size));
  // The 1 makes SDL_ttf close the stream along with the font; the mapped bytes stay ours and must
  // outlive it.
  return rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
}

TTF_Font* FontLibrary::Get(engine::FontKind kind, int px, int outlinePx) {
  const int k = Index(kind);
  ++uses_;
  for (Opened& o : opened_) {
    // The outline belongs to the key because it is a setting of the font itself: plain and
    // outlined text of one size need separate fonts.
    if (o.kind == k && o.px == px && o.outlinePx == outlinePx) {
      o.lastUse = uses_;
      return o.font;
    }
  }
  if (paths_[k].empty()) return nullptr;
  if (opened_.size() >= kMaxOpened) {
    // Nobody holds a font past the call that got it, so the oldest may close.
    auto oldest = std::min_element(opened_.begin(), opened_.end(),
                                   [](const Opened& a, const Opened& b) { return a.lastUse < b.lastUse; });
    // With 16 fonts last used at counts 5 to 20, the one at 5 closes.
    TTF_CloseFont(oldest->font);
    opened_.erase(oldest);
  }
  TTF_Font* font = Open(k, px);
  if (!font) {
    if (!reportedMissing_) engine::Log::Errorf("Font {} did not open: {}", paths_[k], TTF_GetError());
    reportedMissing_ = true;
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (outlinePx > 0) TTF_SetFontOutline(font, outlinePx);
  opened_.push_back({k, px, outlinePx, font, uses_});
  return font;
}

const char* FontLibrary::CString(std::string_view text) {
  // A string_view need not end in a zero byte, so the text is copied. The pointer holds until the
  // next call, which overwrites the buffer.
  scratch_.assign(text.data(), text.size());
  return scratch_.c_str();
}

SDL_Surface* FontLibrary::RenderWhite(engine::FontKind kind, int px, std::string_view text, int wrapPx,
                                      engine::TextAlign align, int outlinePx) {
  if (text.empty()) return nullptr;
  TTF_Font* font = Get(kind, px, outlinePx);
  if (!font) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  // A line break alone also needs the wrapped renderer, as the plain one draws a single line.
  const bool wrapped = wrapPx > 0 || text.find('\n') != std::string_view::npos;
  SDL_Surface* surface = nullptr;
  if (wrapped) {
    // Set on each wrapped call, since the cached font keeps the alignment of whoever used it last.
    TTF_SetFontWrappedAlign(font, align == engine::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == engine::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                      : TTF_WRAPPED_ALIGN_CENTER);
    // A negative width cast to Uint32 would become a huge one; it is raised to 0 first.
    surface = TTF_RenderUTF8_Blended_Wrapped(font, CString(text), white, static_cast<Uint32>(std::max(0, wrapPx)));
  } else {
    surface = TTF_RenderUTF8_Blended(font, CString(text), white);
  }
  if (!surface) engine::Log::Errorf("Text not rendered: {}", TTF_GetError());
  return surface;
}

int FontLibrary::LineSkip(engine::FontKind kind, int px) {
  TTF_Font* font = available() ? Get(kind, px, 0) : nullptr;
  return font ? TTF_FontLineSkip(font) : 0;
}

engine::Vec2 FontLibrary::Measure(engine::FontKind kind, float size, std::string_view text, float wrapWidth) {
  const int px = std::max(1, static_cast<int>(std::lround(size)));
  TTF_Font* font = available() ? Get(kind, px, 0) : nullptr;
  if (!font) return approximate_.Measure(kind, size, text, wrapWidth);
  // Size 20.4 opens 20 px and gives a scale of 1.02: a text 100 px wide measures 102, and a wrap
  // width of 204 becomes 200 px.
  const float scale = size / static_cast<float>(px);
  // Empty text still has the height of one line.
  if (text.empty()) return {0, TTF_FontHeight(font) * scale};

  const bool wrapped = wrapWidth > 0 || text.find('\n') != std::string_view::npos;
  if (!wrapped) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, CString(text), &w, &h) != 0) return approximate_.Measure(kind, size, text, wrapWidth);
    return {w * scale, h * scale};
  }
  // SDL_ttf has no size query for wrapped text: render it once (labels keep the answer).
  const int wrapPx = wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(wrapWidth / scale))) : 0;
  // Asks for the same kind, size and outline as above, so Get finds the font already open.
  SDL_Surface* s = RenderWhite(kind, px, text, wrapPx, engine::TextAlign::Left, 0);
  if (!s) return approximate_.Measure(kind, size, text, wrapWidth);
  const engine::Vec2 measured{s->w * scale, s->h * scale};
  SDL_FreeSurface(s);
  return measured;
}

}  // namespace backend::sdl
