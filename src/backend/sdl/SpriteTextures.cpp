#include "backend/sdl/SpriteTextures.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/BackgroundTask.h"
#include "engine/Log.h"

namespace backend::sdl {

namespace {
// A name that missed its exact texture this many frames ago or less is still changing size.
constexpr uint64_t kResizingFrames = 8;
// Steps of a resizing sprite from this size on are forgotten once it has passed them.
constexpr size_t kLargeStepBytes = size_t{256} << 10;
// Rasters waiting for the worker at most, and their pixels: what is hidden
// under a cover is asked for over a few frames rather than all in one, and a
// zoom's sizes do not pile up in memory faster than they go in.
constexpr size_t kMaxWaiting = 64;
constexpr size_t kMaxWaitingBytes = 8u << 20;
}  // namespace

void SpriteTextures::Key::Assign(const View& v) {
  name.assign(v.name);
  w = v.w;
  h = v.h;
  shape = v.shape;
}

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, art::ArtLibrary& art, size_t budgetBytes, size_t maxTextures)
    : renderer_(renderer), art_(art), lru_(budgetBytes, maxTextures, kFirstId, kIdStride), budgetBytes_(budgetBytes) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0) {
    maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
  }
}

// The worker goes first: it may still be drawing with the art library.
SpriteTextures::~SpriteTextures() {
  worker_.reset();
  if (banding_) SDL_DestroyTexture(banding_);
  if (misses_ + prefetched_ > 0)
    engine::Log::Infof("Sprite textures: {} drawn when first shown, {} drawn ahead on the worker", misses_, prefetched_);
}

int SpriteTextures::Bucket(float size) {
  const int s = std::max(1, static_cast<int>(std::ceil(size)));
  int step = 4;
  while (step * 16 <= s) step *= 2;  // step is the largest power of two <= s / 8
  return (s + step - 1) / step * step;
}

SpriteTextures::Found SpriteTextures::FoundOf(const Lru::Entry& e) {
  const Shape shape = e.key.shape;
  return {e.texture, e.width, e.height, shape != Bucketed, shape == ExactMirrored, e.opaque, e.uniform, e.argb, e.id};
}

// Several sizes of one name in the same frame are different sprites, not a
// tween; a miss at the size of the frame before means the sprite came to rest.
bool SpriteTextures::Resizing(std::string_view name, int w, int h, uint64_t frame) {
  const size_t hash = std::hash<std::string_view>{}(name);
  // Asked at this very size in the frame before: the size has come to rest.
  const size_t sizeHash = hash ^ (static_cast<size_t>(w) * 0x9E3779B1u + static_cast<size_t>(h) * 0x85EBCA77u);
  LastMiss& sized = lastSizeMiss_[sizeHash % kMissSlots];
  const bool same = sized.name == sizeHash && sized.w == w && sized.h == h;
  // Asked again in the same frame (the cover looked for, then drawn): as the first time.
  if (same && sized.frame == frame) return sized.resizing;
  const bool resting = same && sized.frame + 1 == frame;
  // Otherwise a name that missed at another size lately, in this frame too, is changing size.
  LastMiss& last = lastMiss_[hash % kMissSlots];
  if (last.name != hash) last = {hash, 0, 0, 0};
  const bool resizing = !resting && last.frame != 0 && last.frame <= frame && frame - last.frame <= kResizingFrames;
  last = {hash, frame, w, h};
  sized = {sizeHash, frame, w, h, resizing};
  return resizing;
}

// A texture past kMaxTextureBytes (or a sixth of a smaller budget) would push
// the rest of the screen's textures out every frame (a touch catcher larger
// than the window is one): such a sprite is drawn from a smaller texture,
// stretched.
void SpriteTextures::Cap(int& w, int& h) const {
  const double limit = static_cast<double>(std::min(kMaxTextureBytes, budgetBytes_ / 6)) / 4;  // pixels
  const double area = static_cast<double>(w) * h;
  if (area <= limit) return;
  const double scale = std::sqrt(limit / area);
  w = std::max(1, static_cast<int>(w * scale));
  h = std::max(1, static_cast<int>(h * scale));
}

