#pragma once
// TranspositionTable: the set of positions already searched, in eight-way
// buckets of one cache line each, growing in place up to a fixed size. A
// position is known by two independent hashes: the first picks its bucket and
// is kept but for the bits that the smallest table's bucket already stands
// for, and those hold bits of the second. Once it has all its room, a full
// bucket evicts an older entry — except the positions on the current search
// path, which are pinned so that the search can never walk in a circle.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace solver {

// A position's two hashes.
struct PositionKey {
  uint64_t home = 0;   // picks the bucket
  uint16_t check = 0;  // independent of `home`
  bool operator==(const PositionKey&) const = default;
};

class TranspositionTable {
 public:
  // At most `bytes` of entries.
  explicit TranspositionTable(size_t bytes);

  // Adds the position, pinned; false when it was already there.
  bool Insert(PositionKey key);
  // Starts fetching the position's bucket, to be looked at soon.
  void Prefetch(PositionKey key) const { __builtin_prefetch(&slots_[Bucket(key)]); }
  // The position left the search path: it may be evicted from now on.
  void Unpin(PositionKey key);
  // Forgets the position (one whose search was broken off, so it is not known to be a dead end).
  void Remove(PositionKey key);
  // Forgets every position (the room stays).
  void Clear();
  size_t Bytes() const { return size_ * sizeof(uint64_t); }
  // With all its room taken, it has had to forget a position.
  bool Evicted() const { return evicted_; }
  // How many bits of the second hash an entry holds.
  int CheckBits() const { return checkBits_; }

 private:
  static constexpr uint64_t kPin = uint64_t{1} << 63;
  static constexpr size_t kWays = 8;  // 64 bytes: one probe is one cache line
  static constexpr int kBucketShift = 7;
  static constexpr std::align_val_t kPage{size_t{2} << 20};  // a large page of the system's memory
  // What an entry holds (never 0, the empty slot).
  uint64_t Stored(PositionKey key) const {
    return ((key.home & ~kPin & ~checkField_) | (uint64_t{key.check} << kBucketShift & checkField_)) | 1;
  }
  size_t Bucket(PositionKey key) const { return static_cast<size_t>((key.home >> kBucketShift) & mask_) * kWays; }
  bool CanGrow() const { return mask_ + 1 < maxBuckets_; }
  void Grow();
  void AdviseLargePages(size_t room);
  // The slot of the bucket that holds the entry, or null.
  uint64_t* Slot(size_t bucket, uint64_t stored);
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
  // The bits of the first hash that every bucket's place stands for, from the smallest table on: the
  // entries keep bits of the second hash there.
  uint64_t checkField_ = 0;
  int checkBits_ = 0;
  // Pinned entries whose bucket was all pinned: a path this crowded is rare, so a short list will do.
  struct Aside {
    uint64_t stored;  // pinned
    PositionKey key;  // for its bucket once the table grows
  };
  std::vector<Aside> aside_;
  bool evicted_ = false;
};

}  // namespace solver
