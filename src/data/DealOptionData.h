#pragma once
// DealOptionData: how new hands are dealt (saved under "DealOption"). A store
// from before this record reads as the initial values.

struct DealOptionData {
  bool WinnableOnly = true;  // every new hand is one the solver proved can be won

  bool operator==(const DealOptionData&) const = default;
};
