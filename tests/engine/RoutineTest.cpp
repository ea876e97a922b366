/*
 * Pins down in which frame a routine resumes after each kind of wait, and what stopping,
 * deactivating or destroying does to it. Scene objects start coroutines that leave marks or set
 * flags, and the tests run frames by hand and compare. Because a routine runs inside
 * StartRoutine() up to its first wait, what it does before that belongs to the frame count at the
 * start. The last tests cover reuse: handles whose slot has a new routine, and coroutine frames
 * returned to a pool.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/EngineFixture.h"

using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::SceneObject;
using engine::WaitRealSeconds;
using engine::WaitSeconds;
using engine::WaitUntil;

namespace {

// Records which frame each step of its routines ran in.
class Recorder : public SceneObject {
 public:
  Recorder() : SceneObject("Recorder") {}
  // Step and frame number, in the order the steps ran.
  std::vector<std::pair<int, uint64_t>> marks;
  void Mark(int step) { marks.emplace_back(step, engine().time().frameCount()); }
  // Gives the first frame in which the step ran, even if it ran again later. UINT64_MAX means that
  // it has not run, which the tests use as "not yet".
  uint64_t FrameOf(int step) const {
    for (auto& m : marks)
      if (m.first == step) return m.second;
    return UINT64_MAX;
  }

  // Marks ten times the step at once and the step itself after the wait: step 1 leaves 10 at the
  // start and 1 at the end.
  Routine WaitThenMark(double seconds, int step) {
    Mark(step * 10);
    co_await WaitSeconds(seconds);
    Mark(step);
  }
  Routine RealWaitThenMark(double seconds, int step) {
    co_await WaitRealSeconds(seconds);
    Mark(step);
  }
  // With 0 frames there is no wait at all, so the mark is made and the routine ends inside
  // StartRoutine().
  Routine FramesThenMark(int frames, int step) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    Mark(step);
  }
  // The child is started as a routine of its own and awaited through its handle.
  Routine ParentOf(int childFrames) {
    Mark(1);
    co_await StartRoutine(FramesThenMark(childFrames, 2));
    Mark(3);
  }
  Routine StopsAllThenGoesOn() {
    Mark(1);
    StopAllRoutines();
    Mark(2);  // the current step still finishes
    co_await NextFrame();
    Mark(3);  // never reached
  }
  // Has no end of its own, so it runs until it or its owner is stopped.
  Routine Forever(int step) {
    for (;;) {
      Mark(step);
      co_await NextFrame();
    }
  }
};

class Waiter : public SceneObject {
 public:
  Waiter() : SceneObject("Waiter") {}
  bool resumed = false;
  // Waits for a routine that another object owns. The handle is a parameter by value, so the
  // coroutine keeps its own copy across the wait.
  Routine AwaitOther(RoutineHandle other) {
    co_await other;
    resumed = true;
  }
};

using RoutineTest = testsupport::EngineFixture;

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
  auto* r = engine().root().AddChild<Recorder>();
  r->StartRoutine(r->WaitThenMark(1.0, 1));
  ASSERT_EQ(r->marks.size(), 1u) << "the first step runs inside StartRoutine";
  EXPECT_EQ(r->marks[0].first, 10);
  EXPECT_EQ(r->runningRoutineCount(), 1);
}

TEST_F(RoutineTest, WaitSecondsResumesOnTheFirstFrameThatReachesTheWait) {
  struct Case {
    double wait, dt;
    uint64_t expectedFrame;
  };
  // Started before frame 1; frame n has accumulated n * dt.
  const Case cases[] = {
      {1.0, 0.1, 10}, {1.0, 0.3, 4}, {0.0, 0.1, 1}, {0.05, 0.1, 1}, {0.25, 0.05, 5}, {2.0, 1.0 / 60, 120},
  };
  // With frames of 0.3, three give 0.9 and four give 1.2, so a wait of 1.0 ends on frame 4. A wait
  // of 0 still takes one frame. Ten times 0.1 added up as doubles falls just short of 1.0, so
  // comparing such a sum without any tolerance would resume on frame 11 instead of 10.
  for (const Case& c : cases) {
    auto* r = engine().root().AddChild<Recorder>();
    // The frame counter runs on from case to case, so each one counts from its own start.
    const uint64_t base = engine().time().frameCount();
    r->StartRoutine(r->WaitThenMark(c.wait, 1));
    // Stops after 400 frames, well beyond the longest case of 120, so a wait that never ends fails
    // the check.
    for (int i = 0; i < 400 && r->FrameOf(1) == UINT64_MAX; ++i) Step(1, c.dt);
    EXPECT_EQ(r->FrameOf(1) - base, c.expectedFrame) << "wait " << c.wait << " with frames of " << c.dt;
    r->Destroy();
    Step();
  }
}

TEST_F(RoutineTest, TimeScaleZeroPausesGameWaitsButNotRealWaits) {
  auto* r = engine().root().AddChild<Recorder>();
  r->StartRoutine(r->WaitThenMark(0.5, 1));
  r->StartRoutine(r->RealWaitThenMark(0.5, 2));
  engine().time().setTimeScale(0);
  // Six seconds of real time, far more than either wait of 0.5 needs.
  Step(60, 0.1);
  EXPECT_EQ(r->FrameOf(1), UINT64_MAX) << "game-time wait must not end while time is frozen";
  EXPECT_NE(r->FrameOf(2), UINT64_MAX) << "unscaled wait must end";
  engine().time().setTimeScale(1);
  // Five frames of 0.1 are exactly the 0.5 still to wait, since the frozen frames counted for
  // nothing.
  Step(5, 0.1);
  EXPECT_NE(r->FrameOf(1), UINT64_MAX);
}

TEST_F(RoutineTest, AwaitingAChildResumesOnTheFrameAfterTheChildEnds) {
  for (int childFrames : {0, 1, 3}) {
    auto* r = engine().root().AddChild<Recorder>();
    const uint64_t base = engine().time().frameCount();
    r->StartRoutine(r->ParentOf(childFrames));
    // The parent needs childFrames + 1 frames; the other two are spare. With 3, the child marks on
    // frame 3 and the parent on frame 4. With 0, the child has ended before it is awaited, and the
    // parent still waits one frame.
    Step(childFrames + 3);
    ASSERT_NE(r->FrameOf(2), UINT64_MAX);
    ASSERT_NE(r->FrameOf(3), UINT64_MAX);
    EXPECT_EQ(r->FrameOf(2) - base, static_cast<uint64_t>(childFrames)) << "child of " << childFrames << " frames";
    EXPECT_EQ(r->FrameOf(3), r->FrameOf(2) + 1) << "parent resumes the frame after the child ends";
    r->Destroy();
    Step();
  }
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrameOn) {
  auto* r = engine().root().AddChild<Recorder>();
  bool flag = true;
  struct Holder : SceneObject {
    Holder() : SceneObject("Holder") {}
    bool done = false;
    // Takes a pointer so that the test can change the flag while the routine waits.
    Routine Run(bool* flag) {
      co_await WaitUntil([flag] { return *flag; });
      done = true;
    }
  };
  auto* h = r->AddChild<Holder>();
  h->StartRoutine(h->Run(&flag));
  EXPECT_FALSE(h->done) << "a true predicate still waits for the next frame";
  // Cleared before any frame has run, so the routine would be done by now only if it had looked at
  // the flag on starting.
  flag = false;
  Step(3);
  EXPECT_FALSE(h->done);
  flag = true;
  Step();
  EXPECT_TRUE(h->done);
}

TEST_F(RoutineTest, StopAllRoutinesFromInsideEndsAfterTheCurrentStep) {
  auto* r = engine().root().AddChild<Recorder>();
  r->StartRoutine(r->Forever(7));
  r->StartRoutine(r->StopsAllThenGoesOn());
  // Both marks are made inside StartRoutine(), before a frame has passed.
  EXPECT_EQ(r->FrameOf(2), r->FrameOf(1)) << "the step that stopped everything finishes";
  EXPECT_EQ(r->runningRoutineCount(), 0);
  Step(3);
  EXPECT_EQ(r->FrameOf(3), UINT64_MAX);
  int sevens = 0;
  for (auto& m : r->marks) sevens += m.first == 7;
  EXPECT_EQ(sevens, 1) << "the other routine never ran again";
}

TEST_F(RoutineTest, DeactivatingAnOwnerStopsItsRoutinesAndTheirChildren) {
  auto* parent = engine().root().AddChild<Recorder>();
  auto* child = parent->AddChild<Recorder>();
  parent->StartRoutine(parent->Forever(1));
  child->StartRoutine(child->Forever(2));
  Step(2);
  // Only the parent is switched off; the child's routine must stop because its parent is inactive.
  parent->SetActive(false);
  const size_t before = parent->marks.size() + child->marks.size();
  Step(5);
  EXPECT_EQ(parent->marks.size() + child->marks.size(), before);
  EXPECT_EQ(engine().routines().runningCount(), 0u);
  // Starting on an inactive owner warns and runs nothing.
  logs.Clear();
  // The child's own switch was not touched, yet it counts as inactive under its parent. The handle
  // is invalid and the log names the routine by the second argument.
  EXPECT_FALSE(child->StartRoutine(child->Forever(3), "Forever").valid());
  EXPECT_TRUE(logs.Contains("Forever"));
  EXPECT_EQ(child->FrameOf(3), UINT64_MAX);
}

TEST_F(RoutineTest, DestroyingTheOwnerOfAnAwaitedRoutineLetsTheWaiterGoOn) {
  auto* victim = engine().root().AddChild<Recorder>();
  auto* waiter = engine().root().AddChild<Waiter>();
  const RoutineHandle awaited = victim->StartRoutine(victim->Forever(1));
  waiter->StartRoutine(waiter->AwaitOther(awaited));
  Step(2);
  EXPECT_FALSE(waiter->resumed);
  victim->Destroy();
  // The victim still exists during this frame and goes at its end, so the waiter can notice only
  // in the next one.
  Step(1);  // destroyed at the end of this frame
  EXPECT_FALSE(engine().routines().IsRunning(awaited));
  Step(1);
  EXPECT_TRUE(waiter->resumed);
  EXPECT_EQ(waiter->runningRoutineCount(), 0);
}

TEST_F(RoutineTest, StoppedHandlesStaySafeWhenSlotsAreReused) {
  auto* r = engine().root().AddChild<Recorder>();
  const RoutineHandle first = r->StartRoutine(r->Forever(1));
  r->StopRoutine(first);
  const RoutineHandle second = r->StartRoutine(r->Forever(2));
  // Both handles share a slot, so the slot alone can't tell them apart; the stale one has to be
  // recognised by something more.
  EXPECT_EQ(first.slot, second.slot) << "the slot is recycled";
  r->StopRoutine(first);  // stale: must not stop the new one
  EXPECT_TRUE(engine().routines().IsRunning(second));
  Step(2);
  EXPECT_EQ(r->marks.back().first, 2);
}

TEST_F(RoutineTest, AwaitingARoutineValueStartsItOnTheSameOwner) {
  struct Owner : SceneObject {
    Owner() : SceneObject("Owner") {}
    int steps = 0;
    Routine Inner() {
      ++steps;
      co_await NextFrame();
      ++steps;
    }
    Routine Outer() {
      // Awaits the routine itself and not a handle, so the await also starts it. Steps go to 1 at
      // the start, 2 when Inner() ends after a frame, and 3 when Outer() resumes a frame later.
      // Meanwhile both count as running on this owner.
      co_await Inner();
      ++steps;
    }
  };
  auto* o = engine().root().AddChild<Owner>();
  o->StartRoutine(o->Outer());
  EXPECT_EQ(o->steps, 1);
  EXPECT_EQ(o->runningRoutineCount(), 2);
  Step();
  EXPECT_EQ(o->steps, 2);
  Step();
  EXPECT_EQ(o->steps, 3);
  EXPECT_EQ(o->runningRoutineCount(), 0);
}

// Routines whose frames hold little, a few KiB, or more than the pool serves.
struct FrameOwner : SceneObject {
  FrameOwner() : SceneObject("FrameOwner") {}
  std::vector<int> results;
  // One copy of the seed is a local and the other the parameter. Both must survive the wait to
  // give twice the seed.
  Routine Small(int seed) {
    int a = seed;
    co_await NextFrame();
    results.push_back(a + seed);
  }
  template <size_t N>
  Routine Filled(int seed) {
    // The array is used on both sides of the wait, so it has to live in the coroutine's frame and
    // N sets the frame's size. With 4-byte ints, 400 of them take 1600 bytes and 4000 take 16000.
    std::array<int, N> held;
    held.fill(seed);
    co_await NextFrame();
    int sum = 0;
    for (int v : held) sum += v;
    // The average of the array is the seed again, so the result is twice the seed, as in Small().
    // A seed of 4 with 400 elements gives 1600 / 400 + 4 = 8.
    results.push_back(sum / static_cast<int>(N) + seed);
  }
};

// Frames go back to the pool when their routines end and are handed out again:
// many at once, of small, large and heap-sized frames, round after round, each
// routine still sees only its own state across its waits.
TEST_F(RoutineTest, ReusedFramesKeepEachRoutinesOwnState) {
  auto* o = engine().root().AddChild<FrameOwner>();
  constexpr int kAtOnce = 60;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    o->results.clear();
    for (int i = 0; i < kAtOnce; ++i) {
      // Twenty of each size per round, mixed, so that neighbouring starts need different frames.
      switch (i % 3) {
        case 0:
          o->StartRoutine(o->Small(i));
          break;
        case 1:
          o->StartRoutine(o->Filled<400>(i));  // a few KiB
          break;
        default:
          o->StartRoutine(o->Filled<4000>(i));  // larger than the pool serves
          break;
      }
    }
    EXPECT_EQ(o->runningRoutineCount(), kAtOnce);
    Step();
    ASSERT_EQ(o->results.size(), static_cast<size_t>(kAtOnce));
    // Results are added as the routines resume, so finding 2 * i at place i also shows that they
    // resume in the order they were started.
    for (int i = 0; i < kAtOnce; ++i) EXPECT_EQ(o->results[static_cast<size_t>(i)], 2 * i) << i;
    // All have ended, so their frames are free again before the next round starts.
    EXPECT_EQ(o->runningRoutineCount(), 0);
  }
}

}  // namespace
