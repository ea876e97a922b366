#pragma once
// The engine clock: game time (scaled), unscaled time, real time since start,
// and the frame deltas of each. Only the engine advances it.

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr double kMaxDelta = 1.0 / 3.0;

  double time() const { return time_; }                  // game time, scaled
  double unscaledTime() const { return unscaledTime_; }  // unscaled, capped deltas
  double realtimeSinceStartup() const { return realtime_; }
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  uint64_t frameCount() const { return frameCount_; }

  // Called by the engine at the start of each frame.
  void Advance(double realDt);

 private:
  double time_ = 0, unscaledTime_ = 0, realtime_ = 0;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
  uint64_t frameCount_ = 0;
};

}  // namespace engine
