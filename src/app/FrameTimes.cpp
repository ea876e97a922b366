#include "app/FrameTimes.h"

#include <fmt/format.h>

#include <algorithm>

namespace app {

void FrameTimes::Add(int64_t frame, double seconds) {
  if (frame <= 1) {
    first_ = seconds;
    return;
  }
  ++frames_;
  if (seconds > kBudget) ++over_;
  // Kept sorted, slowest first: the new one slides in above the first that is faster.
  auto at = std::find_if(worst_.begin(), worst_.end(), [&](const Slow& s) { return s.seconds < seconds; });
  if (at == worst_.end()) return;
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

}  // namespace app