void SpriteTextures::ExactSize(int& w, int& h) const {
  w = std::clamp(w, 1, maxTexture_);
  h = std::clamp(h, 1, maxTexture_);
  Cap(w, h);
}

SpriteTextures::Found SpriteTextures::Get(std::string_view name, int w, int h, bool flipX, uint64_t frame,
                                          Asking asking) {
  int ew = w, eh = h;
  ExactSize(ew, eh);
  const Shape shape = flipX ? ExactMirrored : Exact;
  if (auto* e = lru_.Find(View{name, ew, eh, shape})) return FoundOf(*e);
  if (!Resizing(name, ew, eh, frame) && !asking.resizing) {
    if (Found standIn = StandIn(name, ew, eh, ew, eh, flipX, shape, kRestingStandIn); standIn.texture) return standIn;
    if (Found sketch = Sketch(name, ew, eh, shape); sketch.texture) return sketch;
    return MakeOrAsk(name, ew, eh, shape, asking);
  }
  int bw = std::min(Bucket(static_cast<float>(w)), maxTexture_);
  int bh = std::min(Bucket(static_cast<float>(h)), maxTexture_);
  Cap(bw, bh);
  if (auto* e = lru_.Find(View{name, bw, bh, Bucketed})) return FoundOf(*e);
  if (Found standIn = StandIn(name, ew, eh, bw, bh, flipX, Bucketed, kResizingStandIn); standIn.texture) return standIn;
  return MakeOrAsk(name, bw, bh, Bucketed, asking);
}

SpriteTextures::Found SpriteTextures::MakeOrAsk(std::string_view name, int w, int h, Shape shape, Asking asking) {
  const bool large = static_cast<int64_t>(w) * h >= kStandInPixels;
  if (asking.fromWorker && large && !engine::WorkersSynchronous()) {
    AskWorker(name, w, h, shape, Ask::Resizing);
    return {};
  }
  return Make(name, w, h, shape);
}

SpriteTextures::Found SpriteTextures::StandIn(std::string_view name, int shownW, int shownH, int w, int h, bool flipX,
                                              Shape shape, double maxScale) {
  // A small sprite is drawn at once in less time than a stand-in's redrawn frame takes.
  if (static_cast<int64_t>(w) * h < kStandInPixels || engine::WorkersSynchronous()) return {};
  const size_t hash = std::hash<std::string_view>{}(name);
  const Latest& last = latest_[hash % kMissSlots];
  if (last.name != hash || last.w <= 0 || last.h <= 0) return {};
  // A mirrored picture cannot stand in for an unmirrored one (the flip of the copy only adds one).
  if (last.shape == ExactMirrored && !flipX) return {};
  const double sx = static_cast<double>(shownW) / last.w, sy = static_cast<double>(shownH) / last.h;
  if (sx > maxScale || sx * maxScale < 1 || std::fabs(sx / sy - 1) > kStandInAspect) return {};
  const Lru::Entry* e = lru_.Find(View{name, last.w, last.h, last.shape});
  if (!e) return {};
  // A worker with its hands full takes the request in a later frame; till then the stand-in shows.
  AskWorker(name, w, h, shape, Ask::Resizing);
  ++standIns_;
  Found found = FoundOf(*e);
  found.exact = false;  // scaled to the size shown
  return found;
}

// A screenful of art drawn on this thread costs a frame several times over
// (the felt: 30 ms and more); a copy of it a quarter the size costs a sixteenth
// of that and stands in, scaled, while the worker draws it at its size.
// The first frame (nothing asked of the worker yet) draws what it shows at once.
SpriteTextures::Found SpriteTextures::Sketch(std::string_view name, int w, int h, Shape shape) {
  if (static_cast<int64_t>(w) * h < kSketchPixels || !worker_ || engine::WorkersSynchronous()) return {};
  if (!AskWorker(name, w, h, shape, Ask::Shown)) return {};
  const int sw = std::max(1, w / kSketchDivisor), sh = std::max(1, h / kSketchDivisor);
  const Lru::Entry* e = lru_.Find(View{name, sw, sh, Bucketed});
  Found found = e ? FoundOf(*e) : Make(name, sw, sh, Bucketed);
  if (!found.texture) return {};
  ++standIns_;
  return found;
}

