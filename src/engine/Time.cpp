/*
 * Real time takes the full non-negative step; the other clocks take at most a third of a second
 * from one frame.
 */
#include "engine/Time.h"

namespace engine {

void Time::Advance(double realDt) {
  if (realDt < 0) realDt = 0;
  realtime_ += realDt;
  const double capped = realDt > kMaxDelta ? kMaxDelta : realDt;
  unscaledDeltaTime_ = static_cast<float>(capped);
  unscaledTime_ += capped;
  const double scaled = capped * timeScale_;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;
  ++frameCount_;
}

}  // namespace engine
