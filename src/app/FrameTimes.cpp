/*
 * Keeps running figures about frame durations and turns them into log text. Add feeds the counters
 * and a fixed array of the slowest frames, which Summary prints. SlowFrame is static and works
 * from its arguments alone, so describing a frame leaves those totals untouched. Times stay in
 * seconds until they are printed as milliseconds.
 */
#include "app/FrameTimes.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

#include "backend/sdl/FrameCost.h"

namespace app {

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void FrameTimes::Add(int64_t frame, double seconds) {
  if (frame <= 1) {
    first_ = seconds;
    return;
  }
  ++frames_;
  if (seconds > kBudget) ++over_;
  // Kept sorted, slowest first: the new one slides in above the first that is faster.
  auto at = std::find_if(worst_.begin(), worst_.end(), [&](const Slow& s) { return s.seconds < seconds; });
  // No kept frame is faster; on a tie with the last one the earlier frame stays.
  if (at == worst_.end()) return;
  // The last entry drops out: 30, 20, 10, 0, 0 ms with a new 25 becomes 30, 25, 20, 10, 0.
  std::move_backward(at, worst_.end() - 1, worst_.end());
  *at = {frame, seconds};
}

std::string FrameTimes::Summary() const {
  std::string text = fmt::format("Frame times: the first {:.1f} ms; {} after it, {} over {:.1f} ms, longest {:.1f} ms",
                                 first_ * 1000, frames_, over_, kBudget * 1000, longest() * 1000);
  for (const Slow& s : worst_)
    if (s.frame > 0) text += fmt::format("{} frame {} {:.1f} ms", &s == &worst_[0] ? "; slowest:" : ",", s.frame,
                                         s.seconds * 1000);
  return text;
}

std::string FrameTimes::SlowFrame(int64_t frame, double seconds, double cpuSeconds, double eventSeconds, bool drawn,
                                  const backend::sdl::FrameCost* cost) {
  // The step is not measured but is what remains: a 20 ms frame with 2 of events and 8 of drawing
  // reports a step of 10.
  const double draw = drawn && cost ? cost->drawSeconds : 0;
  std::string text =
      fmt::format("Slow frame {}: {:.1f} ms (cpu {:.1f}): events {:.1f}, step {:.1f}", frame, seconds * 1000,
                  cpuSeconds * 1000, eventSeconds * 1000, (seconds - eventSeconds - draw) * 1000);
  // Past this return `cost` cannot be null, since only a cost makes `draw` nonzero.
  if (draw == 0) return text + ", nothing drawn";
  text += fmt::format(", drawing {:.1f} (present {:.1f}) of {}x{} in {}", draw * 1000, cost->presentSeconds * 1000,
                      cost->areaW, cost->areaH, cost->areas);
  const auto work = [&](const char* what, const backend::sdl::FrameCost::Work& w) {
    if (w.count > 0) text += fmt::format("; {} {} in {:.1f} ms", w.count, what, w.seconds * 1000);
  };
  work("sprites drawn", cost->sprites);
  if (cost->sprites.count > 0)
    text += fmt::format(" (slowest {} {:.1f} ms)", cost->slowestSprite.data(), cost->slowestSpriteSeconds * 1000);
  work("labels rendered", cost->labels);
  work("copies made", cost->copies);
  work("layers composed", cost->layer);
  work("scaled layer copies", cost->scaledLayers);
  work("rasters uploaded", cost->uploads);
  work("plain copies", cost->plainCopies);
  work("scaled copies", cost->scaledCopies);
  work("turned or flipped copies", cost->turnedCopies);
  return text;
}

}  // namespace app
