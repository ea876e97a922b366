#include "backend/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/Log.h"

namespace backend::sdl {
namespace {

Uint8 ToByte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

std::array<Uint8, 4> Bytes(engine::Color c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// The command's rotation is counter-clockwise on screen; SDL turns clockwise.
double SdlAngle(const engine::DrawCommand& c) {
  return -static_cast<double>(c.rotation);
}

// The pixels a w × h sprite centred on `center` covers, cut to whole pixels
// the way SDL cuts a float rectangle; its size does not depend on where it
// stands, so a sprite that moves keeps its texture.
SDL_Rect PixelRect(engine::Vec2 center, float w, float h) {
  const int iw = std::max(1, static_cast<int>(w));
  const int ih = std::max(1, static_cast<int>(h));
  return {static_cast<int>(std::floor(center.x - w * 0.5f)), static_cast<int>(std::floor(center.y - h * 0.5f)), iw, ih};
}

// Blends one colour over n pixels of 0xAARRGGBB, two channels at a time in
// the 16-bit lanes of a word: each channel becomes (add + channel × keep) / 255,
// rounded ((x + 1 + (x >> 8)) >> 8 is x / 255 for x up to 255 × 255).
void BlendRow(uint32_t* p, int n, uint32_t addRB, uint32_t addAG, uint32_t keep) {
  constexpr uint32_t kLanes = 0x00FF00FF, kOnes = 0x00010001;
  for (int i = 0; i < n; ++i) {
    uint32_t rb = (p[i] & kLanes) * keep + addRB;
    uint32_t ag = ((p[i] >> 8) & kLanes) * keep + addAG;
    rb = ((rb + kOnes + ((rb >> 8) & kLanes)) >> 8) & kLanes;
    ag = ((ag + kOnes + ((ag >> 8) & kLanes)) >> 8) & kLanes;
    p[i] = rb | ag << 8;
  }
}

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Add(FrameCost::Work& work, double seconds) {
  ++work.count;
  work.seconds += seconds;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  SDL_Rect r;
  SDL_UnionRect(&a, &b, &r);
  return r;
}

int64_t Pixels(const SDL_Rect& r) {
  return r.w > 0 && r.h > 0 ? static_cast<int64_t>(r.w) * r.h : 0;
}

bool IsWhite(std::array<Uint8, 4> rgba) {
  return rgba[0] == 255 && rgba[1] == 255 && rgba[2] == 255 && rgba[3] == 255;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, art::ArtLibrary& art, FontLibrary& fonts)
    : renderer_(renderer),
      fonts_(fonts),
      sprites_(renderer, art, kSpriteBudget, kMaxSprites),
      texts_(renderer, fonts, kTextBudget, kMaxTexts),
      tinted_(renderer, kTintBudget, kMaxTints),
      turned_(renderer, kTurnBudget, kMaxTurns, kTurnSteadyFrames, kTurnSteadyWindow) {
  SDL_RendererInfo info{};
  keepsPicture_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // A GL renderer tints and turns in its shader at no cost: copies would only hold memory.
  copiesPay_ = keepsPicture_;
  if (std::string_view(info.name ? info.name : "").starts_with("opengl")) WaitForSoftwareGl();
  // Drawn by the processor, a scaled copy of one layer costs far less than
  // the island's sprites scaled one by one; in the window's own format it is
  // stretched straight into the window.
  scaling_ = keepsPicture_;
  if (SDL_Surface* window = keepsPicture_ ? SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_)) : nullptr;
      window && window->format->BytesPerPixel == 4)
    layerFormat_ = window->format->format;
  constexpr size_t kCommandRoom = 1024;  // room enough for the busiest screen: no frame allocates
  for (LayerRecord* r : {&layerRecord_, &lastFrame_, &shown_.record, &next_.record}) r->Reserve(kCommandRoom);
  for (std::vector<uint32_t>* v : {&at_, &nextAt_, &steadyAt_, &holes_}) v->reserve(kCommandRoom);
}

// Mesa's software rasterisers (llvmpipe, softpipe) draw a frame on threads of
// their own after it is handed in, and where nothing shows the window's
// pixels (the offscreen driver) nothing waits for them: frames piled up, each
// holding its vertices and the textures it samples, past a gigabyte in a
// session. Such a driver is waited for before the next frame is drawn (one
// frame in flight at most); a GPU's driver paces itself.
void SdlRenderer::WaitForSoftwareGl() {
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;  // GL_RENDERER
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  const std::string_view gl = name ? reinterpret_cast<const char*>(name) : "";
  if (gl.find("llvmpipe") == std::string_view::npos && gl.find("softpipe") == std::string_view::npos) return;
  glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  engine::Log::Infof("GL renderer {}: drawn in software, each frame waited for", gl);
}

SdlRenderer::~SdlRenderer() {
  if (layer_) SDL_DestroyTexture(layer_);
  DropScaledLayers();
  constexpr double kMB = 1 << 20;
  engine::Log::Infof(
      "Texture caches at their fullest (and the most one frame used): sprites {:.1f} MB ({:.1f}), tinted {:.1f} MB "
      "({:.1f}), turned {:.1f} MB ({:.1f}), labels {:.1f} MB ({:.1f})",
      sprites_.peakBytes() / kMB, sprites_.peakFrameBytes() / kMB, tinted_.peakBytes() / kMB,
      tinted_.peakFrameBytes() / kMB, turned_.peakBytes() / kMB, turned_.peakFrameBytes() / kMB,
      texts_.peakBytes() / kMB, texts_.peakFrameBytes() / kMB);
}

engine::Vec2 SdlRenderer::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::DropTextures() {
  sprites_.Clear();
  texts_.Clear();
  tinted_.Clear();
  turned_.Clear();
  // A reset device loses the layer's pixels too.
  if (layer_) SDL_DestroyTexture(layer_);
  layer_ = nullptr;
  layerCount_ = 0;
  composing_ = false;
  boundsValid_ = false;
  layerRecord_.Clear();
  DropScaledLayers();
}

void SdlRenderer::Render(const engine::DrawList& list, const std::string& screenshotPath) {
  // The last frame is drawn by now, or waited for: the game's logic of this frame ran alongside it.
  if (glFinish_) glFinish_();
  ++frame_;
  const double begun = measuring_ ? Now() : 0;
  if (measuring_) cost_ = {};
  sprites_.NewFrame();
  texts_.NewFrame();
  tinted_.NewFrame();
  turned_.NewFrame();
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  // A picture with stand-ins is drawn whole again, and nothing of it goes into a
  // layer; a layer holding one (or a sprite from a texture of another size) is
  // composed again, one composed without them (the island under a ring that
  // pops up) stays.
  const bool redraw = unfinished_;
  const int standInsBefore = sprites_.standIns();
  if (redraw) {
    boundsValid_ = false;
    if (layerSoft_) {
      layerCount_ = 0;
      layerRecord_.Clear();
      layerSoft_ = false;
    }
    composing_ = false;
    stableFrames_ = std::min(stableFrames_, 0);
  }
  const size_t first = plain_ ? 0 : CoverIndex(list);
  firstDrawn_ = first;
  // The first frame draws only itself: the worker starts with the second.
  if (!plain_ && frame_ > 1) PrefetchHidden(list, first);
  newBounds_.resize(list.commands.size());
  for (size_t i = 0; i < list.commands.size(); ++i) newBounds_[i] = Bounds(list.commands[i]);

  const bool fromLayer = !plain_ && (redraw ? LayerHolds(list, first) : UpdateLayer(list, first));
  layerUsed_ = fromLayer ? layerCount_ - first : 0;
  Similarity moved;
  size_t scaledEnd = 0;
  scaledStandIns_ = 0;
  const bool fromScaled = !plain_ && !fromLayer && UpdateScaledLayer(list, first, moved, scaledEnd);
  scaledUsed_ = fromScaled ? shown_.record.size() : 0;
  // The exact picture's layer took over from the scaled one.
  if (fromLayer && shown_.texture) DropScaledLayers();

  // Only around what changed, when the window still shows the last frame (and
  // that was no scaled copy, which the exact picture replaces whole).
  const SDL_Rect screen{0, 0, outW, outH};
  const bool partial = !plain_ && keepsPicture_ && boundsValid_ && outW == boundsW_ && outH == boundsH_ &&
                       list.changed.size() == list.commands.size() && !fromScaled && !provisional_;
  areaCount_ = 1;
  areas_[0] = screen;
  if (partial) {
    ChangedAreas(list, first);
    // Past half the screen a whole frame costs about as much.
    if (lastDrawnPixels() * 2 > static_cast<int64_t>(outW) * outH) {
      areaCount_ = 1;
      areas_[0] = screen;
    }
  }
  drawnArea_ = {0, 0, 0, 0};
  for (size_t i = 0; i < areaCount_; ++i) drawnArea_ = Union(drawnArea_, areas_[i]);
  cost_.areaW = drawnArea_.w;
  cost_.areaH = drawnArea_.h;
  cost_.areas = static_cast<int>(areaCount_);

  for (size_t i = 0; i < areaCount_; ++i) {
    const SDL_Rect& area = areas_[i];
    const bool clipped = area.w < outW || area.h < outH;
    if (clipped) SDL_RenderSetClipRect(renderer_, &area);
    if (fromScaled) {
      DrawScaled(list, first, moved, scaledEnd);
    } else if (fromLayer) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
      DrawRange(list, layerCount_, list.commands.size(), clipped ? &area : nullptr);
    } else {
      if (first == 0) Clear(list.clearColor, clipped ? &area : nullptr);  // a cover paints every pixel itself
      DrawRange(list, first, list.commands.size(), clipped ? &area : nullptr);
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
  }
  // Stand-ins in a scaled layer pass with it: the exact picture's layer waits for none.
  unfinished_ = sprites_.standIns() - standInsBefore - scaledStandIns_ > 0 || (fromLayer && layerSoft_);
  provisional_ = fromScaled;
  if (scaling_ && !plain_) {
    lastFrame_.Record(list, first, list.commands.size(), false);
    lastFirst_ = first;
  }
  bounds_.swap(newBounds_);
  // A plain frame is drawn for comparison only: the next one starts afresh.
  boundsValid_ = !plain_;
  boundsW_ = outW;
  boundsH_ = outH;
  boundsFirst_ = first;
  // Read back after drawing and before presenting: the back buffer is undefined afterwards.
  if (!screenshotPath.empty()) WriteScreenshot(screenshotPath);
  const double presenting = measuring_ ? Now() : 0;
  SDL_RenderPresent(renderer_);
  if (!measuring_) return;
  const double end = Now();
  cost_.presentSeconds = end - presenting;
  cost_.drawSeconds = end - begun;
}

void SdlRenderer::Clear(engine::Color bg, const SDL_Rect* area) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
  // Clearing ignores the clip rectangle; a filled rectangle keeps to it.
  if (area)
    SDL_RenderFillRect(renderer_, area);
  else
    SDL_RenderClear(renderer_);
}


