#pragma once
// Counts the heap allocations of the program it is linked into: every operator
// new, and, once CountSdlAllocations() has run (before SDL starts), every SDL_malloc. The
// benchmarks report allocations per frame with it; the end-to-end tests assert
// that warm frames make none.
//
// With SI_BENCH_ALLOC_TRACE set in the environment, the allocations made
// between TraceBegin and TraceEnd are also grouped by call stack, and TraceEnd
// prints each stack with its count to stderr (addresses as module+offset, for
// addr2line -f -C -e <program>), so a stray allocation can be found at its cause.

#include <cstdint>

namespace heap {

int64_t Allocations();
int64_t SdlAllocations();
void CountSdlAllocations();

void TraceBegin();
void TraceEnd(const char* label);  // label: what was traced, for the print-out
// Leaves out what runs between them (set-up between measured frames).
void TracePause();
void TraceResume();

}  // namespace heap
