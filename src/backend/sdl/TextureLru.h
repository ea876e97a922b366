#pragma once
// A least-recently-used set of textures under a byte budget. Lookups take a
// light view of the key (a string_view instead of a string), so a hit costs
// no allocation; only a miss that inserts allocates.

#include <SDL.h>

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace backend::sdl {

// Hash and Eq must be transparent: they accept both Key and its view.
template <typename Key, typename Hash, typename Eq>
class TextureLru {
 public:
  struct Entry {
    Key key;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    size_t bytes = 0;
    bool opaque = false;  // every pixel opaque, when the maker knows it
  };

  explicit TextureLru(size_t budgetBytes) : budget_(budgetBytes) {}
  ~TextureLru() { Clear(); }
  TextureLru(const TextureLru&) = delete;
  TextureLru& operator=(const TextureLru&) = delete;

  // The entry, marked as just used; null when absent.
  template <typename View>
  Entry* Find(const View& view) {
    auto it = index_.find(view);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return &*it->second;
  }

  // Takes ownership of the texture; evicts the least recently used beyond the
  // budget, but never the entry just inserted.
  Entry& Insert(Key key, SDL_Texture* texture, int width, int height) {
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    entries_.push_front({key, texture, width, height, bytes, false});
    index_.emplace(std::move(key), entries_.begin());
    bytes_ += bytes;
    while (bytes_ > budget_ && entries_.size() > 1) EvictOldest();
    return entries_.front();
  }

  // Destroys every texture (the renderer is going away or was reset).
  void Clear() {
    for (Entry& e : entries_) SDL_DestroyTexture(e.texture);
    entries_.clear();
    index_.clear();
    bytes_ = 0;
  }

  size_t bytes() const { return bytes_; }
  size_t count() const { return entries_.size(); }

 private:
  void EvictOldest() {
    Entry& e = entries_.back();
    SDL_DestroyTexture(e.texture);
    bytes_ -= e.bytes;
    index_.erase(e.key);
    entries_.pop_back();
  }

  size_t budget_;
  size_t bytes_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<Key, typename std::list<Entry>::iterator, Hash, Eq> index_;
};

}  // namespace backend::sdl