// The rectangles that cover every changed command where it is now and where
// it was, and every command of the last frame that is gone: changes far apart
// (a counter at the top, a line printing at the bottom) stay apart, each
// drawn again on its own, rather than the whole screen between them.
void SdlRenderer::ChangedAreas(const engine::DrawList& list, size_t first) {
  areaCount_ = 0;
  const size_t now = list.commands.size(), before = bounds_.size();
  // What lies under the same cover now as then never showed (a cover that
  // moved in the list has changed itself, and covers the screen).
  const size_t hidden = first == boundsFirst_ ? first : 0;
  for (size_t i = hidden; i < now; ++i) {
    if (!list.changed[i]) continue;
    AddArea(newBounds_[i]);
    if (i < before) AddArea(bounds_[i]);
  }
  for (size_t i = now; i < before; ++i) AddArea(bounds_[i]);
  // Areas that grew into each other become one (a pixel is drawn once).
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t a = 0; a < areaCount_ && !merged; ++a)
      for (size_t b = a + 1; b < areaCount_ && !merged; ++b) {
        if (!SDL_HasIntersection(&areas_[a], &areas_[b])) continue;
        areas_[a] = Union(areas_[a], areas_[b]);
        areas_[b] = areas_[--areaCount_];
        merged = true;
      }
  }
}

int64_t SdlRenderer::lastDrawnPixels() const {
  int64_t pixels = 0;
  for (size_t i = 0; i < areaCount_; ++i) pixels += Pixels(areas_[i]);
  return pixels;
}

void SdlRenderer::AddArea(const SDL_Rect& bounds) {
  const SDL_Rect screen{0, 0, boundsW_, boundsH_};
  SDL_Rect r;
  if (bounds.w <= 0 || bounds.h <= 0 || !SDL_IntersectRect(&bounds, &screen, &r)) return;
  // Into the area that grows least by it; a new area only while that grows by more than both hold.
  size_t best = areaCount_;
  int64_t bestGrowth = INT64_MAX;
  for (size_t i = 0; i < areaCount_; ++i) {
    const int64_t growth = Pixels(Union(areas_[i], r)) - Pixels(areas_[i]);
    if (growth < bestGrowth) {
      best = i;
      bestGrowth = growth;
    }
  }
  if (best < areaCount_ && (bestGrowth <= Pixels(r) || areaCount_ == kMaxAreas)) {
    areas_[best] = Union(areas_[best], r);
    return;
  }
  areas_[areaCount_++] = r;
}

