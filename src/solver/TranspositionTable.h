#pragma once
// TranspositionTable: the set of positions already searched, as 64-bit hashes
// in four-way buckets, growing in place up to a fixed size. Once it has all its
// room, a full bucket evicts an older entry — except the positions on the current search path, which are
// pinned so that the search can never walk in a circle.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace solver {

class TranspositionTable {
 public:
  // At most `bytes` of entries.
  explicit TranspositionTable(size_t bytes);

  // Adds the position, pinned; false when it was already there.
  bool Insert(uint64_t key);
  // The position left the search path: it may be evicted from now on.
  void Unpin(uint64_t key);
  // Forgets the position (one whose search was broken off, so it is not known to be a dead end).
  void Remove(uint64_t key);
  // Forgets every position (the room stays).
  void Clear();
  size_t Bytes() const { return size_ * sizeof(uint64_t); }
  // With all its room taken, it has had to forget a position.
  bool Evicted() const { return evicted_; }

 private:
  static constexpr uint64_t kPin = uint64_t{1} << 63;
  static constexpr size_t kWays = 4;
  static uint64_t Stored(uint64_t key) { return (key & ~kPin) | 1; }  // never 0, the empty slot
  size_t Bucket(uint64_t stored) const { return static_cast<size_t>((stored >> 7) & mask_) * kWays; }
  enum class Placed { Found, Stored, Full };
  // Full: no empty way and no eviction asked for. `mayOverflow` lets the entry go to the next buckets.
  Placed Place(uint64_t entry, bool mayEvict, bool mayOverflow);
  bool CanGrow() const { return mask_ + 1 < maxBuckets_; }
  void Grow();
  size_t BucketAfter(size_t home, size_t b) const { return ((home / kWays + b) & mask_) * kWays; }
  // The slot that holds the position, or null.
  uint64_t* Slot(uint64_t key);

  std::unique_ptr<uint64_t[]> slots_;  // room for the largest table; the first size_ in use
  size_t size_ = 0;
  size_t mask_ = 0;
  size_t maxBuckets_ = 1;
  size_t used_ = 0;
  size_t victim_ = 0;
  bool overflowed_ = false;  // some entry lies outside its home bucket
  bool evicted_ = false;
};

}  // namespace solver