bool SpriteTextures::AskWorker(std::string_view name, int w, int h, Shape shape, Ask ask) {
  const View view{name, w, h, shape};
  const bool mirrored = shape == ExactMirrored;
  const uint64_t frame = lru_.frame();
  if (auto it = asked_.find(view); it != asked_.end()) {
    it->second = frame;
    // Asked for while hidden, on screen now: it goes before the rest.
    if (ask == Ask::Shown) worker_->Hurry(name, w, h, mirrored, shape);
    return true;
  }
  const size_t bytes = static_cast<size_t>(w) * h * 4;
  if (ask == Ask::Resizing && ReplacePassed(view, frame)) return true;
  // One raster past the pixels' budget is taken when nothing else waits.
  if (asked_.size() >= kMaxWaiting || (!asked_.empty() && askedBytes_ + bytes > kMaxWaitingBytes)) return false;
  if (!worker_) worker_ = std::make_unique<art::RasterWorker>(art_);
  worker_->Ask(name, w, h, mirrored, shape, ask != Ask::Hidden);
  ++asks_;
  Key key;
  key.Assign(view);
  asked_.emplace(std::move(key), frame);
  askedBytes_ += bytes;
  return true;
}

// A waiting request of the name and shape that nothing has wanted in this
// frame is for a size the sprite has passed: the worker draws the new size
// instead. One wanted in this frame too is another sprite of the name (two
// clouds), which keeps its own: taking it, the two would take each other's
// request frame after frame.
bool SpriteTextures::ReplacePassed(const View& view, uint64_t frame) {
  for (auto it = asked_.begin(); it != asked_.end(); ++it) {
    const Key& passed = it->first;
    if (it->second >= frame || passed.shape != view.shape || passed.name != view.name) continue;
    if (!worker_->Replace(view.name, passed.w, passed.h, view.shape == ExactMirrored, view.shape, view.w, view.h))
      continue;  // being drawn already
    askedBytes_ -= static_cast<size_t>(passed.w) * passed.h * 4;
    askedBytes_ += static_cast<size_t>(view.w) * view.h * 4;
    auto node = asked_.extract(it);
    node.key().w = view.w;
    node.key().h = view.h;
    node.mapped() = frame;
    asked_.insert(std::move(node));
    ++asks_;
    return true;
  }
  return false;
}

SpriteTextures::Found SpriteTextures::GetBucketed(std::string_view name, float w, float h) {
  int bw = std::min(Bucket(w), maxTexture_);
  int bh = std::min(Bucket(h), maxTexture_);
  Cap(bw, bh);
  if (auto* e = lru_.Find(View{name, bw, bh, Bucketed})) return FoundOf(*e);
  return Make(name, bw, bh, Bucketed);
}

SpriteTextures::Found SpriteTextures::Make(std::string_view name, int w, int h, Shape shape) {
  ++misses_;
  const art::ArtLibrary::Raster raster = art_.Rasterize(name, w, h, pixels_, shape == ExactMirrored);
  if (!raster.drawn) return {};
  return Upload(name, w, h, shape, pixels_, raster.opaque);
}

// A sprite that changes size leaves a texture at every step it was drawn at
// (the island's ground, a megabyte or more each, through a zoom): once it is
// at another size, the earlier steps only crowd out the textures of what is
// shown. They are its bucketed textures and the exact ones its first frames
// made before it was seen to change size; a size it rested at before keeps
// its texture. Sprites of the name drawn in this frame or the last keep theirs,
// and so do small steps: a button that pulses comes back to them every beat.
void SpriteTextures::ForgetTweenSteps(std::string_view name) {
  const uint64_t frame = lru_.frame();
  lru_.EvictStale([name, frame](const Lru::Entry& e) {
    const bool step = e.key.shape == Bucketed || e.madeIn + kResizingFrames >= frame;
    return step && e.bytes >= kLargeStepBytes && e.key.name == name;
  });
}

SpriteTextures::Found SpriteTextures::Upload(std::string_view name, int w, int h, Shape shape,
                                             const std::vector<uint32_t>& pixels, bool opaque) {
  SDL_Texture* texture = CreateTexture(name, w, h, opaque);
  if (!texture) return {};
  SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
  return Keep(name, w, h, shape, texture, pixels, opaque);
}

