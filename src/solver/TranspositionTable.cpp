#include "solver/TranspositionTable.h"

#include <algorithm>
#include <bit>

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
  size_t buckets = 1;
  while (buckets * 2 * kWays * sizeof(uint64_t) <= bytes) buckets *= 2;
  maxBuckets_ = buckets;
  // The whole room is taken at once but left untouched (and so unused by the process) until the table
  // grows into it: growing in place never holds an old and a new table together.
  const size_t room = maxBuckets_ * kWays * sizeof(uint64_t);
  slots_.reset(static_cast<uint64_t*>(::operator new[](room, kPage)));
  AdviseLargePages(room);
  buckets = 1;
  while (buckets < maxBuckets_ && buckets * kWays * sizeof(uint64_t) < kFirstBytes) buckets *= 2;
  size_ = buckets * kWays;
  std::fill(slots_.get(), slots_.get() + size_, 0);
  mask_ = buckets - 1;
  checkBits_ = std::min(16, std::countr_zero(buckets));
  checkField_ = ((uint64_t{1} << checkBits_) - 1) << kBucketShift;
}

void TranspositionTable::AdviseLargePages(size_t room) {
  // Probes land anywhere in the table: with small pages nearly every one also misses the address cache.
  // The first large page stays small, so that the many hands decided in a few thousand positions do
  // not pay for clearing a large one.
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  const size_t page = static_cast<size_t>(kPage);
  if (room > page) madvise(reinterpret_cast<char*>(slots_.get()) + page, room - page, MADV_HUGEPAGE);
#else
  (void)room;
#endif
}

bool TranspositionTable::Insert(PositionKey key) {
  if (used_ * 2 > size_ && CanGrow()) Grow();
  const uint64_t stored = Stored(key);
  for (;;) {
    uint64_t* bucket = &slots_[Bucket(key)];
    uint64_t* empty = nullptr;
    for (size_t w = 0; w < kWays; ++w) {
      if ((bucket[w] & ~kPin) == stored) return false;
      if (!bucket[w] && !empty) empty = &bucket[w];
    }
    if (!aside_.empty() &&
        std::any_of(aside_.begin(), aside_.end(), [&](const Aside& a) { return a.stored == (stored | kPin); }))
      return false;
    if (empty) {
      *empty = stored | kPin;
      ++used_;
      return true;
    }
    // Past an eighth full and below its full size, the table grows rather than forget a position.
    if (CanGrow() && used_ * 8 > size_) {
      Grow();
      continue;
    }
    // Evict an unpinned entry, turn by turn, so no way is always the victim.
    for (size_t w = 0; w < kWays; ++w) {
      uint64_t& slot = bucket[(victim_ + w) % kWays];
      if (!(slot & kPin)) {
        slot = stored | kPin;
        evicted_ = evicted_ || !CanGrow();
        ++victim_;
        return true;
      }
    }
    aside_.push_back({stored | kPin, key});
    return true;
  }
}

void TranspositionTable::Clear() {
  std::fill(slots_.get(), slots_.get() + size_, 0);
  aside_.clear();
  used_ = 0;
  evicted_ = false;
}

void TranspositionTable::Grow() {
  // Doubling adds one bit to the bucket, one the entries still hold of the first hash (the bits they
  // hold of the second stand for the smallest table's buckets): an entry stays or moves to the same
  // way of the same bucket of the new upper half, which it finds empty.
  const size_t upper = mask_ + 1;
  const int newBit = kBucketShift + std::countr_zero(upper);
  std::fill(slots_.get() + size_, slots_.get() + 2 * size_, 0);
  mask_ = mask_ * 2 + 1;
  size_ *= 2;
  for (size_t b = 0; b < upper; ++b)
    for (size_t w = 0; w < kWays; ++w) {
      uint64_t& slot = slots_[b * kWays + w];
      if (slot && (slot >> newBit & 1)) {
        slots_[(b + upper) * kWays + w] = slot;
        slot = 0;
      }
    }
  Settle();
}

void TranspositionTable::Settle() {
  for (size_t i = 0; i < aside_.size();) {
    uint64_t* bucket = &slots_[Bucket(aside_[i].key)];
    uint64_t* empty = std::find(bucket, bucket + kWays, uint64_t{0});
    if (empty == bucket + kWays) {
      ++i;
      continue;
    }
    *empty = aside_[i].stored;
    ++used_;
    aside_[i] = aside_.back();
    aside_.pop_back();
  }
}

uint64_t* TranspositionTable::Slot(size_t bucket, uint64_t stored) {
  for (size_t w = 0; w < kWays; ++w)
    if ((slots_[bucket + w] & ~kPin) == stored) return &slots_[bucket + w];
  return nullptr;
}

void TranspositionTable::Unpin(PositionKey key) {
  const uint64_t stored = Stored(key);
  const size_t at = Bucket(key);
  if (uint64_t* slot = Slot(at, stored)) {
    *slot &= ~kPin;
  } else if (auto it = std::find_if(aside_.begin(), aside_.end(),
                                    [&](const Aside& a) { return a.stored == (stored | kPin); });
             it != aside_.end()) {
    // Kept aside only while pinned: it goes back in when its bucket has room, else it is forgotten.
    aside_.erase(it);
    uint64_t* bucket = &slots_[at];
    if (uint64_t* empty = std::find(bucket, bucket + kWays, uint64_t{0}); empty != bucket + kWays) {
      *empty = stored;
      ++used_;
    }
  }
}

void TranspositionTable::Remove(PositionKey key) {
  const uint64_t stored = Stored(key);
  if (uint64_t* slot = Slot(Bucket(key), stored)) {
    *slot = 0;
    --used_;
  } else if (auto it = std::find_if(aside_.begin(), aside_.end(),
                                    [&](const Aside& a) { return a.stored == (stored | kPin); });
             it != aside_.end()) {
    aside_.erase(it);
  }
  if (!aside_.empty()) Settle();
}

}  // namespace solver