// Where a command may paint, in whole pixels, with a pixel to spare for the
// rounding of scaled and turned copies.
SDL_Rect SdlRenderer::Bounds(const engine::DrawCommand& c) {
  if (!c.name || c.name->empty() || c.color.a <= 0) return {0, 0, 0, 0};
  float w = std::fabs(c.size.x), h = std::fabs(c.size.y);
  engine::Vec2 center = c.center;
  if (c.kind == engine::DrawCommand::TextKind) {
    if (!fonts_.available() || c.fontSize < 1) return {0, 0, 0, 0};
    const int px = TextPx(c);
    const float scale = c.fontSize / static_cast<float>(px);
    const int wrapPx = c.wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(c.wrapWidth / scale))) : 0;
    const TextTextures::Found text = Label(c.font, px, *c.name, wrapPx, c.align, 0);
    // Any alignment stays within the box or the text, whichever is wider, plus the outline.
    const float outline = c.outline.a > 0 ? static_cast<float>(std::max(1L, std::lround(px / 14.0))) * 2 : 0;
    w = std::max(w, text.width * std::max(scale, 1.0f)) * 2 + outline;
    h = std::max(h, text.height * std::max(scale, 1.0f)) + outline;
  }
  if (c.rotation != 0) {
    const float rad = c.rotation * engine::kDegToRad;
    const float cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
    const float rw = w * cs + h * sn, rh = w * sn + h * cs;
    w = rw;
    h = rh;
  }
  return {static_cast<int>(std::floor(center.x - w / 2)) - 2, static_cast<int>(std::floor(center.y - h / 2)) - 2,
          static_cast<int>(std::ceil(w)) + 4, static_cast<int>(std::ceil(h)) + 4};
}

void SdlRenderer::DrawRange(const engine::DrawList& list, size_t begin, size_t end, const SDL_Rect* area) {
  for (size_t i = begin; i < end; ++i) {
    const engine::DrawCommand& c = list.commands[i];
    if (!c.name || c.name->empty() || c.color.a <= 0) continue;
    if (area && i < newBounds_.size() && !SDL_HasIntersection(&newBounds_[i], area)) continue;
    DrawOne(c);
  }
}

void SdlRenderer::DrawOne(const engine::DrawCommand& c) {
  if (c.kind == engine::DrawCommand::TextKind)
    DrawText(c);
  else
    DrawSprite(c);
}

// --- what needs drawing ----------------------------------------------------------

// The last opaque sprite over the whole screen (the intro's backdrop, a
// full-screen felt): nothing drawn before it can show. 0 when there is none.
size_t SdlRenderer::CoverIndex(const engine::DrawList& list) {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  for (size_t i = list.commands.size(); i-- > 1;) {
    const engine::DrawCommand& c = list.commands[i];
    if (c.kind != engine::DrawCommand::SpriteKind || !c.name || c.name->empty() || c.rotation != 0 || c.color.a < 1 ||
        (c.fill != engine::SpriteFill::Simple && c.fill != engine::SpriteFill::Sliced))
      continue;
    const SDL_Rect r = PixelRect(c.center, std::fabs(c.size.x), std::fabs(c.size.y));
    if (r.x > 0 || r.y > 0 || r.x + r.w < outW || r.y + r.h < outH) continue;
    if (Sprite(*c.name, r.w, r.h, c.flipX).opaque) return i;
  }
  return 0;
}

// What lies under the cover shows once the cover goes (the intro's backdrop
// fading): its sprites are drawn ahead on the worker, and the rasters it
// finished are uploaded, a frame's share at a time.
void SdlRenderer::PrefetchHidden(const engine::DrawList& list, size_t first) {
  const double begun = measuring_ ? Now() : 0;
  const int before = sprites_.prefetched();
  sprites_.UploadPrepared(kPrefetchUploadBytes);
  if (measuring_ && sprites_.prefetched() != before) {
    cost_.uploads.count += sprites_.prefetched() - before;
    cost_.uploads.seconds += Now() - begun;
  }
  for (size_t i = 0; i < first; ++i) {
    const engine::DrawCommand& c = list.commands[i];
    if (c.kind != engine::DrawCommand::SpriteKind || !c.name || c.name->empty() || c.color.a <= 0) continue;
    const float w = std::fabs(c.size.x), h = std::fabs(c.size.y);
    if (w < 0.5f || h < 0.5f) continue;
    const SDL_Rect r = PixelRect(c.center, w, h);
    sprites_.Prefetch(*c.name, r.w, r.h, c.flipX);
  }
}

// How far the list is unchanged from `first` on (what lies under the cover
// may change at will).
size_t SdlRenderer::UnchangedFrom(const engine::DrawList& list, size_t first) const {
  if (list.changed.size() != list.commands.size() || first != boundsFirst_ || first == 0) return list.unchangedPrefix;
  size_t i = first;
  while (i < list.changed.size() && !list.changed[i]) ++i;
  // Past the end of the last frame's list nothing can have stayed the same.
  return std::min(i, bounds_.size());
}

// Many commands, or a few that paint much of the screen (the island's ground).
bool SdlRenderer::WorthALayer(size_t begin, size_t end, int outW, int outH) const {
  if (end >= begin + kMinLayerCommands) return true;
  const SDL_Rect screen{0, 0, outW, outH};
  int64_t painted = 0;
  for (size_t i = begin; i < end && i < newBounds_.size(); ++i) {
    SDL_Rect shown;
    if (SDL_IntersectRect(&newBounds_[i], &screen, &shown)) painted += static_cast<int64_t>(shown.w) * shown.h;
  }
  return painted * 2 >= static_cast<int64_t>(outW) * outH;
}


// The layer holds the commands [first, layerCount_) as they are now.
bool SdlRenderer::LayerHolds(const engine::DrawList& list, size_t first) const {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  return layerCount_ > 0 && first == layerFirst_ && outW == layerW_ && outH == layerH_ &&
         UnchangedFrom(list, first) >= layerCount_;
}

// Keeps the layer in step with the list; true when it holds the commands
// [first, layerCount_) as they are now.
bool SdlRenderer::UpdateLayer(const engine::DrawList& list, size_t first) {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const size_t prefix = UnchangedFrom(list, first);
  const bool sameScreen = first == layerFirst_ && outW == layerW_ && outH == layerH_;
  if (layerCount_ > 0 && (prefix < layerCount_ || !sameScreen)) {
    // The camera may have moved it all alike: then its scaled copy shows it.
    if (scaling_ && sameScreen && !composingNext_ && !layerRecord_.empty()) {
      std::swap(shown_.texture, layer_);
      std::swap(shown_.record, layerRecord_);
      shown_.first = layerFirst_;
      shown_.seeded = true;  // it holds what stood still: a layer of what moves follows at once
      restingFrames_ = 0;
    }
    layerCount_ = 0;
    layerRecord_.Clear();
  }
  // A layer under way whose commands changed is given up.
  if (composing_ && (prefix < composed_ || !sameScreen)) composing_ = false;

  // How far the list stayed the same over the last frames.
  stablePrefix_ = stableFrames_ == 0 ? prefix : std::min(stablePrefix_, prefix);
  if (!WorthALayer(first, stablePrefix_, outW, outH))
    stableFrames_ = 0;
  else
    ++stableFrames_;
  if (!composing_) {
    const bool worthMore = layerCount_ == 0 || WorthALayer(layerCount_, stablePrefix_, outW, outH);
    if (stableFrames_ < 2 || !worthMore) return layerCount_ > 0;
    if (provisional_ && !Prefetched(list, first, stablePrefix_)) return false;
    if (!StartLayer(first, outW, outH)) return false;
  }
  composeEnd_ = std::min(composeEnd_, std::max(prefix, composed_));
  return ComposeLayer(list, first, static_cast<int64_t>(outW) * outH);
}

