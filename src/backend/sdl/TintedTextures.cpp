#include "backend/sdl/TintedTextures.h"

#include "engine/Log.h"

namespace backend::sdl {

TintedTextures::TintedTextures(SDL_Renderer* renderer, size_t budgetBytes, size_t maxTextures)
    : renderer_(renderer), lru_(budgetBytes, maxTextures) {
  SDL_RendererInfo info{};
  targets_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

SDL_Texture* TintedTextures::Get(SDL_Texture* source, uint64_t sourceId, int w, int h, std::array<Uint8, 4> rgba,
                                 uint64_t frame) {
  const Key key{sourceId, static_cast<uint32_t>(rgba[0]) << 24 | static_cast<uint32_t>(rgba[1]) << 16 |
                              static_cast<uint32_t>(rgba[2]) << 8 | rgba[3]};
  if (auto* e = lru_.Find(key)) return e->texture;
  if (!targets_ || !Steady(key, frame) || SDL_GetRenderTarget(renderer_) != nullptr) return nullptr;
  SDL_Texture* copy = Make(source, w, h, rgba);
  if (copy) lru_.Insert(key, copy, w, h);
  return copy;
}

bool TintedTextures::Steady(const Key& key, uint64_t frame) {
  Streak& s = streaks_[Hash{}(key) % kStreakSlots];
  if (!(s.key == key)) s = {key, 0, 0};
  if (s.lastFrame == frame) return s.frames >= kSteadyFrames;
  // A walking cat shows each pose of its cycle every few frames.
  s.frames = frame - s.lastFrame <= kSteadyWindow ? s.frames + 1 : 1;
  s.lastFrame = frame;
  return s.frames >= kSteadyFrames;
}

// The source copied with its mods and no blending: the copy holds exactly the
// modulated colour and alpha that a tinted blend would have computed.
SDL_Texture* TintedTextures::Make(SDL_Texture* source, int w, int h, std::array<Uint8, 4> rgba) {
  SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) {
    engine::Log::Warningf("No tinted copy ({}x{}): {}", w, h, SDL_GetError());
    return nullptr;
  }
  SDL_BlendMode sourceBlend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(source, &sourceBlend);
  bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
  if (ok) {
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, rgba[0], rgba[1], rgba[2]);
    SDL_SetTextureAlphaMod(source, rgba[3]);
    ok = SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
    SDL_SetTextureBlendMode(source, sourceBlend);
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  if (!ok) {
    engine::Log::Warningf("No tinted copy ({}x{}): {}", w, h, SDL_GetError());
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
  return copy;
}

}  // namespace backend::sdl
