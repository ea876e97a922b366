#pragma once
// ADRewardData: the advertisements watched for one product (the list is
// saved under "ADReward") and its daily limit.

#include <cstdint>

#include "core/GameEnums.h"

struct ADRewardData {
  EProduct product = EProduct::None;
  int64_t time = 0;   // local tick count of the last advertisement watched for it
  int32_t count = 0;  // advertisements watched on the day of `time`
  int32_t max = 0;    // daily limit, 0 = unlimited; recomputed by Init, never trusted from storage

  ADRewardData() = default;
  explicit ADRewardData(EProduct _product) : product(_product) {}

  // Sets the daily limit and starts a new day's count once the day of `time` is over.
  void Init();
  bool IsAvailable() const { return max == 0 || count < max; }
  // Counts one advertisement now; false, and no change, at the daily limit.
  bool Use();
  bool Is(EProduct _product) const { return product == _product; }

  bool operator==(const ADRewardData&) const = default;
};
