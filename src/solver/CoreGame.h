#pragma once
// CoreGame: a hand narrowed to a few of its cards, the "core", searched to
// its end. Every other card is free: it is taken out of the piles, never
// stands in the way, and is always there when a core card needs it — as the
// lower card of a suit for a foundation, or as a card to lie on. The narrowed
// game allows every move the hand allows and more, so when no play wins it,
// none wins the hand: a "lost" answer here is exact for the whole hand.
//
// The narrowed rules (each one no stricter than the table's):
//   - A column is what stays of it with the free cards taken out: its core
//     cards from the bottom up to the first free one. Core cards that lay on
//     a free card stand as columns of their own ("loose" columns), as many as
//     there are; a loose column that empties is gone. The last card of every
//     column is face up.
//   - The core cards of the stock and the waste can all be played at any
//     time (as drawing one card a tap allows; three a tap allows fewer).
//   - A card goes onto a foundation when the core cards of its suit below it
//     are there, and comes back down when none of its suit above it is.
//   - A card (with the core cards lying on it) goes onto a core card one rank
//     higher of the other colour lying last in a column; onto a free card of
//     that kind, which starts a loose column; or, a king, onto an empty
//     column of the seven. A free card holds one card: the two cards of a
//     rank and colour share their two hosts, so when only one of those is
//     free, only one of the two lies on a free host at a time.
// Every move of the hand is one of these or none (a free card's move changes
// nothing here, a tap on the stock neither), and leaves the narrowed form of
// the hand it reaches; so a narrowed position with no win means a lost hand.
// A king in the talon is the one core card there that cannot start a column
// of its own; any other talon card with a free card to lie on starts as a
// loose column at once, holding no host, which leaves it every move it had
// and one more and takes no room from another card.

#include <cstdint>
#include <vector>

#include "solver/Search.h"

namespace solver {

class CoreGame {
 public:
  // `core`: one bit per card (bit c for card c) of the cards that are kept.
  CoreGame(const Search::State& s, uint64_t core);

  // True when no play of the narrowed hand puts every core card up; false when one does, or when
  // it reaches more than `maxPositions` positions first. Stops at the first win.
  bool Lost(uint64_t maxPositions);
  // Walks every position the narrowed hand reaches and marks those with no win; false when there
  // are more than `maxPositions` of them (nothing is marked then).
  bool WalkAll(uint64_t maxPositions);
  // After a whole walk: true when the narrowed form of `s` is a position with no win.
  bool IsDead(const Search::State& s) const;
  bool StartDead() const;
  // Positions without a win found by the whole walk.
  size_t DeadCount() const { return deadCount_; }
  uint64_t Positions() const { return positions_; }

  // Where a core card lies: on the core card of this index, or one of these.
  static constexpr uint8_t kOnBase = 52;      // the bottom of one of the seven columns
  static constexpr uint8_t kOnFree = 53;      // the bottom of a loose column, holding no shared free host
  static constexpr uint8_t kOnFreeHost = 54;  // the bottom of a loose column, on the one free host it shares
  static constexpr uint8_t kTalon = 55;       // in the stock or the waste
  static constexpr uint8_t kFoundation = 56;
  static constexpr uint8_t kFaceDown = 0x80;  // flag on the place

 private:
  using Places = std::array<uint8_t, kDeckSize>;
  static constexpr int8_t kNo = -1;
  static constexpr uint32_t kMissing = UINT32_MAX;

  Places Narrow(const Search::State& s) const;
  // Calls visit(child) for every position one move away.
  template <typename Visit>
  void ForEachChild(const Places& at, Visit&& visit) const;
  // Card i may go onto a free card it could lie on: there is one that no core card holds.
  bool HasFreeHost(const Places& at, int i) const;
  // Card i and the other core card of its rank and colour have one free host between them.
  bool SharesOneFreeHost(int i) const;
  // kOnFreeHost for a card that shares one free host, else kOnFree.
  uint8_t FreeHostPlace(int i) const;
  bool AllUp(const Places& at) const;
  uint64_t HashOf(const Places& at) const;
  // The entry holding the position, or kMissing.
  uint32_t Find(const Places& at, uint64_t hash) const;
  // The entry of the position, added when new; `added` says which.
  uint32_t Add(const Places& at, bool& added);
  void Clear();

  int count_ = 0;                                         // core cards
  std::array<CardId, kDeckSize> card_{};                  // core index -> card
  std::array<int8_t, kDeckSize> index_{};                 // card -> core index, kNo when free
  std::array<int8_t, kDeckSize> lower_{};                 // the core card of the same suit next below, kNo none
  std::array<int8_t, kDeckSize> higher_{};                // … next above
  std::array<std::array<int8_t, 2>, kDeckSize> hosts_{};  // the core cards it may lie on
  std::array<int8_t, kDeckSize> freeHosts_{};             // how many of the cards it may lie on are free
  std::array<int8_t, kDeckSize> twin_{};                  // the core card that shares its hosts, kNo none
  Places start_{};

  uint64_t positions_ = 0;
  size_t deadCount_ = 0;
  bool walked_ = false;
  // The positions seen, `count_` bytes each, found through an open-addressed set of their hashes.
  std::vector<uint8_t> entries_;
  std::vector<uint64_t> hashes_;
  std::vector<uint32_t> slots_;  // entry + 1, 0 empty
  std::vector<bool> dead_;
};

}  // namespace solver
