#pragma once
// Runs the routines of every scene object: starts them, resumes those whose
// wait is over once per frame, and stops them safely, even from inside one.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class SceneObject;
class Time;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time);
  ~RoutineScheduler();

  RoutineHandle Start(SceneObject* owner, Routine routine, const char* name);
  // A running routine (the caller itself) ends after its current step.
  void Stop(RoutineHandle handle);
  void StopAll(SceneObject* owner);
  bool IsRunning(RoutineHandle handle) const;
  // The frame's routine phase.
  void ResumeReady();
  size_t runningCount() const { return running_; }
  // Debug listing: name and owner of every routine that has not ended.
  void ForEach(const std::function<void(const char* name, const SceneObject* owner)>& visit) const;

  // Used by the awaiters.
  void SuspendOnFrame(uint32_t slot);
  void SuspendOnGameSeconds(uint32_t slot, double seconds);
  void SuspendOnRealSeconds(uint32_t slot, double seconds);
  void SuspendUntil(uint32_t slot, detail::PredicateThunk thunk, void* context);
  void SuspendOnRoutine(uint32_t slot, RoutineHandle child);
  SceneObject* OwnerOf(uint32_t slot) const { return slots_[slot].owner; }

 private:
  struct Slot {
    Routine::Handle coroutine;
    SceneObject* owner = nullptr;
    const char* name = "";
    uint32_t generation = 0;
    bool alive = false;
    bool running = false;
    bool stopRequested = false;
    WaitKind wait = WaitKind::None;
    uint64_t suspendFrame = 0;
    double until = 0;
    detail::PredicateThunk predicate = nullptr;
    void* predicateContext = nullptr;
    RoutineHandle child;                // while waiting on a routine
    uint32_t firstWaiter = UINT32_MAX;  // routines waiting on this one, chained
    uint32_t nextWaiter = UINT32_MAX;
    uint32_t nextFree = UINT32_MAX;
  };
  struct Entry {
    uint32_t slot;
    uint32_t generation;
  };

  uint32_t AllocateSlot();
  void Run(uint32_t slot);
  void End(uint32_t slot);
  bool IsReady(const Slot& s) const;
  void Unlink(uint32_t waiter);
  bool Matches(RoutineHandle h) const;
  void Suspend(uint32_t slot, WaitKind kind);

  const Time& time_;
  std::vector<Slot> slots_;
  std::vector<Entry> order_;  // start order; dead entries are swept after each phase
  uint32_t freeHead_ = UINT32_MAX;
  size_t running_ = 0;
};

}  // namespace engine
