#pragma once
// StatisticsData: the player's record of hands, one per draw mode (the list is
// saved under "Statistics", draw one at index 0 and draw three at index 1).
// A hand counts when its clear screen has paid it out: won, or stopped.

#include <cstdint>
#include <vector>

struct StatisticsData {
  int32_t draw = 1;    // cards per tap of the stock: 1 or 3
  int32_t played = 0;  // hands that ended (won or stopped)
  int32_t won = 0;
  float bestTime = 0;      // seconds of the fastest won hand; 0 before any
  int64_t wonTime = 0;     // milliseconds of all timed won hands together (for the average)
  int32_t timed = 0;       // won hands that carried a play time
  int64_t bestPoints = 0;  // most card points in one won hand
  int32_t streak = 0;      // won hands in a row, up to now
  int32_t bestStreak = 0;

  // Counts one ended hand: `seconds` and `points` matter only for a won one.
  void AddHand(bool _won, float _seconds, int64_t _points);
  // Won hands in percent of the hands played, whole numbers; 0 before any.
  int32_t WinRate() const;
  // Seconds of a timed won hand on average; 0 before any.
  float AverageTime() const;

  bool operator==(const StatisticsData&) const = default;
};

// The list as it must be after a load: one record per draw mode, in order,
// each with its draw count (an older or shorter list is completed, a
// record for the wrong mode is replaced by an empty one).
void InitStatistics(std::vector<StatisticsData>& _list);
