#pragma once
// Counts heap allocations made through operator new, so benchmarks can report
// allocations per frame. Linked into every benchmark program.

#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}  // namespace bench
