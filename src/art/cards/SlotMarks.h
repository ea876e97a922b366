#pragma once
// The marks of empty places on the table: a foundation waits for an ace (an
// "A" in an outlined slot), the empty stock shows where it turns over (a
// recycle arrow). Both are drawn light on a dark, see-through slot, so they
// read on every felt.

#include "art/ArtLibrary.h"

namespace art::cards {

void DrawFoundationSlot(cairo_t* cr, double w, double h);
void DrawStockSlot(cairo_t* cr, double w, double h);
// "slot_foundation" and "slot_stock".
void RegisterSlotMarks(ArtLibrary& library);

}  // namespace art::cards
