#include "solver/TranspositionTable.h"

#include <algorithm>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace solver {
namespace {
// The table starts this small (most hands need no more) and doubles while it is over half full, or
// when a bucket is full past an eighth full.
constexpr size_t kFirstBytes = size_t{1} << 18;
}  // namespace

TranspositionTable::TranspositionTable(size_t bytes) {
  size_t lines = 1;
  while (lines * 2 * sizeof(Line) <= bytes) lines *= 2;
  maxLines_ = lines;
  // The whole room is taken at once but left untouched (and so unused by the process) until the table
  // grows into it: growing in place never holds an old and a new table together.
  const size_t room = maxLines_ * sizeof(Line);
  lines_.reset(static_cast<Line*>(::operator new[](room, kPage)));
  AdviseLargePages(room);
  lines = 1;
  while (lines < maxLines_ && lines * sizeof(Line) < kFirstBytes) lines *= 2;
  linesInUse_ = lines;
  std::fill(lines_.get(), lines_.get() + linesInUse_, Line{});
  mask_ = lines - 1;
}

void TranspositionTable::AdviseLargePages(size_t room) {
  // Probes land anywhere in the table: with small pages nearly every one also misses the address cache.
  // The first large page stays small, so that the many hands decided in a few thousand positions do
  // not pay for clearing a large one.
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  const size_t page = static_cast<size_t>(kPage);
  if (room > page) madvise(reinterpret_cast<char*>(lines_.get()) + page, room - page, MADV_HUGEPAGE);
#else
  (void)room;
#endif
}

int TranspositionTable::WayOf(const Line& line, uint64_t stored, uint16_t check) {
  for (size_t w = 0; w < kWays; ++w)
    if ((line.home[w] & ~kPin) == stored && line.check[w] == check) return static_cast<int>(w);
  return -1;
}

bool TranspositionTable::Insert(PositionKey key) {
  if (used_ * 2 > linesInUse_ * kWays && CanGrow()) Grow();
  const uint64_t stored = Stored(key.home);
  for (;;) {
    Line& line = lines_[Bucket(stored)];
    int empty = -1;
    for (size_t w = 0; w < kWays; ++w) {
      if ((line.home[w] & ~kPin) == stored && line.check[w] == key.check) return false;
      if (!line.home[w] && empty < 0) empty = static_cast<int>(w);
    }
    if (!aside_.empty() && std::any_of(aside_.begin(), aside_.end(), [&](const Entry& e) {
          return e.home == (stored | kPin) && e.check == key.check;
        }))
      return false;
    if (empty >= 0) {
      line.home[static_cast<size_t>(empty)] = stored | kPin;
      line.check[static_cast<size_t>(empty)] = key.check;
      ++used_;
      return true;
    }
    // Past an eighth full and below its full size, the table grows rather than forget a position.
    if (CanGrow() && used_ * 8 > linesInUse_ * kWays) {
      Grow();
      continue;
    }
    // Evict an unpinned entry, turn by turn, so no way is always the victim.
    for (size_t w = 0; w < kWays; ++w) {
      const size_t way = (victim_ + w) % kWays;
      if (!(line.home[way] & kPin)) {
        line.home[way] = stored | kPin;
        line.check[way] = key.check;
        evicted_ = evicted_ || !CanGrow();
        ++victim_;
        return true;
      }
    }
    aside_.push_back({stored | kPin, key.check});
    return true;
  }
}

void TranspositionTable::Clear() {
  std::fill(lines_.get(), lines_.get() + linesInUse_, Line{});
  aside_.clear();
  used_ = 0;
  evicted_ = false;
}

void TranspositionTable::Grow() {
  // Doubling adds one bit to the bucket: an entry stays or moves to the same way of the same bucket of
  // the new upper half, which it finds empty.
  const size_t upper = mask_ + 1;
  std::fill(lines_.get() + linesInUse_, lines_.get() + 2 * linesInUse_, Line{});
  mask_ = mask_ * 2 + 1;
  linesInUse_ *= 2;
  for (size_t b = 0; b < upper; ++b) {
    Line& line = lines_[b];
    Line& high = lines_[b + upper];
    for (size_t w = 0; w < kWays; ++w)
      if (line.home[w] && Bucket(line.home[w] & ~kPin) != b) {
        high.home[w] = line.home[w];
        high.check[w] = line.check[w];
        line.home[w] = 0;
      }
  }
  Settle();
}

bool TranspositionTable::PlaceAside(const Entry& e) {
  Line& line = lines_[Bucket(e.home & ~kPin)];
  for (size_t w = 0; w < kWays; ++w)
    if (!line.home[w]) {
      line.home[w] = e.home;
      line.check[w] = e.check;
      ++used_;
      return true;
    }
  return false;
}

void TranspositionTable::Settle() {
  for (size_t i = 0; i < aside_.size();) {
    if (!PlaceAside(aside_[i])) {
      ++i;
      continue;
    }
    aside_[i] = aside_.back();
    aside_.pop_back();
  }
}

void TranspositionTable::Unpin(PositionKey key) {
  const uint64_t stored = Stored(key.home);
  Line& line = lines_[Bucket(stored)];
  if (const int w = WayOf(line, stored, key.check); w >= 0) {
    line.home[static_cast<size_t>(w)] &= ~kPin;
    return;
  }
  const auto it = std::find_if(aside_.begin(), aside_.end(),
                               [&](const Entry& e) { return e.home == (stored | kPin) && e.check == key.check; });
  if (it == aside_.end()) return;
  // Kept aside only while pinned: it goes back in when its bucket has room, else it is forgotten.
  const Entry unpinned{stored, key.check};
  aside_.erase(it);
  PlaceAside(unpinned);
}

void TranspositionTable::Remove(PositionKey key) {
  const uint64_t stored = Stored(key.home);
  Line& line = lines_[Bucket(stored)];
  if (const int w = WayOf(line, stored, key.check); w >= 0) {
    line.home[static_cast<size_t>(w)] = 0;
    --used_;
  } else if (auto it = std::find_if(
                 aside_.begin(), aside_.end(),
                 [&](const Entry& e) { return e.home == (stored | kPin) && e.check == key.check; });
             it != aside_.end()) {
    aside_.erase(it);
  }
  if (!aside_.empty()) Settle();
}

}  // namespace solver