// While the scaled copy of a camera come to rest shows, the exact layer is
// started once the worker has drawn its sprites at their sizes (or after a
// while, whatever else keeps the worker busy): composed before, it would
// draw a large one here or give up at the first one missing.
bool SdlRenderer::Prefetched(const engine::DrawList& list, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    const engine::DrawCommand& c = list.commands[i];
    if (c.kind != engine::DrawCommand::SpriteKind || !LayerRecord::Drawable(c)) continue;
    const float w = std::fabs(c.size.x), h = std::fabs(c.size.y);
    if (w < 0.5f || h < 0.5f) continue;
    const SDL_Rect r = PixelRect(c.center, w, h);
    sprites_.Prefetch(*c.name, r.w, r.h, c.flipX);
  }
  return sprites_.prefetching() == 0 || restingFrames_ >= kRestingScaledFrames / 2;
}

// The layer's texture made ready for the commands [first, stablePrefix_);
// the layer it held goes.
bool SdlRenderer::StartLayer(size_t first, int outW, int outH) {
  if (!layer_ || outW != layerW_ || outH != layerH_) {
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = SDL_CreateTexture(renderer_, layerFormat_, SDL_TEXTUREACCESS_TARGET, outW, outH);
    layerW_ = outW;
    layerH_ = outH;
    if (!layer_) {
      engine::Log::Warningf("No layer texture ({}); every command is drawn each frame", SDL_GetError());
      layerCount_ = 0;
      stableFrames_ = INT32_MIN / 2;  // do not try again every frame
      return false;
    }
  }
  layerCount_ = 0;
  layerRecord_.Clear();
  layerSoft_ = false;
  composeSoft_ = 0;
  layerFirst_ = first;
  composing_ = true;
  composed_ = first;
  composeEnd_ = stablePrefix_;
  return true;
}

