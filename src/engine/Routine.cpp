#include "engine/Routine.h"

#include <cstdlib>
#include <new>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Coroutine frames are recycled through free lists by size class, so a routine
// started every frame costs no heap allocation once the lists are warm. The
// cache belongs to the allocator, not to the game; it is never read for logic.
class FramePool {
 public:
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 64;  // up to 4 KiB; larger frames use the heap

  void* Allocate(std::size_t size) {
    const std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls >= kClasses) return ::operator new(size);
    if (FreeNode* n = free_[cls]) {
      free_[cls] = n->next;
      return n;
    }
    return ::operator new(cls* kGranule);
  }
  void Release(void* p, std::size_t size) {
    const std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls >= kClasses) {
      ::operator delete(p);
      return;
    }
    auto* n = static_cast<FreeNode*>(p);
    n->next = free_[cls];
    free_[cls] = n;
  }
  ~FramePool() {
    for (auto*& head : free_) {
      while (head) {
        FreeNode* next = head->next;
        ::operator delete(head);
        head = next;
      }
    }
  }

 private:
  struct FreeNode {
    FreeNode* next;
  };
  FreeNode* free_[kClasses] = {};
};

FramePool& Frames() {
  static FramePool pool;
  return pool;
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
