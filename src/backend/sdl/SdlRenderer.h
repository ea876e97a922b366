#pragma once
// Draws the engine's draw list with an SDL_Renderer: sprites from the art
// library, labels from SDL_ttf, both through texture caches; writes a
// screenshot of the drawn frame before presenting it.
//
// What keeps a frame cheap on the software renderer:
// - sprites at rest are plain copies of textures made at their pixel size;
// - a sprite or label that keeps its tint is drawn from a copy with the tint
//   in its pixels (a tinted blend is many times slower than a plain one), and
//   a turned sprite whose angle comes back (a rocking cat) from a turned copy;
// - a plain rectangle (a pop-up's cover) is blended into the window's pixels
//   by our own loop, a few times faster than SDL's;
// - nothing under the last opaque sprite that covers the screen is drawn;
// - the leading commands that stayed the same for a few frames (the felt and
//   the cards at rest, the island under a moving cat) are composed into a
//   layer, about a screenful of pixels a frame, and copied as one picture
//   until one of them changes;
// - while the world camera flies, zooms or pans, what moves with it is
//   composed into a layer once and copied scaled, one copy a frame, a new
//   layer composed over a few frames whenever the scale has drifted or the
//   copy leaves part of the screen bare; once the camera rests, the copy
//   shows until the exact picture's layer is composed;
// - on the software renderer, whose picture stays in the window between
//   frames, only the rectangles around what changed are drawn again (a few,
//   so that changes far apart do not redraw the screen between them).

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "art/ArtLibrary.h"
#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/FrameCost.h"
#include "backend/sdl/LayerRecord.h"
#include "backend/sdl/SpriteTextures.h"
#include "backend/sdl/TextTextures.h"
#include "backend/sdl/TintedTextures.h"
#include "engine/Backend.h"

namespace backend::sdl {

class SdlRenderer final : public engine::RenderBackend {
 public:
  // Half again the most one frame has used (16 MB: the island during its intro flight).
  static constexpr size_t kSpriteBudget = 24u << 20;
  static constexpr size_t kTextBudget = 4u << 20;  // a screen shows far fewer; old screens' labels go
  static constexpr size_t kMaxSprites = 1024;
  static constexpr size_t kMaxTexts = 512;
  static constexpr size_t kTintBudget = 8u << 20;
  static constexpr size_t kMaxTints = 2048;  // forty cats, their poses and parts
  // Turned copies: the parts of the cats that rock, at each step of the rock.
  static constexpr size_t kTurnBudget = 8u << 20;  // a carried cat swings through more steps than 4 MB hold
  static constexpr size_t kMaxTurns = 2048;
  // A turned copy is made once its step comes back a second time within a
  // second of drawn frames (a rock's steps come back every period).
  static constexpr int kTurnSteadyFrames = 2;
  static constexpr uint64_t kTurnSteadyWindow = 32;
  // A layer pays for itself over this many commands, or over fewer that paint
  // half the screen's pixels between them.
  static constexpr size_t kMinLayerCommands = 12;
  // Pixels of sprites drawn ahead made into textures in one frame at most.
  static constexpr size_t kPrefetchUploadBytes = 2u << 20;
  // A scaled layer is composed again once its copy is scaled past this
  // (or below its inverse), or leaves this share of the screen bare.
  static constexpr float kRescale = 1.15f;
  static constexpr float kBareShare = 0.08f;
  // Past this scale (or below its inverse) the copy is not shown at all.
  static constexpr float kMostStretch = 2.0f;
  // Frames a camera at rest shows the scaled copy, waiting for the exact layer.
  static constexpr int kRestingScaledFrames = 120;
  // Frames the worker is given to draw what a scaled layer waits for.
  static constexpr uint64_t kRetryFrames = 3;

  SdlRenderer(SDL_Renderer* renderer, art::ArtLibrary& art, FontLibrary& fonts);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  engine::Vec2 outputSize() const override;
  void Render(const engine::DrawList& list, const std::string& screenshotPath) override;
  // A frame drew a sprite from a texture of another size while the worker
  // draws its own: the next frame draws the picture again.
  // So does a frame that showed the scaled layer of a camera at rest.
  bool NeedsFrame() const override { return unfinished_ || provisional_; }

  // Textures die with a reset render device; the caches forget them all.
  void DropTextures();

  // Draws every command as it comes, scaled from bucketed textures, with no
  // layer and no culling: the plain way, to compare pictures against.
  void SetPlainDrawing(bool plain) { plain_ = plain; }

