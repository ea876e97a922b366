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

  // Closes a present that is out, brings back the one the player's records keep (down where it
  // landed) and starts the drop loop.
  void Init();
  bool IsUsable() const;
  // A present is out or its pop-up waits for an answer: no other comes.
  bool IsWaiting() const;
  // The present's pop-up was answered (paid or declined): the records forget it, in their next save.
  static void Settle();
  // True once in each three-minute slot of the local clock.
  bool IsTime();

  engine::Routine ProcessDrop();
};