// Draws the next commands of the layer under way, about a screenful of
// pixels a frame (composing it in one frame cost a frame of its own); true
// once it is whole.
bool SdlRenderer::ComposeLayer(const engine::DrawList& list, size_t first, int64_t budgetPixels) {
  if (SDL_SetRenderTarget(renderer_, layer_) != 0) return false;
  const double begun = measuring_ ? Now() : 0;
  // While the scaled copy of a camera come to rest shows, this layer waits
  // for the worker's sprites rather than draw a large one here.
  const bool waits = provisional_;
  if (waits) asking_ = {.fromWorker = true};
  missing_ = false;
  const int softBefore = softDraws_;
  if (composed_ == first && first == 0) Clear(list.clearColor, nullptr);
  const SDL_Rect screen{0, 0, layerW_, layerH_};
  int64_t painted = 0;
  while (composed_ < composeEnd_ && (painted < budgetPixels || composed_ == first)) {
    SDL_Rect shown;
    if (composed_ < newBounds_.size() && SDL_IntersectRect(&newBounds_[composed_], &screen, &shown))
      painted += Pixels(shown);
    DrawRange(list, composed_, composed_ + 1);
    ++composed_;
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  asking_ = {};
  composeSoft_ += softDraws_ - softBefore;
  if (measuring_) Add(cost_.layer, Now() - begun);
  if (waits && missing_) {
    composing_ = false;
    stableFrames_ = 0;
    return false;
  }
  if (composed_ < composeEnd_) return false;
  composing_ = false;
  layerCount_ = composeEnd_;
  layerSoft_ = composeSoft_ > 0;
  composeSoft_ = 0;
  if (scaling_) layerRecord_.Record(list, layerFirst_, layerCount_, true);
  ++layerBuilds_;
  return true;
}

// --- the layer under a moving camera -------------------------------------------------

bool SdlRenderer::UpdateScaledLayer(const engine::DrawList& list, size_t first, Similarity& moved, size_t& end) {
  if (!scaling_) return false;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  bool fits = shown_.texture && ShownFits(list, first, moved, end);
  if (fits) {
    restingFrames_ = moved.Near(lastMoved_, static_cast<float>(std::max(outW, outH))) ? restingFrames_ + 1 : 0;
    lastMoved_ = moved;
    // A camera at rest gets its exact picture: the copy only bridges the frames its layer takes.
    if (restingFrames_ > kRestingScaledFrames) fits = false;
  }
  const SDL_Rect covered = fits ? Covered(moved) : SDL_Rect{0, 0, 0, 0};
  const bool drifted = !fits || shown_.seeded || std::fabs(std::log(moved.scale)) > std::log(kRescale) ||
                       static_cast<float>(Pixels(covered)) < (1 - kBareShare) * static_cast<float>(outW) * outH;
  bool started = false;
  if (!composingNext_ && drifted && frame_ >= retryAt_) started = StartScaledLayer(list, first, outW, outH);
  if (!composingNext_) return fits;
  // The next layer under way: its commands must still be there, moved alike.
  Similarity nextMoved;
  size_t nextEnd = 0;
  if (!started) {
    const LayerRecord::Found found = next_.record.Find(list, first, nextAt_);
    nextMoved = found.moved;
    nextEnd = found.end;
    if (next_.first != first || found.count != next_.record.required() ||
        LayerRecord::FirstOverPassed(list, first, found.end, nextAt_, newBounds_, holes_) != found.end) {
      composingNext_ = false;
      return fits;
    }
  } else {
    nextEnd = nextAt_.back() + 1;
  }
  if (!ComposeScaledLayer(list, first, nextMoved, outW, outH)) return fits;
  std::swap(shown_, next_);
  std::swap(at_, nextAt_);
  composingNext_ = false;
  ++scaledBuilds_;
  moved = nextMoved;
  end = nextEnd;
  lastMoved_ = moved;
  restingFrames_ = 0;
  return true;
}

// The shown layer's commands are all in the list, moved alike, nothing
// between them reaching over a later one, and the copy covers most of the screen.
bool SdlRenderer::ShownFits(const engine::DrawList& list, size_t first, Similarity& moved, size_t& end) {
  if (shown_.first != first || shown_.record.empty()) return false;
  const LayerRecord::Found found = shown_.record.Find(list, first, at_);
  if (found.count != shown_.record.required()) return false;
  if (LayerRecord::FirstOverPassed(list, first, found.end, at_, newBounds_, holes_) != found.end) return false;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  if (Pixels(Covered(found.moved)) * 2 < static_cast<int64_t>(outW) * outH) return false;
  // Stretched further (the worker behind with a new layer's sprites), the copy would blur: drawn anew instead.
  if (std::fabs(std::log(found.moved.scale)) > std::log(kMostStretch)) return false;
  moved = found.moved;
  end = found.end;
  return true;
}

// A new layer of the commands that moved alike since the last frame, as
// they lie now; false when nothing moved with a camera, or too little to pay.
bool SdlRenderer::StartScaledLayer(const engine::DrawList& list, size_t first, int outW, int outH) {
  if (lastFirst_ != first || lastFrame_.empty()) return false;
  // The first command tells the move: when it stayed as it was, no camera moved.
  size_t lead = first;
  while (lead < list.commands.size() && !LayerRecord::Drawable(list.commands[lead])) ++lead;
  if (lead == list.commands.size() || (list.changed.size() == list.commands.size() && !list.changed[lead])) return false;
  // A cat that walked off its place in the order is passed over.
  constexpr int kSkips = 4;
  const LayerRecord::Found steady = lastFrame_.Find(list, first, nextAt_, kSkips);
  if (steady.count == 0 || steady.moved.Identity()) return false;
  // What moved alike, and the ambient commands among it as they are now
  // (waves drift a pixel in the frames a layer lasts).
  steadyAt_.clear();
  size_t k = 0;
  for (size_t i = first; i < steady.end; ++i) {
    while (k < nextAt_.size() && (nextAt_[k] == LayerRecord::kMissing || nextAt_[k] < i)) ++k;
    const bool alike = k < nextAt_.size() && nextAt_[k] == i;
    if (alike || (LayerRecord::Drawable(list.commands[i]) && list.commands[i].ambient))
      steadyAt_.push_back(static_cast<uint32_t>(i));
  }
  const size_t end = LayerRecord::FirstOverPassed(list, first, steady.end, steadyAt_, newBounds_, holes_);
  while (!steadyAt_.empty() && steadyAt_.back() >= end) steadyAt_.pop_back();
  const SDL_Rect screen{0, 0, outW, outH};
  int64_t painted = 0;
  for (uint32_t i : steadyAt_) {
    SDL_Rect shown;
    if (SDL_IntersectRect(&newBounds_[i], &screen, &shown)) painted += Pixels(shown);
  }
  if (steadyAt_.size() < kMinLayerCommands && painted * 2 < static_cast<int64_t>(outW) * outH) return false;
  if (!next_.texture) {
    next_.texture = SDL_CreateTexture(renderer_, layerFormat_, SDL_TEXTUREACCESS_TARGET, outW, outH);
    if (!next_.texture) {
      engine::Log::Warningf("No scaled layer texture ({}); the camera's moves are drawn sprite by sprite",
                            SDL_GetError());
      scaling_ = false;
      return false;
    }
  }
  next_.record.Record(list, steadyAt_);
  next_.first = first;
  next_.seeded = false;
  std::swap(nextAt_, steadyAt_);
  nextComposed_ = 0;
  composingNext_ = true;
  return true;
}

// Draws the next of next_'s commands where they lay when it was started,
// about a screenful of pixels a frame; true once it is whole.
bool SdlRenderer::ComposeScaledLayer(const engine::DrawList& list, size_t first, const Similarity& moved, int outW,
                                     int outH) {
  if (SDL_SetRenderTarget(renderer_, next_.texture) != 0) {
    composingNext_ = false;
    return false;
  }
  const double begun = measuring_ ? Now() : 0;
  const int standInsBefore = sprites_.standIns();
  // Under a moving camera each layer shows a new size of every sprite: none of them is drawn on this thread.
  asking_ = {.resizing = true, .fromWorker = true};
  missing_ = false;
  if (nextComposed_ == 0 && first == 0) Clear(list.clearColor, nullptr);
  const SDL_Rect screen{0, 0, outW, outH};
  const int64_t budget = static_cast<int64_t>(outW) * outH;
  const double perPixel = 1.0 / (static_cast<double>(moved.scale) * moved.scale);
  int64_t painted = 0;
  const size_t started = nextComposed_;
  while (nextComposed_ < next_.record.size() && (painted < budget || nextComposed_ == started)) {
    const engine::DrawCommand& then = next_.record.at(nextComposed_);
    const uint32_t i = nextAt_[nextComposed_];
    if (i == LayerRecord::kMissing) {  // faded out since: nothing of it to draw
      ++nextComposed_;
      continue;
    }
    engine::DrawCommand c = list.commands[i];  // its name, alive in this frame
    c.center = then.center;
    c.size = then.size;
    c.fontSize = then.fontSize;
    c.wrapWidth = then.wrapWidth;
    SDL_Rect shown;
    if (SDL_IntersectRect(&newBounds_[i], &screen, &shown)) painted += static_cast<int64_t>(Pixels(shown) * perPixel);
    DrawOne(c);
    ++nextComposed_;
  }
  asking_ = {};
  SDL_SetRenderTarget(renderer_, nullptr);
  scaledStandIns_ += sprites_.standIns() - standInsBefore;
  if (measuring_) Add(cost_.layer, Now() - begun);
  // A sprite the worker is still drawing: the layer is started again a few frames on.
  if (missing_) {
    composingNext_ = false;
    retryAt_ = frame_ + kRetryFrames;
    return false;
  }
  return nextComposed_ == next_.record.size();
}

// The shown layer copied where its commands are now, the bare edges drawn
// command by command, then what was passed over and what follows.
void SdlRenderer::DrawScaled(const engine::DrawList& list, size_t first, const Similarity& moved, size_t end) {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const double begun = measuring_ ? Now() : 0;
  SDL_SetTextureBlendMode(shown_.texture, SDL_BLENDMODE_NONE);
  SDL_Rect texels;
  const SDL_Rect c = Covered(moved, &texels);
  if (c.w > 0 && c.h > 0) SDL_RenderCopy(renderer_, shown_.texture, &texels, &c);
  if (measuring_) Add(cost_.scaledLayers, Flushed(begun));
  const std::array<SDL_Rect, 4> bare{SDL_Rect{0, 0, outW, c.y}, SDL_Rect{0, c.y + c.h, outW, outH - c.y - c.h},
                                     SDL_Rect{0, c.y, c.x, c.h}, SDL_Rect{c.x + c.w, c.y, outW - c.x - c.w, c.h}};
  // What the edges show moves on: its sprites come from textures at hand, scaled.
  asking_ = {.resizing = true, .fromWorker = true};
  for (const SDL_Rect& strip : bare) {
    if (strip.w <= 0 || strip.h <= 0) continue;
    SDL_RenderSetClipRect(renderer_, &strip);
    if (first == 0) Clear(list.clearColor, &strip);
    for (uint32_t i : at_)
      if (i != LayerRecord::kMissing && SDL_HasIntersection(&newBounds_[i], &strip)) DrawOne(list.commands[i]);
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  asking_ = {};
  size_t next = 0;
  for (size_t i = first; i < end; ++i) {
    while (next < at_.size() && at_[next] == LayerRecord::kMissing) ++next;
    if (next < at_.size() && at_[next] == i) {
      ++next;
      continue;
    }
    if (LayerRecord::Drawable(list.commands[i])) DrawOne(list.commands[i]);
  }
  DrawRange(list, end, list.commands.size());
}

// The seconds since `begun`, the copies SDL queued meanwhile drawn: measured,
// a copy is timed where it is drawn, not where the queue happens to be flushed.
double SdlRenderer::Flushed(double begun) {
  SDL_RenderFlush(renderer_);
  return Now() - begun;
}

// The texels of the layer whose picture lies on the screen whole, and the
// whole pixels they cover: SDL's software renderer scales a copy reaching
// past the window through a temporary surface of its size (a screenful of
// pixels allocated, stretched and copied again, every frame of a zoom).
SDL_Rect SdlRenderer::Covered(const Similarity& moved, SDL_Rect* texels) const {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const float s = moved.scale;
  const auto span = [s](float shift, int size, int& first, int& last) {
    first = std::clamp(static_cast<int>(std::ceil(-shift / s - 1e-3f)), 0, size);
    last = std::clamp(static_cast<int>(std::floor((static_cast<float>(size) - shift) / s + 1e-3f)), first, size);
  };
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  span(moved.shift.x, outW, x0, x1);
  span(moved.shift.y, outH, y0, y1);
  if (texels) *texels = {x0, y0, x1 - x0, y1 - y0};
  const auto pixel = [](float at, int size) { return std::clamp(static_cast<int>(std::lround(at)), 0, size); };
  const int left = pixel(moved.shift.x + s * static_cast<float>(x0), outW);
  const int right = pixel(moved.shift.x + s * static_cast<float>(x1), outW);
  const int top = pixel(moved.shift.y + s * static_cast<float>(y0), outH);
  const int bottom = pixel(moved.shift.y + s * static_cast<float>(y1), outH);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void SdlRenderer::DropScaledLayers() {
  for (ScaledLayer* l : {&shown_, &next_}) {
    if (l->texture) SDL_DestroyTexture(l->texture);
    l->texture = nullptr;
    l->record.Clear();
  }
  composingNext_ = false;
  provisional_ = false;
}

// --- sprites ---------------------------------------------------------------------

void SdlRenderer::DrawSprite(const engine::DrawCommand& c) {
  const float w = std::fabs(c.size.x), h = std::fabs(c.size.y);
  if (w < 0.5f || h < 0.5f) return;
  const SDL_Rect pixels = PixelRect(c.center, w, h);
  SpriteTextures::Found t =
      plain_ ? sprites_.GetBucketed(*c.name, w, h) : Sprite(*c.name, pixels.w, pixels.h, c.flipX);
  if (!t.texture) {
    missing_ = true;
    return;
  }
  softDraws_ += !t.exact;  // a bucketed texture or a stand-in, not the sprite's own at its size
  // A sprite larger than the largest texture is stretched from a smaller one:
  // scaled, and only the part that shows.
  t.exact = t.exact && t.width == pixels.w && t.height == pixels.h;
  const SDL_RendererFlip flip = c.flipX && !t.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  const bool whole = c.fill == engine::SpriteFill::Simple || c.fill == engine::SpriteFill::Sliced;
  if (t.uniform && whole && c.rotation == 0 && !plain_ && BlendPlain(pixels, t.argb, c.color)) return;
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
  if (c.rotation != 0 && t.exact && flip == SDL_FLIP_NONE && !plain_ && copiesPay_ && DrawTurnedCopy(c, t, pixels))
    return;
  SDL_Texture* texture = Tinted(t.texture, t.id, t.width, t.height, t.opaque, c.color);
  const double begun = measuring_ ? Now() : 0;
  if (t.exact && c.rotation == 0 && flip == SDL_FLIP_NONE) {
    SDL_RenderCopy(renderer_, texture, nullptr, &pixels);
    if (measuring_) Add(cost_.plainCopies, Flushed(begun));
    return;
  }
  const SDL_FRect dst{c.center.x - w / 2, c.center.y - h / 2, w, h};
  if (c.rotation == 0 && flip == SDL_FLIP_NONE) {
    CopyScaled(texture, t.width, t.height, dst);
    if (measuring_) Add(cost_.scaledCopies, Flushed(begun));
    return;
  }
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, SdlAngle(c), nullptr, flip);
  if (measuring_) Add(cost_.turnedCopies, Flushed(begun));
}

// A turned sprite from its turned copy, at the nearest step of the angle and
// centred where SDL would have turned it; false while there is no copy.
bool SdlRenderer::DrawTurnedCopy(const engine::DrawCommand& c, const SpriteTextures::Found& t, const SDL_Rect& pixels) {
  const int turn = TintedTextures::TurnStep(SdlAngle(c));
  if (turn == 0) {  // within half a step of upright
    SDL_Texture* texture = Tinted(t.texture, t.id, t.width, t.height, t.opaque, c.color);
    SDL_RenderCopy(renderer_, texture, nullptr, &pixels);
    return true;
  }
  const TintedTextures::Found copy = Copy(turned_, t.texture, t.id, t.width, t.height, Bytes(c.color), turn);
  if (!copy.texture) return false;
  const SDL_Rect dst{pixels.x - (copy.width - t.width) / 2, pixels.y - (copy.height - t.height) / 2, copy.width,
                     copy.height};
  SDL_RenderCopy(renderer_, copy.texture, nullptr, &dst);
  return true;
}

// SDL's software renderer scales a copy that reaches past the target through
// a temporary surface of the copy's whole size (a catcher several times the
// screen made one of tens of megabytes each frame). Only the texels that show
// are copied, each still to the pixels it covers; the copy reaches at most a
// texel past the edge.
void SdlRenderer::CopyScaled(SDL_Texture* texture, int tw, int th, const SDL_FRect& dst) {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  // What can show: the screen, or the part of it drawn again (an edge the
  // scaled layer leaves bare, a rectangle around a change).
  SDL_Rect shown{0, 0, outW, outH};
  if (keepsPicture_ && SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    if (!SDL_IntersectRect(&shown, &clip, &shown)) return;
  }
  const float left = static_cast<float>(shown.x), top = static_cast<float>(shown.y);
  const float right = static_cast<float>(shown.x + shown.w), bottom = static_cast<float>(shown.y + shown.h);
  if (!keepsPicture_ || (dst.x >= left && dst.y >= top && dst.x + dst.w <= right && dst.y + dst.h <= bottom)) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    return;
  }
  const float perPixelX = static_cast<float>(tw) / dst.w, perPixelY = static_cast<float>(th) / dst.h;
  const int x0 = std::clamp(static_cast<int>(std::floor((left - dst.x) * perPixelX)), 0, tw);
  const int x1 = std::clamp(static_cast<int>(std::ceil((right - dst.x) * perPixelX)), 0, tw);
  const int y0 = std::clamp(static_cast<int>(std::floor((top - dst.y) * perPixelY)), 0, th);
  const int y1 = std::clamp(static_cast<int>(std::ceil((bottom - dst.y) * perPixelY)), 0, th);
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
  const SDL_FRect part{dst.x + static_cast<float>(x0) / perPixelX, dst.y + static_cast<float>(y0) / perPixelY,
                       static_cast<float>(src.w) / perPixelX, static_cast<float>(src.h) / perPixelY};
  SDL_RenderCopyF(renderer_, texture, &src, &part);
}

// A plain rectangle blended straight into the window's pixels: SDL blends a
// texture of one colour, or fills a rectangle, pixel by pixel through generic
// code; a pop-up's cover over the whole screen cost a millisecond and a half
// of every frame that changed under it. False when the pixels are not at hand
// (drawing into a texture, a GL renderer, an unknown pixel format).
bool SdlRenderer::BlendPlain(const SDL_Rect& rect, uint32_t argb, engine::Color color) {
  if (!keepsPicture_ || SDL_GetRenderTarget(renderer_) != nullptr) return false;
  SDL_Surface* surface = SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_));
  if (!surface || surface->format->BytesPerPixel != 4 || surface->format->Rmask != 0x00FF0000 ||
      surface->format->Gmask != 0x0000FF00 || surface->format->Bmask != 0x000000FF)
    return false;
  SDL_Rect shown{0, 0, surface->w, surface->h};
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    if (!SDL_IntersectRect(&shown, &clip, &shown)) return true;
  }
  if (!SDL_IntersectRect(&shown, &rect, &shown)) return true;
  // The colour as SDL's modulation makes it.
  const std::array<Uint8, 4> mod = Bytes(color);
  const auto channel = [argb](int shift) { return (argb >> shift) & 0xFFu; };
  const uint32_t a = channel(24) * mod[3] / 255;
  if (a == 0) return true;
  const uint32_t r = channel(16) * mod[0] / 255, g = channel(8) * mod[1] / 255, b = channel(0) * mod[2] / 255;
  SDL_RenderFlush(renderer_);  // what SDL has queued lies under the rectangle
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const uint32_t keep = 255 - a;
  const uint32_t addRB = (r * a) << 16 | b * a, addAG = (255 * a) << 16 | g * a;
  for (int y = shown.y; y < shown.y + shown.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch);
    BlendRow(row + shown.x, shown.w, addRB, addAG, keep);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

