#pragma once
// Textures of procedural sprites. A sprite at rest gets a texture of exactly
// the pixels it covers (mirrored when it is shown flipped), so drawing it is a
// plain copy. A sprite that keeps changing size (a tween scaling it) is drawn
// from textures whose sizes are rounded up into buckets (steps of about an
// eighth of the size), so that it reuses a few instead of drawing a new one
// every frame; once it rests, it gets its exact texture again.
//
// Sprites that will show soon (hidden under a cover for now) can be asked
// for ahead: a worker draws them and the frames after upload them, a few
// megabytes a frame. A sprite shown before its worker raster is in is drawn
// at once as ever: no frame waits for the worker.
//
// A large sprite that shows at a new size while a texture of it at a near
// size is at hand (the island under a zooming camera, a pop-up growing in,
// the size it comes to rest at) is drawn from that texture, scaled, while the worker
// draws the new size: a few frames slightly soft instead of one that draws
// a screenful of art. A large sprite with no texture of it at hand (the felt
// as the table comes back) shows from a copy drawn a quarter its size until
// the worker's is in. What shows is drawn on the worker before what is hidden.
// With the setting "workers.synchronous" on, nothing is drawn ahead and every
// size is drawn when it first shows.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "art/ArtLibrary.h"
#include "art/RasterWorker.h"
#include "backend/sdl/TextureLru.h"

namespace backend::sdl {

// How a texture is asked for by a layer composed while the picture on the
// screen does not wait for it (a camera flying, or just come to rest).
struct SpriteAsking {
  bool resizing = false;    // the sprite changes size, whatever its last frames showed
  bool fromWorker = false;  // a large sprite not at hand is drawn by the worker, not now
};

class SpriteTextures {
 public:
  SpriteTextures(SDL_Renderer* renderer, art::ArtLibrary& art, size_t budgetBytes, size_t maxTextures);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;
  // The largest texture made: the island's ground fills it at the default zoom.
  static constexpr size_t kMaxTextureBytes = size_t{4} << 20;
  // Sprite textures have even ids, labels odd ones.
  static constexpr uint64_t kFirstId = 2, kIdStride = 2;

  struct Found {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool exact = false;     // made at the asked size: copy it unscaled
    bool mirrored = false;  // the flip is in the pixels
    bool opaque = false;    // every pixel opaque
    bool uniform = false;   // every pixel the colour argb (a plain rectangle)
    uint32_t argb = 0;
    uint64_t id = 0;        // this texture's own, never reused
  };
  using Asking = SpriteAsking;
  // The texture for `name` shown at w × h pixels in frame `frame`; empty when
  // it cannot be made (or, asked `fromWorker`, until the worker has drawn it).
  Found Get(std::string_view name, int w, int h, bool flipX, uint64_t frame, Asking asking = {});
  // A bucketed texture for about w × h pixels, whatever the sprite does.
  Found GetBucketed(std::string_view name, float w, float h);
  void Clear();

  // Has the worker draw the texture Get would make for `name` at w × h, unless
  // it is there or asked for already.
  void Prefetch(std::string_view name, int w, int h, bool flipX);
  // Makes textures of the worker's finished rasters, about `budgetBytes` of
  // pixels a call (a larger raster over several calls, a band of rows each).
  void UploadPrepared(size_t budgetBytes);
  // Rasters asked for and not yet uploaded.
  size_t prefetching() const { return asked_.size(); }
  // Textures made from the worker's rasters, and rasters asked of it.
  int prefetched() const { return prefetched_; }
  int asks() const { return asks_; }
  // Sprites drawn from a texture of theirs at another size so far.
  int standIns() const { return standIns_; }

  // The texture size used for a shown size: rounded up to a step of about an
  // eighth of it (a power of two, at least 4 pixels).
  static int Bucket(float size);

  size_t bytes() const { return lru_.bytes(); }
  size_t peakBytes() const { return lru_.peakBytes(); }
  size_t peakFrameBytes() const { return lru_.peakFrameBytes(); }
  void NewFrame() { lru_.NewFrame(); }
  size_t count() const { return lru_.count(); }
  int misses() const { return misses_; }

 private:
  enum Shape : uint8_t { Exact, ExactMirrored, Bucketed };
  struct View;
  struct Key {
    // Room for the longest sprite names, made with the cache: a new texture then
    // costs its key no allocation (the cache recycles its keys, each keeps its room).
    static constexpr size_t kNameRoom = 40;
    Key() { name.reserve(kNameRoom); }
    std::string name;
    int w = 0, h = 0;
    Shape shape = Exact;
    void Assign(const View& v);
  };
  struct View {
    std::string_view name;
    int w, h;
    Shape shape;
    View(std::string_view n, int w_, int h_, Shape s) : name(n), w(w_), h(h_), shape(s) {}
    View(const Key& k) : name(k.name), w(k.w), h(k.h), shape(k.shape) {}  // NOLINT: lookups take either
    bool operator==(const View&) const = default;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(const View& v) const {
      return std::hash<std::string_view>{}(v.name) ^ (static_cast<size_t>(v.w) * 73856093u) ^
             (static_cast<size_t>(v.h) * 19349663u) ^ (static_cast<size_t>(v.shape) * 83492791u);
    }
  };
  struct Eq {
    using is_transparent = void;
    bool operator()(const View& a, const View& b) const { return a == b; }
  };
  using Lru = TextureLru<Key, Hash, Eq>;
  // When a name last missed its exact texture, and at which size; kept in
  // small tables by hash (two names sharing a slot only blur the guess). One
  // table by name, and one by name and size, so that a sprite drawn at several
  // steady sizes in one frame (the fog over each region) settles at every one.
  struct LastMiss {
    size_t name = 0;
    uint64_t frame = 0;
    int w = 0, h = 0;
    bool resizing = false;  // what that miss was taken for
  };
  static constexpr size_t kMissSlots = 1024;

