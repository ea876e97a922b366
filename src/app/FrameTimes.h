#pragma once
// FrameTimes: how long the frames after the first took on the wall clock (the
// work of a frame: events, step, drawing, presenting; not the wait for the
// next), as the longest few and the count over the 60 Hz budget. The first
// frame is timed apart: it carries the start-up. Adding a frame allocates
// nothing.

#include <array>
#include <cstdint>
#include <string>

namespace backend::sdl {
struct FrameCost;
}

namespace app {

// The processor time the calling thread has used, in seconds: a frame's own
// work, without the time a loaded machine gave to others.
double ThreadSeconds();

class FrameTimes {
 public:
  static constexpr double kBudget = 1.0 / 60;
  static constexpr size_t kWorst = 5;

  struct Slow {
    int64_t frame = 0;
    double seconds = 0;
  };

  // Frame number `frame` (the first is 1) took `seconds`.
  void Add(int64_t frame, double seconds);

  int64_t frames() const { return frames_; }  // after the first
  int64_t overBudget() const { return over_; }
  double first() const { return first_; }
  double longest() const { return worst_[0].seconds; }
  // The slowest frames after the first, slowest first (unused slots are 0).
  const std::array<Slow, kWorst>& worst() const { return worst_; }

  // One line for the log: "Frame times: …".
  std::string Summary() const;

  // One line for the log about a frame over its budget: where its `seconds`
  // went (the processor time of its thread, events, the game's step, the
  // drawing and what it made); `cost` may be null (nothing drawn).
  static std::string SlowFrame(int64_t frame, double seconds, double cpuSeconds, double eventSeconds, bool drawn,
                               const backend::sdl::FrameCost* cost);

 private:
  double first_ = 0;
  int64_t frames_ = 0;
  int64_t over_ = 0;
  std::array<Slow, kWorst> worst_{};
};

}  // namespace app
