#pragma once
// ClampedMove: a move of the history whose loss of card points the floor of 0
// cut short, so that its undo gives back only what the move took (the list is
// saved under "ClampedMoves", oldest first). A store from before this record
// reads as an empty list: the undo then gives back a move's whole loss.

#include <cstdint>

#include "data/CardHistory.h"

struct ClampedMove {
  int32_t index = 0;     // the move's place in the history
  CardHistory record;    // the history's record at that place, to recognise it
  int64_t notTaken = 0;  // the points of its loss that the move could not take

  bool operator==(const ClampedMove&) const = default;
};
