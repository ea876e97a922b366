#pragma once
// Draws the engine's draw list with an SDL_Renderer: sprites from the art
// library, labels from SDL_ttf, both through texture caches; writes a
// screenshot of the drawn frame before presenting it.

#include <SDL.h>

#include <string>

#include "art/ArtLibrary.h"
#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/SpriteTextures.h"
#include "backend/sdl/TextTextures.h"
#include "engine/Backend.h"

namespace backend::sdl {

class SdlRenderer final : public engine::RenderBackend {
 public:
  static constexpr size_t kSpriteBudget = 128u << 20;
  static constexpr size_t kTextBudget = 32u << 20;

  SdlRenderer(SDL_Renderer* renderer, art::ArtLibrary& art, FontLibrary& fonts);

  engine::Vec2 outputSize() const override;
  void Render(const engine::DrawList& list, const std::string& screenshotPath) override;

  // Textures die with a reset render device; the caches forget them all.
  void DropTextures();

  const SpriteTextures& sprites() const { return sprites_; }
  const TextTextures& texts() const { return texts_; }

 private:
  void DrawSprite(const engine::DrawCommand& c);
  void DrawFilledHorizontal(const engine::DrawCommand& c, const SpriteTextures::Found& t, SDL_RendererFlip flip);
  void DrawFilledRadial(const engine::DrawCommand& c, const SpriteTextures::Found& t);
  void DrawText(const engine::DrawCommand& c);
  void WriteScreenshot(const std::string& path);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  SpriteTextures sprites_;
  TextTextures texts_;
};

}  // namespace backend::sdl
