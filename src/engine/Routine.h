#pragma once
// Resumable routines on C++20 coroutines.
//
//   Routine ProcessFoo() { ...; co_await WaitSeconds(1); ...; co_await StartRoutine(ProcessBar()); }
//   owner.StartRoutine(ProcessFoo(), "ProcessFoo");
//
// A Routine is lazily started: nothing runs until an owner starts it, and then
// it runs at once up to its first wait. Waits:
//   co_await NextFrame();            resumes on the next frame
//   co_await WaitSeconds(t);         game time (scaled; stops while timeScale is 0)
//   co_await WaitRealSeconds(t);     unscaled time
//   co_await WaitUntil(pred);        checked once per frame from the next frame on
//   co_await owner.StartRoutine(r);  resumes on the frame after that routine ends
//   co_await SomeRoutine();          the same, started on the awaiting routine's owner
// Frames come from a pool, so waiting and resuming allocate nothing.
// Coroutine lambdas must not capture: pass parameters by value, members through this.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class SceneObject;
class RoutineScheduler;

// Identifies a started routine; stays safe to use after the routine ended.
struct RoutineHandle {
  uint32_t slot = UINT32_MAX;
  uint32_t generation = 0;
  bool valid() const { return slot != UINT32_MAX; }
  bool operator==(const RoutineHandle&) const = default;

  // Awaiting a handle waits until that routine has ended (finished or stopped).
  bool await_ready() const noexcept { return false; }
  template <typename Promise>
  void await_suspend(std::coroutine_handle<Promise> h) const noexcept;
  void await_resume() const noexcept {}
};

class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    uint32_t slot = UINT32_MAX;

    Routine get_return_object() noexcept { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool empty() const { return !h_; }
  Handle Release() { return std::exchange(h_, {}); }

  // Awaiting a Routine starts it on the awaiting routine's owner and waits for its end.
  bool await_ready() const noexcept { return false; }
  void await_suspend(Handle awaiting) noexcept;
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// --- waits ------------------------------------------------------------------

enum class WaitKind : uint8_t { None, NextFrame, GameSeconds, RealSeconds, Until, Routine };

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  double seconds;
  explicit WaitSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  double seconds;
  explicit WaitRealSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

namespace detail {
using PredicateThunk = bool (*)(void*);
void SuspendUntil(Routine::Handle h, PredicateThunk thunk, void* context) noexcept;
void SuspendOnRoutine(Routine::Handle h, RoutineHandle child) noexcept;
}  // namespace detail

// The predicate lives in the awaiting frame for the whole wait, so a [&] lambda is fine.
template <typename Pred>
struct WaitUntil {
  Pred pred;
  explicit WaitUntil(Pred p) : pred(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    detail::SuspendUntil(
        h, [](void* c) { return static_cast<bool>((*static_cast<Pred*>(c))()); }, &pred);
  }
  void await_resume() const noexcept {}
};
template <typename Pred>
WaitUntil(Pred) -> WaitUntil<Pred>;

template <typename Promise>
void RoutineHandle::await_suspend(std::coroutine_handle<Promise> h) const noexcept {
  detail::SuspendOnRoutine(Routine::Handle::from_address(h.address()), *this);
}

}  // namespace engine
