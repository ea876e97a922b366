/*
 * Changes the heart count in 64-bit arithmetic and clamps before narrowing back to 32 bits.
 */
#include "data/FreeHeart.h"

#include <algorithm>
#include <limits>

#include "core/GameDefine.h"

bool FreeHeart::Add(int32_t _add) {
  const int64_t sum = int64_t{count} + _add;  // a stored count may be anything
  if (sum > GameDefine::CatHeartMax) {
    count = GameDefine::CatHeartMax;
    return false;
  }
  // The lower clamp matters only when a negative _add meets a count already near the minimum.
  count = static_cast<int32_t>(std::max<int64_t>(sum, std::numeric_limits<int32_t>::min()));
  return true;
}

bool FreeHeart::Del(int32_t _del) {
  if (count < _del) return false;
  count = static_cast<int32_t>(std::min<int64_t>(int64_t{count} - _del, std::numeric_limits<int32_t>::max()));
  return true;
}
