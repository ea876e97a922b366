#pragma once
// Counts heap allocations of this test program: every operator new, and,
// once CountSdlAllocations() has run (before SDL starts), every SDL_malloc.

#include <cstdint>

namespace e2e {

int64_t CppAllocationCount();
int64_t SdlAllocationCount();
void CountSdlAllocations();

}  // namespace e2e
