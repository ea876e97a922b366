#include "backend/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Log.h"

namespace backend::sdl {
namespace {

Uint8 ToByte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

void ApplyTint(SDL_Texture* texture, engine::Color c) {
  SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
  SDL_SetTextureAlphaMod(texture, ToByte(c.a));
}

// The command's rotation is counter-clockwise on screen; SDL turns clockwise.
double SdlAngle(const engine::DrawCommand& c) {
  return -static_cast<double>(c.rotation);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, art::ArtLibrary& art, FontLibrary& fonts)
    : renderer_(renderer),
      fonts_(fonts),
      sprites_(renderer, art, kSpriteBudget),
      texts_(renderer, fonts, kTextBudget) {}

engine::Vec2 SdlRenderer::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::DropTextures() {
  sprites_.Clear();
  texts_.Clear();
}

void SdlRenderer::Render(const engine::DrawList& list, const std::string& screenshotPath) {
  const engine::Color& bg = list.clearColor;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
  SDL_RenderClear(renderer_);
  for (const engine::DrawCommand& c : list.commands) {
    if (!c.name || c.name->empty() || c.color.a <= 0) continue;
    if (c.kind == engine::DrawCommand::TextKind)
      DrawText(c);
    else
      DrawSprite(c);
  }
  // Read back after drawing and before presenting: the back buffer is undefined afterwards.
  if (!screenshotPath.empty()) WriteScreenshot(screenshotPath);
  SDL_RenderPresent(renderer_);
}

// --- sprites ---------------------------------------------------------------------

void SdlRenderer::DrawSprite(const engine::DrawCommand& c) {
  const float w = std::fabs(c.size.x), h = std::fabs(c.size.y);
  if (w < 0.5f || h < 0.5f) return;
  const SpriteTextures::Found t = sprites_.Get(*c.name, w, h);
  if (!t.texture) return;
  const SDL_RendererFlip flip = c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  switch (c.fill) {
    case engine::SpriteFill::FilledHorizontal:
      DrawFilledHorizontal(c, t, flip);
      return;
    case engine::SpriteFill::FilledRadial:
      DrawFilledRadial(c, t);
      return;
    case engine::SpriteFill::Simple:
    case engine::SpriteFill::Sliced:  // the art draws frames at the shown size, corners stay true
      break;
  }
  ApplyTint(t.texture, c.color);
  const SDL_FRect dst{c.center.x - w / 2, c.center.y - h / 2, w, h};
  SDL_RenderCopyExF(renderer_, t.texture, nullptr, &dst, SdlAngle(c), nullptr, flip);
}

// The left part of the picture by fillAmount; a flipped sprite fills from the right.
void SdlRenderer::DrawFilledHorizontal(const engine::DrawCommand& c, const SpriteTextures::Found& t,
                                       SDL_RendererFlip flip) {
  const float amount = std::clamp(c.fillAmount, 0.0f, 1.0f);
  const int srcW = static_cast<int>(std::lround(t.width * amount));
  if (srcW <= 0) return;
  const float w = std::fabs(c.size.x), h = std::fabs(c.size.y);
  const float shownW = w * static_cast<float>(srcW) / static_cast<float>(t.width);
  const float left = c.center.x - w / 2, top = c.center.y - h / 2;
  const SDL_Rect src{0, 0, srcW, t.height};
  const SDL_FRect dst{c.flipX ? left + w - shownW : left, top, shownW, h};
  const SDL_FPoint pivot{c.center.x - dst.x, c.center.y - dst.y};  // turn about the whole sprite's centre
  ApplyTint(t.texture, c.color);
  SDL_RenderCopyExF(renderer_, t.texture, &src, &dst, SdlAngle(c), &pivot, flip);
}

// A pie sweeping clockwise from twelve o'clock: a fan of triangles from the
// centre through the rectangle's corners, so the edge stays straight.
void SdlRenderer::DrawFilledRadial(const engine::DrawCommand& c, const SpriteTextures::Found& t) {
  const float amount = std::clamp(c.fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  const float hw = std::fabs(c.size.x) / 2, hh = std::fabs(c.size.y) / 2;
  const float end = amount * 2 * static_cast<float>(M_PI);
  const float corner = std::atan2(hw, hh);
  const std::array<float, 4> corners{corner, static_cast<float>(M_PI) - corner, static_cast<float>(M_PI) + corner,
                                     2 * static_cast<float>(M_PI) - corner};
  std::array<float, 6> angles{};
  int n = 0;
  angles[n++] = 0;
  for (float a : corners)
    if (a < end) angles[n++] = a;
  angles[n++] = end;

  const float rad = c.rotation * engine::kDegToRad;
  const float cs = std::cos(rad), sn = std::sin(rad);
  const SDL_Color col{ToByte(c.color.r), ToByte(c.color.g), ToByte(c.color.b), ToByte(c.color.a)};
  auto vertex = [&](float x, float y) {
    // Counter-clockwise on a y-down screen.
    const float rx = x * cs + y * sn, ry = -x * sn + y * cs;
    // SDL refuses texture coordinates a rounding error outside 0..1.
    float u = std::clamp((x + hw) / (2 * hw), 0.0f, 1.0f);
    if (c.flipX) u = 1 - u;
    return SDL_Vertex{{c.center.x + rx, c.center.y + ry}, col, {u, std::clamp((y + hh) / (2 * hh), 0.0f, 1.0f)}};
  };
  std::array<SDL_Vertex, 7> vertices{};
  vertices[0] = vertex(0, 0);
  for (int i = 0; i < n; ++i) {
    const float dx = std::sin(angles[i]), dy = -std::cos(angles[i]);
    const float k = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                             std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    vertices[i + 1] = vertex(dx * k, dy * k);
  }
  std::array<int, 15> indices{};
  int count = 0;
  for (int i = 1; i < n; ++i) {
    indices[count++] = 0;
    indices[count++] = i;
    indices[count++] = i + 1;
  }
  if (SDL_RenderGeometry(renderer_, t.texture, vertices.data(), n + 1, indices.data(), count) != 0)
    engine::Log::Errorf("Radial fill of {} not drawn: {}", *c.name, SDL_GetError());
}

// --- text ------------------------------------------------------------------------

void SdlRenderer::DrawText(const engine::DrawCommand& c) {
  if (!fonts_.available() || c.fontSize < 1) return;
  const int px = std::max(1, static_cast<int>(std::lround(c.fontSize)));
  const float scale = c.fontSize / static_cast<float>(px);
  const int wrapPx = c.wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(c.wrapWidth / scale))) : 0;
  const TextTextures::Found text = texts_.Get(c.font, px, *c.name, wrapPx, c.align, 0);
  if (!text.texture) return;

