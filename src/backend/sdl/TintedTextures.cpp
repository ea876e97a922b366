#include "backend/sdl/TintedTextures.h"

#include <cmath>

#include "engine/Log.h"

namespace backend::sdl {

namespace {
// A turned picture's bounds, with a pixel to spare on every side, and the
// same margin left and right (and above and below) so that it centres on whole pixels.
void TurnedSize(int w, int h, int step, int& copyW, int& copyH) {
  const double rad = step * TintedTextures::kTurnStep * M_PI / 180;
  const double cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
  const int marginX = static_cast<int>(std::ceil((w * cs + h * sn - w) / 2)) + 1;
  const int marginY = static_cast<int>(std::ceil((w * sn + h * cs - h) / 2)) + 1;
  copyW = w + 2 * std::max(marginX, 1);
  copyH = h + 2 * std::max(marginY, 1);
}
}  // namespace

TintedTextures::TintedTextures(SDL_Renderer* renderer, size_t budgetBytes, size_t maxTextures, int steadyFrames,
                               uint64_t steadyWindow)
    : renderer_(renderer), lru_(budgetBytes, maxTextures), steadyFrames_(steadyFrames), steadyWindow_(steadyWindow) {
  SDL_RendererInfo info{};
  targets_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

int TintedTextures::TurnStep(double clockwiseDegrees) {
  double degrees = std::fmod(clockwiseDegrees, 360.0);
  if (degrees < 0) degrees += 360;
  int step = static_cast<int>(std::lround(degrees / kTurnStep));
  if (step * kTurnStep >= 360) step = 0;
  return step;
}

TintedTextures::Found TintedTextures::Get(SDL_Texture* source, uint64_t sourceId, int w, int h,
                                          std::array<Uint8, 4> rgba, uint64_t frame, int turnStep) {
  const Key key{sourceId,
                static_cast<uint32_t>(rgba[0]) << 24 | static_cast<uint32_t>(rgba[1]) << 16 |
                    static_cast<uint32_t>(rgba[2]) << 8 | rgba[3],
                turnStep};
  if (auto* e = lru_.Find(key)) return {e->texture, e->width, e->height};
  if (!targets_ || !Steady(key, frame) || SDL_GetRenderTarget(renderer_) != nullptr) return {};
  int copyW = w, copyH = h;
  if (turnStep != 0) TurnedSize(w, h, turnStep, copyW, copyH);
  SDL_Texture* copy = Make(source, w, h, rgba, turnStep, copyW, copyH);
  if (!copy) return {};
  lru_.Insert(key, copy, copyW, copyH);
  ++made_;
  return {copy, copyW, copyH};
}

bool TintedTextures::Steady(const Key& key, uint64_t frame) {
  Streak& s = streaks_[Hash{}(key) % kStreakSlots];
  if (!(s.key == key)) s = {key, 0, 0};
  if (s.lastFrame == frame) return s.frames >= steadyFrames_;
  // A walking cat shows each pose of its cycle every few frames.
  s.frames = frame - s.lastFrame <= steadyWindow_ ? s.frames + 1 : 1;
  s.lastFrame = frame;
  return s.frames >= steadyFrames_;
}

// The source copied with its mods and no blending: the copy holds exactly the
// modulated colour and alpha that a tinted blend would have computed; turned,
// it holds what SDL's turned copy would have blended, around it nothing.
SDL_Texture* TintedTextures::Make(SDL_Texture* source, int w, int h, std::array<Uint8, 4> rgba, int turnStep,
                                  int copyW, int copyH) {
  SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, copyW, copyH);
  if (!copy) {
    engine::Log::Warningf("No tinted copy ({}x{}): {}", copyW, copyH, SDL_GetError());
    return nullptr;
  }
  SDL_BlendMode sourceBlend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(source, &sourceBlend);
  bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
  if (ok) {
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, rgba[0], rgba[1], rgba[2]);
    SDL_SetTextureAlphaMod(source, rgba[3]);
    if (turnStep == 0) {
      ok = SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
    } else {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderClear(renderer_);
      const SDL_Rect dst{(copyW - w) / 2, (copyH - h) / 2, w, h};
      ok = SDL_RenderCopyEx(renderer_, source, nullptr, &dst, turnStep * kTurnStep, nullptr, SDL_FLIP_NONE) == 0;
    }
    SDL_SetTextureBlendMode(source, sourceBlend);
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  if (!ok) {
    engine::Log::Warningf("No tinted copy ({}x{}): {}", copyW, copyH, SDL_GetError());
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
  return copy;
}

}  // namespace backend::sdl
