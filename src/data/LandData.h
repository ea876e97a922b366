#pragma once
// LandData: the development step of one land (the list is saved under "Land").

#include <cstdint>

#include "core/GameEnums.h"

struct LandData {
  ELand land = ELand::Land1;
  int32_t step = 0;  // development steps completed; 0 on a new land

  LandData() = default;
  LandData(ELand _land, int32_t _step) : land(_land), step(_step) {}

  bool Is(ELand _land) const { return land == _land; }
  void SetStep(int32_t _step) { step = _step; }
  int32_t GetStep() const { return step; }

  bool operator==(const LandData&) const = default;
};