// The left part of the picture by fillAmount; a flipped sprite fills from the right.
void SdlRenderer::DrawFilledHorizontal(const engine::DrawCommand& c, const SpriteTextures::Found& t,
                                       SDL_RendererFlip flip) {
  const float amount = std::clamp(c.fillAmount, 0.0f, 1.0f);
  const int srcW = static_cast<int>(std::lround(t.width * amount));
  if (srcW <= 0) return;
  SDL_Texture* texture = Tinted(t.texture, t.id, t.width, t.height, t.opaque, c.color);
  // A mirrored texture has the filled part on its right.
  const SDL_Rect src{t.mirrored ? t.width - srcW : 0, 0, srcW, t.height};
  if (t.exact && c.rotation == 0 && flip == SDL_FLIP_NONE) {
    SDL_Rect dst = PixelRect(c.center, std::fabs(c.size.x), std::fabs(c.size.y));
    if (c.flipX) dst.x += dst.w - srcW;
    dst.w = srcW;
    SDL_RenderCopy(renderer_, texture, &src, &dst);
    return;
  }
  const float w = std::fabs(c.size.x), h = std::fabs(c.size.y);
  const float shownW = w * static_cast<float>(srcW) / static_cast<float>(t.width);
  const float left = c.center.x - w / 2, top = c.center.y - h / 2;
  const SDL_FRect dst{c.flipX ? left + w - shownW : left, top, shownW, h};
  const SDL_FPoint pivot{c.center.x - dst.x, c.center.y - dst.y};  // turn about the whole sprite's centre
  SDL_RenderCopyExF(renderer_, texture, &src, &dst, SdlAngle(c), &pivot, flip);
}