  const SpriteTextures& sprites() const { return sprites_; }
  const TextTextures& texts() const { return texts_; }
  const TintedTextures& tinted() const { return tinted_; }
  const TintedTextures& turned() const { return turned_; }
  // Commands of the last frame that came from the layer, and how often it was composed.
  size_t layerCommands() const { return layerUsed_; }
  int layerBuilds() const { return layerBuilds_; }
  // Commands of the last frame shown by the scaled copy of a layer, and how many such layers were composed.
  size_t scaledLayerCommands() const { return scaledUsed_; }
  int scaledLayerBuilds() const { return scaledBuilds_; }
  // Index of the first command drawn in the last frame (what lies under a cover is skipped).
  size_t firstDrawn() const { return firstDrawn_; }
  // The part of the screen the last frame drew, in pixels (the bounds of its rectangles).
  SDL_Rect lastDrawnArea() const { return drawnArea_; }
  // How many rectangles the last frame drew, and how many pixels in all.
  size_t lastDrawnAreas() const { return areaCount_; }
  int64_t lastDrawnPixels() const;

  // Keeps the cost of each frame (off by default: it reads the clock around
  // every texture looked up); lastCost is the last drawn frame's.
  void SetMeasuring(bool on) { measuring_ = on; }
  const FrameCost& lastCost() const { return cost_; }

 private:
  void Clear(engine::Color color, const SDL_Rect* area);
  SDL_Rect Bounds(const engine::DrawCommand& c);
  void ChangedAreas(const engine::DrawList& list, size_t first);
  void AddArea(const SDL_Rect& bounds);
  size_t UnchangedFrom(const engine::DrawList& list, size_t first) const;
  size_t CoverIndex(const engine::DrawList& list);
  void PrefetchHidden(const engine::DrawList& list, size_t first);
  bool LayerHolds(const engine::DrawList& list, size_t first) const;
  bool UpdateLayer(const engine::DrawList& list, size_t first);
  bool Prefetched(const engine::DrawList& list, size_t begin, size_t end);
  bool StartLayer(size_t first, int outW, int outH);
  bool ComposeLayer(const engine::DrawList& list, size_t first, int64_t budgetPixels);
  bool WorthALayer(size_t begin, size_t end, int outW, int outH) const;
  // Draws commands [begin, end); with `area`, only those reaching into it.
  void DrawRange(const engine::DrawList& list, size_t begin, size_t end, const SDL_Rect* area = nullptr);
  void DrawSprite(const engine::DrawCommand& c);
  void DrawOne(const engine::DrawCommand& c);
  // The layer of what moves with the camera: true when `shown_` shows the
  // commands `at_` this frame (moved by `moved`, the last of them before `end`).
  bool UpdateScaledLayer(const engine::DrawList& list, size_t first, Similarity& moved, size_t& end);
  bool ShownFits(const engine::DrawList& list, size_t first, Similarity& moved, size_t& end);
  bool StartScaledLayer(const engine::DrawList& list, size_t first, int outW, int outH);
  bool ComposeScaledLayer(const engine::DrawList& list, size_t first, const Similarity& moved, int outW, int outH);
  void DrawScaled(const engine::DrawList& list, size_t first, const Similarity& moved, size_t end);
  // The part of the screen the scaled copy covers with whole pixels, and the part of the layer copied there.
  SDL_Rect Covered(const Similarity& moved, SDL_Rect* texels = nullptr) const;
  void DropScaledLayers();
  double Flushed(double begun);
  bool DrawTurnedCopy(const engine::DrawCommand& c, const SpriteTextures::Found& t, const SDL_Rect& pixels);
  bool BlendPlain(const SDL_Rect& rect, uint32_t argb, engine::Color color);
  void CopyScaled(SDL_Texture* texture, int tw, int th, const SDL_FRect& dst);
  void DrawFilledHorizontal(const engine::DrawCommand& c, const SpriteTextures::Found& t, SDL_RendererFlip flip);
  void DrawFilledRadial(const engine::DrawCommand& c, const SpriteTextures::Found& t);
  int TextPx(const engine::DrawCommand& c);
  void DrawText(const engine::DrawCommand& c);
  // The parts of a label's texture that show while only the first c.reveal
  // bytes of its text do, in texture pixels; how many (0 to 2).
  int RevealedParts(const engine::DrawCommand& c, int px, const TextTextures::Found& t, std::array<SDL_Rect, 2>& parts);
  // Copies the texture to x, y, w, h, or only its part `src` to where that part lies.
  void CopyText(const TextTextures::Found& t, float x, float y, float w, float h, const engine::DrawCommand& c,
                bool exact, const SDL_Rect* src = nullptr);
  SDL_Texture* Tinted(SDL_Texture* texture, uint64_t id, int w, int h, bool opaque, engine::Color c);
  void WriteScreenshot(const std::string& path);
  // The caches as the frame asks them, timed into cost_ when measuring.
  SpriteTextures::Found Sprite(std::string_view name, int w, int h, bool flipX);
  TextTextures::Found Label(engine::FontKind font, int px, std::string_view text, int wrapPx, engine::TextAlign align,
                            int outlinePx);
  TintedTextures::Found Copy(TintedTextures& cache, SDL_Texture* source, uint64_t id, int w, int h,
                             std::array<Uint8, 4> rgba, int turn);
  void WaitForSoftwareGl();

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  SpriteTextures sprites_;
  TextTextures texts_;
  TintedTextures tinted_;
  TintedTextures turned_;
  bool plain_ = false;
  bool keepsPicture_ = false;  // the software renderer draws into the window itself
  void (*glFinish_)() = nullptr;  // set when the GL driver rasterises in software
  bool copiesPay_ = false;     // tinted and turned copies are faster to draw than the mods
  uint64_t frame_ = 0;
  // Where each command of the last frame lay, to know what a change uncovers.
  std::vector<SDL_Rect> bounds_, newBounds_;
  bool boundsValid_ = false;
  size_t boundsFirst_ = 0;  // the cover of the last frame
  int boundsW_ = 0, boundsH_ = 0;
  SDL_Rect drawnArea_{0, 0, 0, 0};
  // The parts of the screen this frame draws again.
  static constexpr size_t kMaxAreas = 8;
  std::array<SDL_Rect, kMaxAreas> areas_{};
  size_t areaCount_ = 0;

