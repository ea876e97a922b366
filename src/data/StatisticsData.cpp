/*
 * Keeps the running totals of ended hands, from which the win rate and average time are worked out
 * on request.
 */
#include "data/StatisticsData.h"

#include <algorithm>

void StatisticsData::AddHand(bool _won, float _seconds, int64_t _points) {
  ++played;
  if (!_won) {
    streak = 0;
    return;
  }
  ++won;
  ++streak;
  bestStreak = std::max(bestStreak, streak);
  bestPoints = std::max(bestPoints, _points);
  // A hand restored from an old store may carry no time: it counts without one.
  if (_seconds > 0) {
    if (bestTime <= 0 || _seconds < bestTime) bestTime = _seconds;
    // Rounds to the nearest millisecond: 12.3456 s adds 12346. Whole numbers keep a long sum
    // exact.
    wonTime += static_cast<int64_t>(_seconds * 1000.0f + 0.5f);
    ++timed;
  }
}

int32_t StatisticsData::WinRate() const {
  if (played <= 0) return 0;
  // Widened before multiplying so that won * 100 cannot overflow; the division rounds down, so 2
  // of 3 gives 66.
  return static_cast<int32_t>(int64_t{won} * 100 / played);
}

float StatisticsData::AverageTime() const {
  return timed > 0 ? static_cast<float>(static_cast<double>(wonTime) / timed / 1000.0) : 0.0f;
}

void InitStatistics(std::vector<StatisticsData>& _list) {
  constexpr int kDraws[] = {1, 3};
  _list.resize(std::size(kDraws));
  for (size_t i = 0; i < std::size(kDraws); ++i) {
    if (_list[i].draw == kDraws[i]) continue;
    _list[i] = StatisticsData{};
    _list[i].draw = kDraws[i];
  }
}