// The texture to copy for a command of colour `c`, its mods and blend mode
// set: a tinted copy once the tint holds still, else the texture with mods.
// An opaque picture drawn opaque needs no blending.
SDL_Texture* SdlRenderer::Tinted(SDL_Texture* texture, uint64_t id, int w, int h, bool opaque, engine::Color c) {
  const std::array<Uint8, 4> rgba = Bytes(c);
  const bool solid = opaque && rgba[3] == 255;
  if (!IsWhite(rgba) && !plain_ && copiesPay_) {
    if (SDL_Texture* copy = Copy(tinted_, texture, id, w, h, rgba, 0).texture) {
      SDL_SetTextureBlendMode(copy, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      return copy;
    }
  }
  SDL_SetTextureColorMod(texture, rgba[0], rgba[1], rgba[2]);
  SDL_SetTextureAlphaMod(texture, rgba[3]);
  SDL_SetTextureBlendMode(texture, solid && IsWhite(rgba) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return texture;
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
    if (c.flipX && !t.mirrored) u = 1 - u;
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

// The pixel size a label is rendered at: its own, or while it changes size
// (a label popping in) a bucketed one, so that a tween renders a few sizes
// instead of one (and opens a font) every frame.
int SdlRenderer::TextPx(const engine::DrawCommand& c) {
  const int px = std::max(1, static_cast<int>(std::lround(c.fontSize)));
  if (plain_ || !texts_.Resizing(c.font, *c.name, px, frame_)) return px;
  return SpriteTextures::Bucket(static_cast<float>(px));
}

void SdlRenderer::DrawText(const engine::DrawCommand& c) {
  if (!fonts_.available() || c.fontSize < 1) return;
  const int px = TextPx(c);
  const float scale = c.fontSize / static_cast<float>(px);
  const int wrapPx = c.wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(c.wrapWidth / scale))) : 0;
  const TextTextures::Found text = Label(c.font, px, *c.name, wrapPx, c.align, 0);
  if (!text.texture) return;
  // A label squeezed to a fixed width is narrower than its glyphs at their height.
  const float boxW = std::fabs(c.size.x);
  const float squeeze = wrapPx == 0 && boxW < text.width * scale * 0.98f ? boxW / (text.width * scale) : 1;
  // Within a few percent of the rendered size, the label is copied unscaled.
  const bool exact = !plain_ && c.rotation == 0 && std::fabs(scale - 1) < 0.03f && squeeze == 1;
  const float shown = exact ? 1 : scale;

  // The label's rectangle is its measured size; the text sits in it by its alignment.
  const float w = text.width * shown * squeeze, h = text.height * shown;
  float x = c.center.x - w / 2;
  if (c.align == engine::TextAlign::Left) x = c.center.x - boxW / 2;
  if (c.align == engine::TextAlign::Right) x = c.center.x + boxW / 2 - w;
  const float y = c.center.y - h / 2;

  // A label printed letter by letter shows parts of its texture.
  std::array<SDL_Rect, 2> parts{};
  const int partCount = c.reveal < c.name->size() ? RevealedParts(c, px, text, parts) : -1;
  const float sx = shown * squeeze, sy = shown;
  // A part of the picture lands where it lies in the whole; `inflate` widens
  // it on every side for the outline's larger texture.
  auto copy = [&](const TextTextures::Found& t, float tx, float ty, const engine::DrawCommand& look, int inflate) {
    if (partCount < 0) {
      CopyText(t, tx, ty, t.width * sx, t.height * sy, look, exact);
      return;
    }
    for (int i = 0; i < partCount; ++i) {
      SDL_Rect r{parts[i].x, parts[i].y, parts[i].w + 2 * inflate, parts[i].h + 2 * inflate};
      r.w = std::min(r.w, t.width - r.x);
      r.h = std::min(r.h, t.height - r.y);
      if (r.w > 0 && r.h > 0) CopyText(t, tx + r.x * sx, ty + r.y * sy, r.w * sx, r.h * sy, look, exact, &r);
    }
  };

  if (c.outline.a > 0) {
    const int outlinePx = std::max(1, static_cast<int>(std::lround(px / 14.0)));
    const TextTextures::Found o = Label(c.font, px, *c.name, wrapPx, c.align, outlinePx);
    // The outlined glyphs are larger by the outline on every side.
    if (o.texture)
      copy(o, x - outlinePx * sx, y - outlinePx * sy, {.center = c.center, .rotation = c.rotation, .color = c.outline},
           outlinePx);
  }
  copy(text, x, y, c, 0);
}

// The lines above the one being revealed show whole; of that line, the width
// of its revealed start (lines as SDL_ttf places them: a line skip apart, each
// aligned within the widest).
int SdlRenderer::RevealedParts(const engine::DrawCommand& c, int px, const TextTextures::Found& t,
                               std::array<SDL_Rect, 2>& parts) {
  const std::string_view text(*c.name);
  const size_t reveal = std::min<size_t>(c.reveal, text.size());
  const size_t lineStart = reveal == 0 ? 0 : text.rfind('\n', reveal - 1) + 1;  // npos + 1 is the first line
  size_t lineEnd = text.find('\n', lineStart);
  if (lineEnd == std::string_view::npos) lineEnd = text.size();
  const int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(lineStart), '\n'));
  const int skip = fonts_.LineSkip(c.font, px);
  const int top = std::min(t.height, line * skip);
  const int bottom = lineEnd == text.size() ? t.height : std::min(t.height, top + skip);
  auto width = [&](std::string_view part) {
    return static_cast<int>(std::lround(fonts_.Measure(c.font, static_cast<float>(px), part, 0).x));
  };
  int n = 0;
  if (top > 0) parts[n++] = {0, 0, t.width, top};
  const int shownW = reveal > lineStart ? width(text.substr(lineStart, reveal - lineStart)) : 0;
  if (shownW > 0 && bottom > top) {
    int lineX = 0;
    if (c.align != engine::TextAlign::Left) {
      const int lineW = width(text.substr(lineStart, lineEnd - lineStart));
      if (c.align == engine::TextAlign::Center) lineX = (t.width - lineW) / 2;
      if (c.align == engine::TextAlign::Right) lineX = t.width - lineW;
    }
    lineX = std::clamp(lineX, 0, t.width);
    parts[n++] = {lineX, top, std::min(shownW, t.width - lineX), bottom - top};
  }
  return n;
}

