/*
 * Replaces the global operator new and delete with versions on top of malloc and free that count
 * requests, and can give SDL functions that keep a separate count. While a trace is running,
 * operator new also files its call stack through Record in a fixed table, where equal stacks share
 * one entry. TraceBegin clears the table, TracePause and TraceResume switch the filing off and on
 * in between, and TraceEnd prints the result.
 */
#include "AllocationCounter.h"

#include <SDL.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {
std::atomic<int64_t> g_allocations{0};  // relaxed: a count, not a synchronisation
// Kept apart from g_allocations: SDL's requests go straight to malloc, so they are neither in that
// total nor in the trace.
std::atomic<int64_t> g_sdlAllocations{0};

// The stack table lives in static storage: recording must not allocate.
constexpr int kDepth = 20;
constexpr int kStacks = 2048;
// One distinct call stack and how often it was seen; only the first `depth` entries of `frames`
// are filled.
struct Stack {
  void* frames[kDepth];
  int depth;
  uint64_t count;
};
Stack g_stacks[kStacks];
int g_stackCount = 0;
uint64_t g_untraced = 0;  // stacks past the table's end
std::atomic<bool> g_tracing{false};
// True from TraceBegin to TraceEnd, also during a pause, so that TraceResume knows whether there
// is a trace to resume.
bool g_traceOpen = false;
// Set while this thread is inside Record, so an allocation made by the recording itself returns at
// once instead of recursing.
thread_local bool t_inTrace = false;

// The environment is read once, on the first call; a later change of the variable has no effect.
bool TraceWanted() {
  static const bool wanted = std::getenv("SI_BENCH_ALLOC_TRACE") != nullptr;
  return wanted;
}

// Not inlined, so the first recorded frame is operator new's.
__attribute__((noinline)) void Record() {
  if (!g_tracing.load(std::memory_order_relaxed) || t_inTrace) return;
  t_inTrace = true;
  // One slot more than is kept, because the first frame is Record's own: 21 frames captured leave
  // a depth of 20.
  void* frames[kDepth + 1];
  const int depth = backtrace(frames, kDepth + 1) - 1;  // without Record itself
  void** own = frames + 1;
  int i = 0;
  // A linear search, comparing depth first and then the addresses. Ending with i equal to
  // g_stackCount means the stack is new.
  for (; i < g_stackCount; ++i) {
    if (g_stacks[i].depth == depth && std::memcmp(g_stacks[i].frames, own, sizeof(void*) * depth) == 0) break;
  }
  if (i < g_stackCount) {
    ++g_stacks[i].count;
  } else if (g_stackCount < kStacks && depth > 0) {
    Stack& s = g_stacks[g_stackCount++];
    std::memcpy(s.frames, own, sizeof(void*) * depth);
    s.depth = depth;
    s.count = 1;
  } else {
    ++g_untraced;
  }
  t_inTrace = false;
}

// "module +offset", the form addr2line reads for programs and shared libraries alike.
void PrintFrame(void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname) {
    std::fprintf(stderr, "? %p\n", address);
    return;
  }
  static char self[4096];
  if (!self[0]) {
    // readlink does not terminate the string, hence the byte held back and the zero written after
    // it. On failure the path stays empty.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    self[n > 0 ? n : 0] = 0;
  }
  // The program's own path comes back as it was started; name it absolutely.
  const bool program = info.dli_fname[0] != '/';
  const auto offset = static_cast<char*>(address) - static_cast<char*>(info.dli_fbase) - 1;  // the call, not the return
  std::fprintf(stderr, "%s +%#lx\n", program ? self : info.dli_fname, static_cast<unsigned long>(offset));
}

void* SdlMalloc(size_t n) {
  g_sdlAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n);
}
void* SdlCalloc(size_t n, size_t size) {
  g_sdlAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::calloc(n, size);
}
// Counts each call, even one that resizes the block where it stands.
void* SdlRealloc(void* p, size_t n) {
  g_sdlAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::realloc(p, n);
}
void SdlFree(void* p) {
  std::free(p);
}
}  // namespace

namespace heap {

int64_t Allocations() {
  return g_allocations.load(std::memory_order_relaxed);
}

int64_t SdlAllocations() {
  return g_sdlAllocations.load(std::memory_order_relaxed);
}

// Only the first call has an effect. It must come before SDL allocates, so that each block is
// released by the partner of the function that made it.
void CountSdlAllocations() {
  static bool done = false;
  if (done) return;
  done = true;
  SDL_SetMemoryFunctions(SdlMalloc, SdlCalloc, SdlRealloc, SdlFree);
}

void TraceBegin() {
  if (!TraceWanted()) return;
  g_stackCount = 0;
  g_untraced = 0;
  void* warm[1];
  backtrace(warm, 1);  // loads the unwinder before the first traced allocation
  g_traceOpen = true;
  g_tracing = true;
}

void TracePause() {
  g_tracing = false;
}

void TraceResume() {
  g_tracing = g_traceOpen;
}

void TraceEnd(const char* label) {
  // Off before printing, so that nothing allocated by the print-out is filed in the table being
  // read.
  g_tracing = false;
  // Closes the trace as it tests it, so a second TraceEnd, or one with no trace begun, prints
  // nothing.
  if (!std::exchange(g_traceOpen, false)) return;
  std::fprintf(stderr, "== allocations in %s: %d stacks, %llu beyond the table\n", label, g_stackCount,
               static_cast<unsigned long long>(g_untraced));
  // Stacks come out in the order they were first seen, not by count, each with its innermost frame
  // first.
  for (int i = 0; i < g_stackCount; ++i) {
    std::fprintf(stderr, "-- %llu x\n", static_cast<unsigned long long>(g_stacks[i].count));
    for (int f = 0; f < g_stacks[i].depth; ++f) PrintFrame(g_stacks[i].frames[f]);
  }
}

}  // namespace heap

// A request for 0 bytes asks malloc for 1, since operator new must return a non-null pointer even
// then.
void* operator new(size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Record();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the single-object form, which does the counting; adding to the counter here would
// count an array twice.
void* operator new[](size_t n) {
  return operator new(n);
}
// All the forms of delete end in free, which is right for both malloc and aligned_alloc, the two
// sources of memory here.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
  std::free(p);
}
// Reports failure by returning null, so it calls malloc itself rather than the throwing form.
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Record();
  return std::malloc(n ? n : 1);
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Record();
  return std::malloc(n ? n : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void* operator new(size_t n, std::align_val_t a) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Record();
  const size_t align = static_cast<size_t>(a);
  // The size is rounded up to a multiple of the alignment, as aligned_alloc asks: 100 bytes at
  // alignment 64 become 128.
  if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t n, std::align_val_t a) {
  return operator new(n, a);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
  std::free(p);
}
