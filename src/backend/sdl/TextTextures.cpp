/*
 * Turns label text into textures and keeps them in an LRU cache keyed by font, size, wrap,
 * outline, alignment and text. Get renders and uploads only on a cache miss. Resizing works apart
 * from that cache, judging from a hashed table of recent asks whether a label's size is changing.
 */
#include "backend/sdl/TextTextures.h"

#include "engine/Log.h"

namespace backend::sdl {

void TextTextures::Key::Assign(const View& v) {
  font = v.font;
  px = v.px;
  wrap = v.wrap;
  outline = v.outline;
  align = v.align;
  text.assign(v.text);
}

// Ids start at 1 and step by 2, so they stay odd and never meet a sprite texture's even id.
TextTextures::TextTextures(SDL_Renderer* renderer, FontLibrary& fonts, size_t budgetBytes, size_t maxTextures)
    : renderer_(renderer), fonts_(fonts), lru_(budgetBytes, maxTextures, 1, 2) {}

TextTextures::Found TextTextures::Get(engine::FontKind font, int px, std::string_view text, int wrapPx,
                                      engine::TextAlign align, int outlinePx) {
  // Alignment only moves lines within a wrapped block.
  if (wrapPx == 0 && text.find('\n') == std::string_view::npos) align = engine::TextAlign::Center;
  if (auto* e = lru_.Find(View{font, px, wrapPx, outlinePx, align, text})) return {e->texture, e->width, e->height, e->id};

  ++misses_;
  SDL_Surface* surface = fonts_.RenderWhite(font, px, text, wrapPx, align, outlinePx);
  // A failure caches nothing, so the next Get for this label tries again and counts another miss.
  if (!surface) return {};
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  // Read before the surface is freed, since Insert needs the size afterwards.
  const int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) {
    engine::Log::Errorf("Texture for a label not created: {}", SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  auto& e = lru_.Insert(View{font, px, wrapPx, outlinePx, align, text}, texture, w, h);
  return {e.texture, e.width, e.height, e.id};
}

bool TextTextures::Resizing(engine::FontKind font, std::string_view text, int px, uint64_t frame) {
  const size_t hash = std::hash<std::string_view>{}(text) * 31 + static_cast<size_t>(font);
  LastAsk& last = asks_[hash % kAskSlots];
  if (last.text != hash) last = {hash, 0, px, false};
  // Later asks in one frame repeat the first answer, even at another px, and leave the record
  // alone.
  if (last.frame == frame) return last.resizing;
  // Frame 0 marks a fresh slot, so a first ask is never resizing; repeating the last px ends it at
  // once.
  last.resizing = last.frame != 0 && frame - last.frame <= kResizingFrames && last.px != px;
  last.frame = frame;
  last.px = px;
  return last.resizing;
}

}  // namespace backend::sdl
