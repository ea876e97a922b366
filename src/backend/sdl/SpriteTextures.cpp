#include "backend/sdl/SpriteTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace backend::sdl {

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, art::ArtLibrary& art, size_t budgetBytes)
    : renderer_(renderer), art_(art), lru_(budgetBytes) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0) {
    maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
  }
}

int SpriteTextures::Bucket(float size) {
  const int s = std::max(1, static_cast<int>(std::ceil(size)));
  int step = 4;
  while (step * 16 <= s) step *= 2;  // step is the largest power of two <= s / 8
  return (s + step - 1) / step * step;
}

SpriteTextures::Found SpriteTextures::Get(std::string_view name, float w, float h) {
  const int bw = std::min(Bucket(w), maxTexture_);
  const int bh = std::min(Bucket(h), maxTexture_);
  if (auto* e = lru_.Find(View{name, bw, bh})) return {e->texture, e->width, e->height};

  ++misses_;
  if (!art_.Rasterize(name, bw, bh, pixels_)) return {};
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bw, bh);
  if (!texture) {
    engine::Log::Errorf("Texture for sprite {} ({}x{}) not created: {}", name, bw, bh, SDL_GetError());
    return {};
  }
  SDL_UpdateTexture(texture, nullptr, pixels_.data(), bw * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  auto& e = lru_.Insert(Key{std::string(name), bw, bh}, texture, bw, bh);
  return {e.texture, e.width, e.height};
}

}  // namespace backend::sdl
