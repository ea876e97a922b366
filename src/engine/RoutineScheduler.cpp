/*
 * Runs coroutines in steps: Start gives a routine a slot and runs it to its first wait, the
 * Suspend calls record in the slot what it waits for, and each ResumeReady pass resumes, in start
 * order, those whose wait is over. Slots are reused, so a slot number counts only together with
 * its generation. Entries in order_ may outlive their routines until a pass ends, which lets a
 * step start or stop routines while the list is being walked.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace engine {
namespace {
// Sums of frame deltas drift by a few ulps; a wait of 1 s over ten 0.1-s frames ends on the tenth.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

// Destroys the frames directly instead of through End, so no owner is touched and no waiter is
// woken.
RoutineScheduler::~RoutineScheduler() {
  for (auto& s : slots_) {
    if (s.alive && s.coroutine) s.coroutine.destroy();
  }
}

uint32_t RoutineScheduler::AllocateSlot() {
  if (freeHead_ != UINT32_MAX) {
    uint32_t i = freeHead_;
    freeHead_ = slots_[i].nextFree;
    return i;
  }
  slots_.emplace_back();
  return static_cast<uint32_t>(slots_.size() - 1);
}

bool RoutineScheduler::Matches(RoutineHandle h) const {
  return h.slot < slots_.size() && slots_[h.slot].alive && slots_[h.slot].generation == h.generation;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return Matches(handle);
}

RoutineHandle RoutineScheduler::Start(SceneObject* owner, Routine routine, const char* name) {
  if (routine.empty()) return {};
  const uint32_t i = AllocateSlot();
  Slot& s = slots_[i];
  const uint32_t generation = s.generation;
  // Clears what the slot's last routine left behind; the generation is carried over so that old
  // handles still fail to match.
  s = Slot{};
  s.generation = generation;
  s.coroutine = routine.Release();
  s.owner = owner;
  s.name = name ? name : "";
  s.alive = true;
  s.coroutine.promise().scheduler = this;
  s.coroutine.promise().slot = i;
  ++owner->routineCount_;
  ++running_;
  // Listed before the first step runs, so routines started within that step come after this one.
  order_.push_back({i, generation});
  const RoutineHandle handle{i, generation};
  Run(i);
  return handle;
}

void RoutineScheduler::Run(uint32_t i) {
  slots_[i].running = true;
  // Cleared before resuming, because the next co_await sets the new wait from inside resume().
  slots_[i].wait = WaitKind::None;
  Routine::Handle h = slots_[i].coroutine;
  h.resume();
  // The step may have started routines and grown slots_: look the slot up again.
  Slot& s = slots_[i];
  s.running = false;
  if (h.done() || s.stopRequested) End(i);
}

void RoutineScheduler::End(uint32_t i) {
  Slot& s = slots_[i];
  if (!s.alive) return;
  if (s.running) {  // ends after its current step, when Run regains control
    // A frame must not be destroyed while it executes, so a routine that stops itself still runs
    // on to its next wait.
    s.stopRequested = true;
    return;
  }
  s.alive = false;
  const uint32_t myGeneration = s.generation;
  // Without this the child's waiter list would keep a slot that may soon belong to another
  // routine.
  if (s.wait == WaitKind::Routine) Unlink(i);
  // Whoever waited on this routine goes on next frame.
  uint32_t w = s.firstWaiter;
  s.firstWaiter = UINT32_MAX;
  while (w != UINT32_MAX) {
    Slot& waiter = slots_[w];
    const uint32_t next = waiter.nextWaiter;
    waiter.nextWaiter = UINT32_MAX;
    if (waiter.alive && waiter.wait == WaitKind::Routine && waiter.child.slot == i &&
        waiter.child.generation == myGeneration) {
      waiter.wait = WaitKind::NextFrame;
      // Holds the waiter back even if its turn comes later in this same pass: a child ending in
      // frame 10 lets it go on in frame 11.
      waiter.suspendFrame = time_.frameCount();
    }
    w = next;
  }
  if (s.owner) --s.owner->routineCount_;
  --running_;
  Routine::Handle h = s.coroutine;
  s.coroutine = {};
  s.owner = nullptr;
  s.generation = myGeneration + 1;
  s.nextFree = freeHead_;
  freeHead_ = i;
  // Last: destroying the frame runs destructors that may start or stop routines.
  if (h) h.destroy();
}

void RoutineScheduler::Unlink(uint32_t waiter) {
  const RoutineHandle child = slots_[waiter].child;
  if (!Matches(child)) return;
  // Points at the link itself, so removing the first waiter and removing a later one are the same
  // assignment.
  uint32_t* link = &slots_[child.slot].firstWaiter;
  while (*link != UINT32_MAX) {
    if (*link == waiter) {
      *link = slots_[waiter].nextWaiter;
      slots_[waiter].nextWaiter = UINT32_MAX;
      return;
    }
    link = &slots_[*link].nextWaiter;
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Matches(handle)) End(handle.slot);
}

void RoutineScheduler::StopAll(SceneObject* owner) {
  if (!owner || owner->routineCount_ == 0) return;
  // Walks by index, since destructors run by End may append to order_. A routine in the middle of
  // its step is only marked here and stays counted until that step ends.
  for (size_t k = 0; k < order_.size() && owner->routineCount_ > 0; ++k) {
    const Entry e = order_[k];
    if (Matches({e.slot, e.generation}) && slots_[e.slot].owner == owner) End(e.slot);
  }
}

bool RoutineScheduler::IsReady(const Slot& s) const {
  if (time_.frameCount() <= s.suspendFrame) return false;
  switch (s.wait) {
    case WaitKind::None:
      return false;
    case WaitKind::NextFrame:
      return true;
    case WaitKind::GameSeconds:
      return time_.time() + kTimeEpsilon >= s.until;
    case WaitKind::RealSeconds:
      return time_.unscaledTime() + kTimeEpsilon >= s.until;
    case WaitKind::Until:
      return s.predicate(s.predicateContext);
    case WaitKind::Routine:
      return false;  // woken by the child's end
  }
  return false;
}

void RoutineScheduler::ResumeReady() {
  // Routines started during this pass are appended and, having just run, are not ready yet.
  for (size_t k = 0; k < order_.size(); ++k) {
    // Copied, because the step run below may grow order_.
    const Entry e = order_[k];
    if (!Matches({e.slot, e.generation})) continue;
    const Slot& s = slots_[e.slot];
    if (s.running || !IsReady(s)) continue;
    Run(e.slot);
  }
  // Erased only after the walk, so that no index shifts during it.
  std::erase_if(order_, [this](const Entry& e) { return !Matches({e.slot, e.generation}); });
}

void RoutineScheduler::Suspend(uint32_t i, WaitKind kind) {
  Slot& s = slots_[i];
  s.wait = kind;
  s.suspendFrame = time_.frameCount();
}

void RoutineScheduler::SuspendOnFrame(uint32_t i) {
  Suspend(i, WaitKind::NextFrame);
}

void RoutineScheduler::SuspendOnGameSeconds(uint32_t i, double seconds) {
  Suspend(i, WaitKind::GameSeconds);
  slots_[i].until = time_.time() + seconds;
}

void RoutineScheduler::SuspendOnRealSeconds(uint32_t i, double seconds) {
  Suspend(i, WaitKind::RealSeconds);
  slots_[i].until = time_.unscaledTime() + seconds;
}

void RoutineScheduler::SuspendUntil(uint32_t i, detail::PredicateThunk thunk, void* context) {
  Suspend(i, WaitKind::Until);
  slots_[i].predicate = thunk;
  slots_[i].predicateContext = context;
}

// Waiters form a list through nextWaiter, newest first, but they resume in the order of order_. An
// empty handle matches nothing and so costs one frame.
void RoutineScheduler::SuspendOnRoutine(uint32_t i, RoutineHandle child) {
  if (!Matches(child)) {  // already over: go on next frame
    Suspend(i, WaitKind::NextFrame);
    return;
  }
  Suspend(i, WaitKind::Routine);
  slots_[i].child = child;
  slots_[i].nextWaiter = slots_[child.slot].firstWaiter;
  slots_[child.slot].firstWaiter = i;
}

// The visitor must not start routines, as appending to order_ would invalidate this loop.
void RoutineScheduler::ForEach(const std::function<void(const char*, const SceneObject*)>& visit) const {
  for (const Entry& e : order_) {
    if (Matches({e.slot, e.generation})) visit(slots_[e.slot].name, slots_[e.slot].owner);
  }
}

}  // namespace engine