SDL_Texture* SpriteTextures::CreateTexture(std::string_view name, int w, int h, bool opaque) {
  // A picture without transparent pixels needs no alpha channel: faded, it is
  // blended with one alpha for all its pixels, which SDL does several times
  // faster than pixel by pixel.
  const Uint32 format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
  SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!texture) {
    engine::Log::Errorf("Texture for sprite {} ({}x{}) not created: {}", name, w, h, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

SpriteTextures::Found SpriteTextures::Keep(std::string_view name, int w, int h, Shape shape, SDL_Texture* texture,
                                           const std::vector<uint32_t>& pixels, bool opaque) {
  ForgetTweenSteps(name);
  auto& e = lru_.Insert(View{name, w, h, shape}, texture, w, h);
  const size_t hash = std::hash<std::string_view>{}(name);
  latest_[hash % kMissSlots] = {hash, w, h, shape};
  e.opaque = opaque;
  // A plain rectangle (a cover, a bar) can be blended without its texture.
  const uint32_t first = pixels.front();
  e.uniform = std::all_of(pixels.begin(), pixels.begin() + static_cast<ptrdiff_t>(w) * h,
                          [first](uint32_t p) { return p == first; });
  e.argb = first;
  return FoundOf(e);
}

// --- drawn ahead -------------------------------------------------------------------

void SpriteTextures::Prefetch(std::string_view name, int w, int h, bool flipX) {
  if (engine::WorkersSynchronous()) return;
  ExactSize(w, h);
  const View view{name, w, h, flipX ? ExactMirrored : Exact};
  if (lru_.Find(view)) return;
  AskWorker(name, w, h, view.shape, Ask::Hidden);
}

// A large raster goes in over a few frames, a band of rows at a time: made
// whole, one screenful of pixels cost a frame several milliseconds.
void SpriteTextures::UploadPrepared(size_t budgetBytes) {
  if (!worker_) return;
  size_t uploaded = 0;
  while (uploaded < budgetBytes && (banding_ || TakeFinished())) {
    const art::RasterWorker::Request& r = done_.request;
    const size_t rowBytes = static_cast<size_t>(r.w) * 4;
    const int rows = std::clamp(static_cast<int>((budgetBytes - uploaded) / rowBytes), 1, r.h - rowsIn_);
    const SDL_Rect band{0, rowsIn_, r.w, rows};
    SDL_UpdateTexture(banding_, &band, done_.pixels.data() + static_cast<size_t>(rowsIn_) * r.w, r.w * 4);
    rowsIn_ += rows;
    uploaded += static_cast<size_t>(rows) * rowBytes;
    if (rowsIn_ < r.h) return;  // the rest in the next frames
    SDL_Texture* texture = std::exchange(banding_, nullptr);
    const View view{r.name, r.w, r.h, static_cast<Shape>(r.tag)};
    Forget(view);
    // Drawn meanwhile because it showed first.
    if (lru_.Find(view)) {
      SDL_DestroyTexture(texture);
      continue;
    }
    Keep(r.name, r.w, r.h, view.shape, texture, done_.pixels, done_.raster.opaque);
    ++prefetched_;
  }
}

bool SpriteTextures::TakeFinished() {
  while (worker_->Take(done_)) {
    const art::RasterWorker::Request& r = done_.request;
    const View view{r.name, r.w, r.h, static_cast<Shape>(r.tag)};
    // Drawn meanwhile because it showed first; an unknown name is left to the
    // frame that shows it, which says so in the log.
    if (done_.raster.drawn && done_.raster.known && !lru_.Find(view)) {
      banding_ = CreateTexture(r.name, r.w, r.h, done_.raster.opaque);
      rowsIn_ = 0;
      if (banding_) return true;
    }
    Forget(view);
  }
  return false;
}

void SpriteTextures::Forget(const View& view) {
  auto it = asked_.find(view);
  if (it == asked_.end()) return;
  askedBytes_ -= static_cast<size_t>(view.w) * view.h * 4;
  asked_.erase(it);
}

void SpriteTextures::Clear() {
  if (banding_) SDL_DestroyTexture(std::exchange(banding_, nullptr));
  lru_.Clear();
}

}  // namespace backend::sdl