  // The last texture made of each name, by hash: what a sprite at a new
  // size is drawn from while the worker draws that size.
  struct Latest {
    size_t name = 0;
    int w = 0, h = 0;
    Shape shape = Exact;
  };
  // How far a texture may be scaled to stand in, while the sprite changes
  // size and once it rests.
  static constexpr double kResizingStandIn = 3.0;
  static constexpr double kRestingStandIn = 1.25;
  // How far its shape may differ: about what rounding a size into a bucket does.
  static constexpr double kStandInAspect = 0.15;
  // Sprites smaller than this many pixels are drawn at once (a cat's part, an icon).
  static constexpr int64_t kStandInPixels = 96 * 96;
  // A sprite from this many pixels on with no texture of it at hand (the felt
  // as the table comes back) first shows from a copy drawn this many times
  // smaller, while the worker draws its own.
  static constexpr int64_t kSketchPixels = 320 * 320;
  static constexpr int kSketchDivisor = 4;
  // Why the worker is asked: a sprite hidden under a cover (its request waits
  // behind the others), one on screen (ahead of them), one on screen changing
  // size (its request replaces the size it passed).
  enum class Ask : uint8_t { Hidden, Shown, Resizing };

  bool Resizing(std::string_view name, int w, int h, uint64_t frame);
  // A texture of `name` near the size it is shown at and of about its shape,
  // while the worker draws it at w × h as `shape` (asked for again each frame
  // while the worker's hands are full); empty when there is none.
  Found StandIn(std::string_view name, int shownW, int shownH, int w, int h, bool flipX, Shape shape, double maxScale);
  // A smaller copy of a large sprite, while the worker draws it at w × h; empty
  // when it is small, in the first frame, or when the worker cannot take it now.
  Found Sketch(std::string_view name, int w, int h, Shape shape);
  // Has the worker draw `name` at w × h as `shape`; true when that is under way.
  bool AskWorker(std::string_view name, int w, int h, Shape shape, Ask ask);
  // Turns a waiting request of the name for a size no longer shown into one
  // for view's size; false when there is none.
  bool ReplacePassed(const View& view, uint64_t frame);
  void Cap(int& w, int& h) const;
  Found Make(std::string_view name, int w, int h, Shape shape);
  // Make, or for a large sprite asked `fromWorker` the worker's request.
  Found MakeOrAsk(std::string_view name, int w, int h, Shape shape, Asking asking);
  void ForgetTweenSteps(std::string_view name);
  // A texture of pixels drawn at w × h, into the cache.
  Found Upload(std::string_view name, int w, int h, Shape shape, const std::vector<uint32_t>& pixels, bool opaque);
  SDL_Texture* CreateTexture(std::string_view name, int w, int h, bool opaque);
  // Puts a texture holding `pixels` into the cache.
  Found Keep(std::string_view name, int w, int h, Shape shape, SDL_Texture* texture, const std::vector<uint32_t>& pixels,
             bool opaque);
  // Takes the next finished raster worth a texture into done_ and starts its
  // texture (banding_); false when none is finished.
  bool TakeFinished();
  // Takes `view` off the list of rasters asked for.
  void Forget(const View& view);
  // The exact size Get uses for a sprite shown at w × h.
  void ExactSize(int& w, int& h) const;
  static Found FoundOf(const Lru::Entry& e);

  SDL_Renderer* renderer_;
  art::ArtLibrary& art_;
  Lru lru_;
  size_t budgetBytes_;
  std::array<LastMiss, kMissSlots> lastMiss_{};
  std::array<LastMiss, kMissSlots> lastSizeMiss_{};
  std::array<Latest, kMissSlots> latest_{};
  std::vector<uint32_t> pixels_;  // reused by every rasterisation
  int maxTexture_ = 4096;
  int misses_ = 0;
  int prefetched_ = 0;
  int standIns_ = 0;
  int asks_ = 0;
  // With the worker, not yet uploaded: the last frame each was wanted in.
  std::unordered_map<Key, uint64_t, Hash, Eq> asked_;
  size_t askedBytes_ = 0;                    // their pixels
  art::RasterWorker::Done done_;             // reused for each finished raster
  SDL_Texture* banding_ = nullptr;           // done_'s texture, rowsIn_ rows of it in
  int rowsIn_ = 0;
  std::unique_ptr<art::RasterWorker> worker_;  // started by the first request
};

}  // namespace backend::sdl
