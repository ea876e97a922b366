/*
 * Use stamps the time of each counted advertisement, and Init later checks that stamp to reset the
 * count.
 */
#include "data/ADRewardData.h"

#include <limits>

#include "core/GameDefine.h"
#include "engine/Engine.h"

void ADRewardData::Init() {
  max = GameDefine::GetADRewardMaxCount(product);
  if (GameDefine::IsOverDay(time, 0)) count = 0;
}

bool ADRewardData::Use() {
  if (max != 0 && count >= max) return false;
  time = engine::Engine::Get().localClock().NowTicks();
  // An unlimited product has no cap, so the count stops at its maximum.
  if (count < std::numeric_limits<int32_t>::max()) ++count;
  return true;
}
