#pragma once
// PresentData: a present the balloon brought that the player has not answered
// yet (landed or falling, or its pop-up open), by where it comes down on the
// island. Saved under "Present" on the device only, with the other records, so
// that a present outlives a restart and is paid at most once: the save that
// pays it is the save that forgets it.

struct PresentData {
  float x = 0;
  float y = 0;

  bool operator==(const PresentData&) const = default;
};