  SDL_Texture* layer_ = nullptr;
  int layerW_ = 0, layerH_ = 0;
  size_t layerCount_ = 0;  // commands composed in the layer; 0 = none
  size_t layerFirst_ = 0;  // first of them (after a cover)
  size_t stablePrefix_ = 0;
  // A layer composed over a few frames: [layerFirst_, composed_) is drawn of [layerFirst_, composeEnd_).
  bool composing_ = false;
  size_t composed_ = 0, composeEnd_ = 0;
  int stableFrames_ = 0;
  // The layer holds sprites drawn from stand-ins or bucketed textures, and
  // how many the layer under way drew so far (of softDraws_, all such draws).
  bool layerSoft_ = false;
  int composeSoft_ = 0;
  int softDraws_ = 0;
  size_t layerUsed_ = 0;
  int layerBuilds_ = 0;
  size_t firstDrawn_ = 0;
  bool unfinished_ = false;  // the last frame showed stand-ins

  // Layers of what moves with the camera: the one shown, and the next one composed.
  struct ScaledLayer {
    SDL_Texture* texture = nullptr;
    LayerRecord record;  // its commands as composed
    size_t first = 0;    // the cover it lies on
    bool seeded = false;  // the exact picture's layer, taken over when the camera started moving
  };
  bool scaling_ = false;  // the renderer keeps its picture: scaled layers pay
  Uint32 layerFormat_ = SDL_PIXELFORMAT_ARGB8888;
  ScaledLayer shown_, next_;
  LayerRecord layerRecord_;  // the commands of layer_
  bool composingNext_ = false;
  size_t nextComposed_ = 0;  // of next_'s commands
  LayerRecord lastFrame_;    // the last frame's commands, to see what moved with the camera
  size_t lastFirst_ = 0;
  std::vector<uint32_t> at_, nextAt_, steadyAt_, holes_;
  Similarity lastMoved_;
  int restingFrames_ = 0;
  bool provisional_ = false;  // the last frame showed a scaled layer
  int scaledStandIns_ = 0;    // stand-ins this frame drew into a scaled layer
  SpriteTextures::Asking asking_;  // how the layer being composed asks for its sprites
  bool missing_ = false;           // a sprite of it is not at hand yet
  uint64_t retryAt_ = 0;           // the frame a scaled layer given up is tried again
  size_t scaledUsed_ = 0;
  int scaledBuilds_ = 0;
  bool measuring_ = false;
  FrameCost cost_;
};

}  // namespace backend::sdl