  // The label's rectangle is its measured size; the text sits in it by its alignment.
  const float w = text.width * scale, h = text.height * scale;
  const float boxW = std::fabs(c.size.x);
  float x = c.center.x - w / 2;
  if (c.align == engine::TextAlign::Left) x = c.center.x - boxW / 2;
  if (c.align == engine::TextAlign::Right) x = c.center.x + boxW / 2 - w;
  const float y = c.center.y - h / 2;
  const double angle = SdlAngle(c);

  if (c.outline.a > 0) {
    const int outlinePx = std::max(1, static_cast<int>(std::lround(px / 14.0)));
    const TextTextures::Found o = texts_.Get(c.font, px, *c.name, wrapPx, c.align, outlinePx);
    if (o.texture) {
      // The outlined glyphs are larger by the outline on every side.
      const float ow = o.width * scale, oh = o.height * scale;
      const SDL_FRect dst{x - outlinePx * scale, y - outlinePx * scale, ow, oh};
      const SDL_FPoint pivot{c.center.x - dst.x, c.center.y - dst.y};
      ApplyTint(o.texture, c.outline);
      SDL_RenderCopyExF(renderer_, o.texture, nullptr, &dst, angle, &pivot, SDL_FLIP_NONE);
    }
  }
  const SDL_FRect dst{x, y, w, h};
  const SDL_FPoint pivot{c.center.x - dst.x, c.center.y - dst.y};
  ApplyTint(text.texture, c.color);
  SDL_RenderCopyExF(renderer_, text.texture, nullptr, &dst, angle, &pivot, SDL_FLIP_NONE);
}

// --- screenshots -------------------------------------------------------------------

void SdlRenderer::WriteScreenshot(const std::string& path) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!shot) {
    engine::Log::Errorf("Screenshot {} failed: {}", path, SDL_GetError());
    return;
  }
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0 ||
      IMG_SavePNG(shot, path.c_str()) != 0) {
    engine::Log::Errorf("Screenshot {} failed: {}", path, SDL_GetError());
  } else {
    engine::Log::Infof("Screenshot {} ({}x{})", path, w, h);
  }
  SDL_FreeSurface(shot);
}

}  // namespace backend::sdl
