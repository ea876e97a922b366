#pragma once
// A least-recently-used set of textures under a byte budget and a count
// limit. Lookups take a light view of the key (a string_view instead of a
// string), so a hit costs no allocation; entries and index nodes are made up
// front and recycled, so a miss costs none either (beyond a key text longer
// than any its node held before).

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace backend::sdl {

// Hash and Eq must be transparent: they accept both Key and its view. Key has
// Assign(view), which copies a view into it reusing its storage.
template <typename Key, typename Hash, typename Eq>
class TextureLru {
 public:
  struct Entry {
    Key key;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    size_t bytes = 0;
    bool opaque = false;  // every pixel opaque, when the maker knows it
    bool uniform = false;  // every pixel this colour (straight ARGB), when the maker knows it
    uint32_t argb = 0;
    uint64_t id = 0;      // never the same for two textures of this set
    uint64_t usedIn = 0;  // the last frame that found or made it
    uint64_t madeIn = 0;  // the frame that made it
  };

  // Ids run firstId, firstId + idStride, …: sets with different first ids and a
  // common stride never share one.
  TextureLru(size_t budgetBytes, size_t maxEntries, uint64_t firstId = 1, uint64_t idStride = 1)
      : budget_(budgetBytes), maxEntries_(maxEntries), nextId_(firstId), idStride_(idStride) {
    index_.reserve(maxEntries + 1);
    free_.resize(maxEntries + 1);
    for (size_t i = 0; i <= maxEntries; ++i)
      freeNodes_.push_back(index_.extract(index_.emplace(Key{}, entries_.end()).first));
  }
  ~TextureLru() { Clear(); }
  TextureLru(const TextureLru&) = delete;
  TextureLru& operator=(const TextureLru&) = delete;

  // The entry, marked as just used; null when absent.
  template <typename View>
  Entry* Find(const View& view) {
    auto it = index_.find(view);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    Used(*it->second);
    return &*it->second;
  }

  // Takes ownership of the texture; evicts the least recently used beyond the
  // budget or the count, but never the entry just inserted.
  template <typename View>
  Entry& Insert(const View& view, SDL_Texture* texture, int width, int height) {
    if (free_.empty()) free_.emplace_back();
    entries_.splice(entries_.begin(), free_, free_.begin());
    Entry& e = entries_.front();
    e.key.Assign(view);
    e.texture = texture;
    e.width = width;
    e.height = height;
    e.bytes = static_cast<size_t>(width) * height * 4;
    e.opaque = false;
    e.uniform = false;
    e.argb = 0;
    e.id = nextId_;
    nextId_ += idStride_;
    if (freeNodes_.empty()) {
      index_.emplace(e.key, entries_.begin());
    } else {
      auto node = std::move(freeNodes_.back());
      freeNodes_.pop_back();
      node.key().Assign(view);
      node.mapped() = entries_.begin();
      index_.insert(std::move(node));
    }
    e.usedIn = 0;
    e.madeIn = frame_;
    Used(e);
    bytes_ += e.bytes;
    peakBytes_ = std::max(peakBytes_, bytes_);
    while ((bytes_ > budget_ || entries_.size() > maxEntries_) && entries_.size() > 1) EvictOldest();
    return e;
  }

  // Destroys the textures that `stale(entry)` picks among those neither this
  // frame nor the one before used (this frame may not have reached them yet).
  template <typename Stale>
  void EvictStale(Stale stale) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      auto next = std::next(it);
      if (it->usedIn + 1 < frame_ && stale(*it)) Evict(it);
      it = next;
    }
  }

  uint64_t frame() const { return frame_; }

  // Destroys every texture (the renderer is going away or was reset).
  void Clear() {
    while (!entries_.empty()) EvictOldest();
  }

  size_t bytes() const { return bytes_; }
  // The most bytes held at once (for a moment over the budget: the newest
  // texture is in before the oldest go).
  size_t peakBytes() const { return peakBytes_; }
  size_t count() const { return entries_.size(); }
  // Starts counting the bytes of the textures the next frame uses.
  void NewFrame() {
    ++frame_;
    frameBytes_ = 0;
  }
  // The most bytes of textures one frame has used: the budget should hold them.
  size_t peakFrameBytes() const { return peakFrameBytes_; }

 private:
  void Used(Entry& e) {
    if (e.usedIn == frame_) return;
    e.usedIn = frame_;
    frameBytes_ += e.bytes;
    peakFrameBytes_ = std::max(peakFrameBytes_, frameBytes_);
  }

  void EvictOldest() { Evict(std::prev(entries_.end())); }

  void Evict(typename std::list<Entry>::iterator e) {
    SDL_DestroyTexture(e->texture);
    e->texture = nullptr;
    bytes_ -= e->bytes;
    freeNodes_.push_back(index_.extract(e->key));
    free_.splice(free_.begin(), entries_, e);
  }

  size_t budget_;
  size_t maxEntries_;
  size_t bytes_ = 0;
  size_t peakBytes_ = 0;
  uint64_t frame_ = 1;
  size_t frameBytes_ = 0;
  size_t peakFrameBytes_ = 0;
  uint64_t nextId_, idStride_;
  std::list<Entry> entries_;  // most recently used first
  std::list<Entry> free_;     // spare entries, recycled
  using Index = std::unordered_map<Key, typename std::list<Entry>::iterator, Hash, Eq>;
  Index index_;
  std::vector<typename Index::node_type> freeNodes_;
};

}  // namespace backend::sdl
