#pragma once
// Counts heap allocations made through operator new, so benchmarks can report
// allocations per frame. Linked into every benchmark program.
//
// With SI_BENCH_ALLOC_TRACE set in the environment, the allocations made
// between TraceBegin and TraceEnd are also grouped by call stack, and TraceEnd
// prints each stack with its count to stderr (addresses as module+offset, for
// addr2line -f -C -e <program>), so a stray allocation can be found at its cause.

#include <cstdint>

namespace bench {
uint64_t AllocationCount();

void TraceBegin();
void TraceEnd(const char* label);  // label: what was traced, for the print-out
// Leaves out what runs between them (set-up between measured frames).
void TracePause();
void TraceResume();
}  // namespace bench
