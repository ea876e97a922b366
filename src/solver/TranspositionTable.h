#pragma once
// TranspositionTable: the set of positions already searched, in six-way
// buckets of one cache line each, growing in place up to a fixed size. A
// position is known by two independent hashes: the first picks its bucket and
// is kept whole, the second adds 16 bits that must match too. Once it has all
// its room, a full bucket evicts an older entry — except the positions on the
// current search path, which are pinned so that the search can never walk in
// a circle.

#include <array>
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
  void Prefetch(PositionKey key) const { __builtin_prefetch(&lines_[Bucket(Stored(key.home))]); }
  // The position left the search path: it may be evicted from now on.
  void Unpin(PositionKey key);
  // Forgets the position (one whose search was broken off, so it is not known to be a dead end).
  void Remove(PositionKey key);
  // Forgets every position (the room stays).
  void Clear();
  size_t Bytes() const { return linesInUse_ * sizeof(Line); }
  // With all its room taken, it has had to forget a position.
  bool Evicted() const { return evicted_; }

 private:
  static constexpr uint64_t kPin = uint64_t{1} << 63;
  static constexpr size_t kWays = 6;
  // One bucket, one cache line: a probe is one fetch.
  struct alignas(64) Line {
    std::array<uint64_t, kWays> home;  // the first hash (never 0: 0 is an empty way), its top bit the pin
    std::array<uint16_t, kWays> check;
  };
  static_assert(sizeof(Line) == 64);
  struct Entry {
    uint64_t home;
    uint16_t check;
  };
  static constexpr std::align_val_t kPage{size_t{2} << 20};  // a large page of the system's memory
  static uint64_t Stored(uint64_t home) { return (home & ~kPin) | 1; }
  size_t Bucket(uint64_t stored) const { return static_cast<size_t>((stored >> 7) & mask_); }
  bool CanGrow() const { return mask_ + 1 < maxLines_; }
  void Grow();
  void AdviseLargePages(size_t room);
  // The way of `line` that holds the position, or −1.
  static int WayOf(const Line& line, uint64_t stored, uint16_t check);
  // Puts a pinned entry kept aside into its bucket when it has an empty way.
  bool PlaceAside(const Entry& e);
  // Moves the pinned entries kept aside back into their buckets where there is room now.
  void Settle();

  struct LineDelete {
    void operator()(Line* p) const { ::operator delete[](p, kPage); }
  };
  std::unique_ptr<Line[], LineDelete> lines_;  // room for the largest table; the first linesInUse_ in use
  size_t linesInUse_ = 0;
  size_t mask_ = 0;
  size_t maxLines_ = 1;
  size_t used_ = 0;
  size_t victim_ = 0;
  // Pinned entries whose bucket was all pinned: a path this crowded is rare, so a short list will do.
  std::vector<Entry> aside_;
  bool evicted_ = false;
};

}  // namespace solver
