#pragma once
// CardHistory: one undoable move (the list is saved under "History", oldest first).

#include <cstdint>

#include "core/GameEnums.h"

struct CardHistory {
  EField From = EField::Bag;
  int32_t FromIndex = 0;  // place of the first moved card in the source pile
  EField To = EField::Bag;
  int32_t ToIndex = 0;          // place in the target pile where they went
  bool FromParentOpen = false;  // the card left uncovered was face down and got turned (undo closes it)

  CardHistory() = default;
  CardHistory(EField _from, int32_t _fromIndex, EField _to, int32_t _toIndex, bool _fromParentOpen)
      : From(_from), FromIndex(_fromIndex), To(_to), ToIndex(_toIndex), FromParentOpen(_fromParentOpen) {}

  bool operator==(const CardHistory&) const = default;
};
