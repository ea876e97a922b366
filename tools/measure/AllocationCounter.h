#pragma once
// Counts the heap allocations of the program it is linked into: every operator
// new, and, once CountSdlAllocations() has run (before SDL starts), every SDL_malloc. The
// benchmarks report allocations per frame with it; the end-to-end tests assert
// that warm frames make none.

#include <cstdint>

namespace heap {

int64_t Allocations();
int64_t SdlAllocations();
void CountSdlAllocations();

}  // namespace heap
