#pragma once
// CardDifficult: reworks a freshly shuffled deck before it is dealt so that, in
// the columns, more face-down cards lie under a card one rank higher of the
// other colour (when that card is played away, the one under it can follow).
// Only identities are exchanged between records; the deck keeps each card once.

#include <vector>

#include "core/GameEnums.h"
#include "data/CardData.h"

class CardDifficult {
 public:
  // Adjusts the 52-card deck in place (deal indices of the table).
  void CheckDifficult(std::vector<CardData>& _deck);
  // The random pass over indices `_start` … `_end` − 1: the pairs made.
  int CheckDifficult(std::vector<CardData>& _deck, int _start, int _end);
  // The forced pass: `_forceCount` attempts on unpaired places; the pairs made.
  int CheckDifficult(std::vector<CardData>& _deck, int _start, int _end, int _forceCount);
  // The index of a card to put just above `_cardIndex`, or −1.
  int FindStackableCardIndex(const std::vector<CardData>& _deck, int _cardIndex) const;
  // `_a` is one rank higher than `_b` and of the other colour.
  static bool IsStackable(ECard _a, ECard _b);
  void Swap(std::vector<CardData>& _deck, int _a, int _b);
  void AddCheckIndex(int _i);
  bool IsSkipIndex(int _skip) const;

  std::vector<int> CheckedIndex;

 private:
  // Makes the card at `i` + 1 fit on the card at `i`, taking the card from `j`.
  void Pair(std::vector<CardData>& _deck, int i, int j);
  std::vector<int> candidates_;
};
