#pragma once
// TranspositionTable: the set of positions already searched, as 64-bit hashes
// in eight-way buckets of one cache line each, growing in place up to a fixed
// size. Once it has all its room, a full bucket evicts an older entry — except
// the positions on the current search path, which are pinned so that the
// search can never walk in a circle.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace solver {

class TranspositionTable {
 public:
  // At most `bytes` of entries.
  explicit TranspositionTable(size_t bytes);

  // Adds the position, pinned; false when it was already there.
  bool Insert(uint64_t key);
  // Starts fetching the position's bucket, to be looked at soon.
  void Prefetch(uint64_t key) const { __builtin_prefetch(&slots_[Bucket(Stored(key))]); }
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
  static constexpr size_t kWays = 8;  // 64 bytes: one probe is one cache line
  static constexpr std::align_val_t kPage{size_t{2} << 20};  // a large page of the system's memory
  static uint64_t Stored(uint64_t key) { return (key & ~kPin) | 1; }  // never 0, the empty slot
  size_t Bucket(uint64_t stored) const { return static_cast<size_t>((stored >> 7) & mask_) * kWays; }
  bool CanGrow() const { return mask_ + 1 < maxBuckets_; }
  void Grow();
  void AdviseLargePages(size_t room);
  // The slot that holds the position, or null.
  uint64_t* Slot(uint64_t stored);
  // Moves the pinned entries kept aside back into their buckets where there is room now.
  void Settle();

  struct LineDelete {
    void operator()(uint64_t* p) const { ::operator delete[](p, kPage); }
  };
  std::unique_ptr<uint64_t[], LineDelete> slots_;  // room for the largest table; the first size_ in use
  size_t size_ = 0;
  size_t mask_ = 0;
  size_t maxBuckets_ = 1;
  size_t used_ = 0;
  size_t victim_ = 0;
  // Pinned entries whose bucket was all pinned: a path this crowded is rare, so a short list will do.
  std::vector<uint64_t> aside_;
  bool evicted_ = false;
};

}  // namespace solver
