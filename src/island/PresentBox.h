#pragma once
// PresentBox: every three minutes of wall-clock time, once the tutorial is
// past its fifth step, it drops a present by balloon onto the starting region;
// the present waits there until it is tapped, and no other comes meanwhile.

#include <cstdint>

#include "engine/Routine.h"
#include "engine/SceneObject.h"

class PresentBalloon;

class PresentBox : public engine::SceneObject {
 public:
  static constexpr int kMinutesPerSlot = 3;
  static constexpr float kCheckSeconds = 3;

  PresentBox();

  bool ForceMode = false;  // the balloon comes at the next check, whatever the time
  // The three-minute slot of the last timed drop, counted from the clock's origin
  // (a minute alone would repeat an hour later); -1 before any.
  int64_t Time = -1;
  PresentBalloon* balloon = nullptr;

  // Closes a present that is out and starts the drop loop.
  void Init();
  bool IsUsable() const;
  // True once in each three-minute slot of the local clock.
  bool IsTime();

  engine::Routine ProcessDrop();
};
