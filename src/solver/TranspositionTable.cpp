#include "solver/TranspositionTable.h"

#include <algorithm>

namespace solver {
namespace {
// Buckets looked at past the home one when all its entries are pinned.
constexpr size_t kOverflowBuckets = 8;
// The table starts this small (most hands need no more) and doubles while it is over half full.
constexpr size_t kFirstBytes = size_t{1} << 18;
}  // namespace

TranspositionTable::TranspositionTable(size_t bytes) {
  size_t buckets = 1;
  while (buckets * 2 * kWays * sizeof(uint64_t) <= bytes) buckets *= 2;
  maxBuckets_ = buckets;
  buckets = 1;
  while (buckets < maxBuckets_ && buckets * kWays * sizeof(uint64_t) < kFirstBytes) buckets *= 2;
  slots_.assign(buckets * kWays, 0);
  mask_ = buckets - 1;
}

bool TranspositionTable::Insert(uint64_t key) {
  if (used_ * 2 > slots_.size() && mask_ + 1 < maxBuckets_) Grow();
  return Place(Stored(key) | kPin);
}

void TranspositionTable::Clear() {
  std::fill(slots_.begin(), slots_.end(), 0);
  used_ = 0;
  overflowed_ = false;
}

void TranspositionTable::Grow() {
  std::vector<uint64_t> old(slots_.size() * 2, 0);
  old.swap(slots_);
  mask_ = mask_ * 2 + 1;
  used_ = 0;
  overflowed_ = false;
  for (uint64_t entry : old)
    if (entry) Place(entry);
}

bool TranspositionTable::Place(uint64_t entry) {
  const uint64_t stored = entry & ~kPin;
  const size_t home = Bucket(stored);
  bool homePinned = true;
  for (size_t w = 0; w < kWays; ++w) {
    if ((slots_[home + w] & ~kPin) == stored) return false;
    homePinned = homePinned && (slots_[home + w] & kPin);
  }
  // Only a home bucket full of pinned entries sends entries on to the next buckets.
  const size_t reach = homePinned || overflowed_ ? kOverflowBuckets : 0;
  for (size_t b = 1; b <= reach; ++b)
    for (size_t w = 0; w < kWays; ++w)
      if ((slots_[BucketAfter(home, b) + w] & ~kPin) == stored) return false;
  for (size_t b = 0; b <= reach; ++b) {
    const size_t bucket = BucketAfter(home, b);
    overflowed_ = overflowed_ || b > 0;
    for (size_t w = 0; w < kWays; ++w)
      if (slots_[bucket + w] == 0) {
        slots_[bucket + w] = entry;
        ++used_;
        return true;
      }
    // Full: evict an unpinned entry, turn by turn, so no way is always the victim.
    for (size_t w = 0; w < kWays; ++w) {
      uint64_t& slot = slots_[bucket + (victim_ + w) % kWays];
      if (!(slot & kPin)) {
        slot = entry;
        ++victim_;
        return true;
      }
    }
  }
  return true;  // a path this crowded is not stored; a deeper duplicate only costs time
}

void TranspositionTable::Unpin(uint64_t key) {
  const uint64_t stored = Stored(key);
  const size_t home = Bucket(stored);
  const size_t reach = overflowed_ ? kOverflowBuckets : 0;
  for (size_t b = 0; b <= reach; ++b) {
    const size_t bucket = BucketAfter(home, b);
    for (size_t w = 0; w < kWays; ++w) {
      if ((slots_[bucket + w] & ~kPin) == stored) {
        slots_[bucket + w] &= ~kPin;
        return;
      }
    }
  }
}

}  // namespace solver
