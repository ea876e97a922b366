#include "engine/Routine.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Coroutine frames are carved from large slabs and recycled through free lists by
// size class, so starting a routine costs no heap allocation once the lists are
// warm, and a new routine size or more routines at once than before only takes
// the next piece of the current slab. The pool holds at most the largest number of
// frames of each class that were alive at once (plus one slab's unused tail), so it
// does not grow with play time. The cache belongs to the allocator, not to the
// game; it is never read for logic. It is never torn down: a routine whose owner
// is a static of another file may end after this file's statics are gone.
class FramePool {
 public:
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 128;          // up to 8 KiB; larger frames use the heap
  static constexpr std::size_t kSlabBytes = 64 * 1024;  // one heap allocation serves many frames

  void* Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (cls >= kClasses) return ::operator new(size);
    if (FreeNode* n = free_[cls]) {
      Unpoison(n, cls * kGranule);
      free_[cls] = n->next;
      return n;
    }
    return Carve(cls * kGranule);
  }
  void Release(void* p, std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (cls >= kClasses) {
      ::operator delete(p);
      return;
    }
    auto* n = static_cast<FreeNode*>(p);
    n->next = free_[cls];
    free_[cls] = n;
    // A resumed or destroyed frame that was already released is a fault the sanitizer should see.
    Poison(reinterpret_cast<char*>(n) + sizeof(FreeNode), cls * kGranule - sizeof(FreeNode));
  }
 private:
  struct FreeNode {
    FreeNode* next;
  };
  // Slabs are chained through their first granule (so they stay reachable); frames follow it.
  struct Slab {
    Slab* next;
  };

  static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

  void* Carve(std::size_t bytes) {
    if (!slab_ || used_ + bytes > kSlabBytes) {
      auto* slab = static_cast<Slab*>(::operator new(kSlabBytes));
      slab->next = slab_;
      slab_ = slab;
      used_ = kGranule;
      Poison(reinterpret_cast<char*>(slab) + used_, kSlabBytes - used_);
    }
    char* frame = reinterpret_cast<char*>(slab_) + used_;
    used_ += bytes;
    Unpoison(frame, bytes);
    return frame;
  }

  static void Poison(void* p, std::size_t n) {
#if defined(__SANITIZE_ADDRESS__)
    __asan_poison_memory_region(p, n);
#else
    (void)p, (void)n;
#endif
  }
  static void Unpoison(void* p, std::size_t n) {
#if defined(__SANITIZE_ADDRESS__)
    __asan_unpoison_memory_region(p, n);
#else
    (void)p, (void)n;
#endif
  }

  FreeNode* free_[kClasses] = {};
  Slab* slab_ = nullptr;
  std::size_t used_ = 0;  // bytes of the newest slab handed out
};

constinit FramePool g_frames;

FramePool& Frames() {
  return g_frames;
}

RoutineScheduler& SchedulerOf(Routine::Handle h) {
  return *h.promise().scheduler;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  return Frames().Allocate(size);
}
void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
  Frames().Release(p, size);
}

void Routine::promise_type::unhandled_exception() noexcept {
  Log::Error("A routine threw an exception; exceptions must not cross the game's code");
  std::abort();
}

void Routine::await_suspend(Handle awaiting) noexcept {
  RoutineScheduler& s = SchedulerOf(awaiting);
  SceneObject* owner = s.OwnerOf(awaiting.promise().slot);
  RoutineHandle child = owner->StartRoutine(std::move(*this));
  s.SuspendOnRoutine(awaiting.promise().slot, child);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  SchedulerOf(h).SuspendOnFrame(h.promise().slot);
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  SchedulerOf(h).SuspendOnGameSeconds(h.promise().slot, seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
  SchedulerOf(h).SuspendOnRealSeconds(h.promise().slot, seconds);
}

namespace detail {
void SuspendUntil(Routine::Handle h, PredicateThunk thunk, void* context) noexcept {
  SchedulerOf(h).SuspendUntil(h.promise().slot, thunk, context);
}
void SuspendOnRoutine(Routine::Handle h, RoutineHandle child) noexcept {
  SchedulerOf(h).SuspendOnRoutine(h.promise().slot, child);
}
}  // namespace detail

}  // namespace engine