void SdlRenderer::CopyText(const TextTextures::Found& t, float x, float y, float w, float h,
                           const engine::DrawCommand& c, bool exact, const SDL_Rect* src) {
  SDL_Texture* texture = Tinted(t.texture, t.id, t.width, t.height, false, c.color);
  if (exact) {
    const SDL_Rect dst{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), static_cast<int>(w),
                       static_cast<int>(h)};
    SDL_RenderCopy(renderer_, texture, src, &dst);
    return;
  }
  const SDL_FRect dst{x, y, w, h};
  const SDL_FPoint pivot{c.center.x - dst.x, c.center.y - dst.y};
  SDL_RenderCopyExF(renderer_, texture, src, &dst, SdlAngle(c), &pivot, SDL_FLIP_NONE);
}

// --- the caches, timed -------------------------------------------------------------

SpriteTextures::Found SdlRenderer::Sprite(std::string_view name, int w, int h, bool flipX) {
  if (!measuring_) return sprites_.Get(name, w, h, flipX, frame_, asking_);
  const int before = sprites_.misses();
  const double begun = Now();
  const SpriteTextures::Found t = sprites_.Get(name, w, h, flipX, frame_, asking_);
  if (sprites_.misses() == before) return t;
  const double seconds = Now() - begun;
  Add(cost_.sprites, seconds);
  if (seconds > cost_.slowestSpriteSeconds) {
    cost_.slowestSpriteSeconds = seconds;
    const size_t n = std::min(name.size(), cost_.slowestSprite.size() - 1);
    std::memcpy(cost_.slowestSprite.data(), name.data(), n);
    cost_.slowestSprite[n] = '\0';
  }
  return t;
}

TextTextures::Found SdlRenderer::Label(engine::FontKind font, int px, std::string_view text, int wrapPx,
                                       engine::TextAlign align, int outlinePx) {
  if (!measuring_) return texts_.Get(font, px, text, wrapPx, align, outlinePx);
  const int before = texts_.misses();
  const double begun = Now();
  const TextTextures::Found t = texts_.Get(font, px, text, wrapPx, align, outlinePx);
  if (texts_.misses() != before) Add(cost_.labels, Now() - begun);
  return t;
}

TintedTextures::Found SdlRenderer::Copy(TintedTextures& cache, SDL_Texture* source, uint64_t id, int w, int h,
                                        std::array<Uint8, 4> rgba, int turn) {
  if (!measuring_) return cache.Get(source, id, w, h, rgba, frame_, turn);
  const int before = cache.made();
  const double begun = Now();
  const TintedTextures::Found t = cache.Get(source, id, w, h, rgba, frame_, turn);
  if (cache.made() != before) Add(cost_.copies, Now() - begun);
  return t;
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
