#include "solver/TranspositionTable.h"

#include <algorithm>
#include <vector>

namespace solver {
namespace {
// Buckets looked at past the home one when all its entries are pinned.
constexpr size_t kOverflowBuckets = 8;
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
  slots_.reset(new uint64_t[maxBuckets_ * kWays]);
  buckets = 1;
  while (buckets < maxBuckets_ && buckets * kWays * sizeof(uint64_t) < kFirstBytes) buckets *= 2;
  size_ = buckets * kWays;
  std::fill(slots_.get(), slots_.get() + size_, 0);
  mask_ = buckets - 1;
}

bool TranspositionTable::Insert(uint64_t key) {
  if (used_ * 2 > size_ && CanGrow()) Grow();
  // Past an eighth full and below its full size, the table grows rather than forget a position.
  auto mayEvict = [this] { return !CanGrow() || used_ * 8 <= size_; };
  Placed placed = Place(Stored(key) | kPin, mayEvict(), false);
  while (placed == Placed::Full) {
    Grow();
    placed = Place(Stored(key) | kPin, mayEvict(), false);
  }
  return placed == Placed::Stored;
}

void TranspositionTable::Clear() {
  std::fill(slots_.get(), slots_.get() + size_, 0);
  used_ = 0;
  overflowed_ = evicted_ = false;
}

void TranspositionTable::Grow() {
  // Doubling adds one bit to the bucket: an entry at home stays or moves to the same bucket of the new
  // upper half, which it finds empty. The few entries away from home are taken out and placed again.
  const size_t half = size_;
  std::fill(slots_.get() + half, slots_.get() + 2 * half, 0);
  std::vector<uint64_t> away;
  for (size_t b = 0; b <= mask_; ++b)
    for (size_t w = 0; w < kWays; ++w) {
      uint64_t& slot = slots_[b * kWays + w];
      if (slot && Bucket(slot & ~kPin) != b * kWays) {
        away.push_back(slot);
        slot = 0;
        --used_;
      }
    }
  const size_t upper = mask_ + 1;
  mask_ = mask_ * 2 + 1;
  size_ = 2 * half;
  overflowed_ = false;
  for (size_t b = 0; b < upper; ++b)
    for (size_t w = 0; w < kWays; ++w) {
      uint64_t& slot = slots_[b * kWays + w];
      if (slot && Bucket(slot & ~kPin) != b * kWays) {
        slots_[(b + upper) * kWays + w] = slot;
        slot = 0;
      }
    }
  for (uint64_t entry : away) Place(entry, true, true);
}

TranspositionTable::Placed TranspositionTable::Place(uint64_t entry, bool mayEvict, bool mayOverflow) {
  const uint64_t stored = entry & ~kPin;
  const size_t home = Bucket(stored);
  bool homePinned = true;
  for (size_t w = 0; w < kWays; ++w) {
    if ((slots_[home + w] & ~kPin) == stored) return Placed::Found;
    homePinned = homePinned && (slots_[home + w] & kPin);
  }
  if (overflowed_)
    for (size_t b = 1; b <= kOverflowBuckets; ++b)
      for (size_t w = 0; w < kWays; ++w)
        if ((slots_[BucketAfter(home, b) + w] & ~kPin) == stored) return Placed::Found;
  // An empty way at home; else, for a home full of pinned entries, in the next buckets.
  const size_t reach = homePinned || mayOverflow ? kOverflowBuckets : 0;
  for (size_t b = 0; b <= reach; ++b) {
    const size_t bucket = BucketAfter(home, b);
    for (size_t w = 0; w < kWays; ++w)
      if (slots_[bucket + w] == 0) {
        slots_[bucket + w] = entry;
        overflowed_ = overflowed_ || b > 0;
        ++used_;
        return Placed::Stored;
      }
  }
  if (!mayEvict) return Placed::Full;
  // Evict an unpinned entry, turn by turn, so no way is always the victim.
  for (size_t b = 0; b <= (homePinned ? kOverflowBuckets : 0); ++b) {
    const size_t bucket = BucketAfter(home, b);
    for (size_t w = 0; w < kWays; ++w) {
      uint64_t& slot = slots_[bucket + (victim_ + w) % kWays];
      if (!(slot & kPin)) {
        slot = entry;
        overflowed_ = overflowed_ || b > 0;
        evicted_ = evicted_ || !CanGrow();
        ++victim_;
        return Placed::Stored;
      }
    }
  }
  return Placed::Stored;  // a path this crowded is not stored; a deeper duplicate only costs time
}

uint64_t* TranspositionTable::Slot(uint64_t key) {
  const uint64_t stored = Stored(key);
  const size_t home = Bucket(stored);
  const size_t reach = overflowed_ ? kOverflowBuckets : 0;
  for (size_t b = 0; b <= reach; ++b) {
    const size_t bucket = BucketAfter(home, b);
    for (size_t w = 0; w < kWays; ++w)
      if ((slots_[bucket + w] & ~kPin) == stored) return &slots_[bucket + w];
  }
  return nullptr;
}

void TranspositionTable::Unpin(uint64_t key) {
  if (uint64_t* slot = Slot(key)) *slot &= ~kPin;
}

void TranspositionTable::Remove(uint64_t key) {
  // Lookups scan every way of the buckets in reach, not up to a gap, so a hole breaks no other entry.
  if (uint64_t* slot = Slot(key)) {
    *slot = 0;
    --used_;
  }
}

}  // namespace solver
