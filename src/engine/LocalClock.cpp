/*
 * Converts between calendar fields and tick counts, and reads the system clock into such a count.
 * Both directions work with whole days plus a remainder inside the day, and share one table of the
 * days before each month. The clock takes its fields from the C library's local time and sends
 * them through the same conversion.
 */
#include "engine/LocalClock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace ticks {
namespace {

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
constexpr int kDaysToMonth[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                     {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

int64_t DaysBeforeYear(int year) {
  // Counts completed years only: for 2024, y is 2023 and the sum is 738395 + 505 - 20 + 5 = 738885
  // days.
  const int64_t y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400;
}

}  // namespace

int64_t FromDateTime(const LocalDateTime& dt) {
  const int leap = IsLeap(dt.year) ? 1 : 0;
  const int64_t days = DaysBeforeYear(dt.year) + kDaysToMonth[leap][dt.month - 1] + (dt.day - 1);
  return days * kPerDay + dt.hour * kPerHour + dt.minute * kPerMinute + dt.second * kPerSecond +
         dt.millisecond * kPerMillisecond;
}

LocalDateTime ToDateTime(int64_t t) {
  if (t < 0) t = 0;
  LocalDateTime dt;
  int64_t days = t / kPerDay;
  int64_t rest = t % kPerDay;
  dt.dayOfWeek = static_cast<int>((days + 1) % 7);  // 0001-01-01 was a Monday
  // Same steps as the Gregorian 400/100/4/1-year cycles.
  int64_t y400 = days / 146097;
  days -= y400 * 146097;
  int64_t y100 = days / 36524;
  // The last day of a 400-year cycle is day 146096, and 146096 / 36524 gives 4. Uncapped, that 31
  // December would land in the next year.
  if (y100 == 4) y100 = 3;
  days -= y100 * 36524;
  int64_t y4 = days / 1461;
  days -= y4 * 1461;
  int64_t y1 = days / 365;
  // The same cap for the leap day's extra day: day 1460 of a four-year block divides to 4.
  if (y1 == 4) y1 = 3;
  days -= y1 * 365;
  dt.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  const int leap = IsLeap(dt.year) ? 1 : 0;
  int m = 1;
  while (m < 12 && days >= kDaysToMonth[leap][m]) ++m;
  dt.month = m;
  dt.day = static_cast<int>(days - kDaysToMonth[leap][m - 1] + 1);
  dt.hour = static_cast<int>(rest / kPerHour);
  rest %= kPerHour;
  dt.minute = static_cast<int>(rest / kPerMinute);
  rest %= kPerMinute;
  dt.second = static_cast<int>(rest / kPerSecond);
  rest %= kPerSecond;
  dt.millisecond = static_cast<int>(rest / kPerMillisecond);
  return dt;
}

}  // namespace ticks

int64_t SystemLocalClock::NowTicks() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  LocalDateTime dt;
  dt.year = local.tm_year + 1900;
  dt.month = local.tm_mon + 1;
  dt.day = local.tm_mday;
  dt.hour = local.tm_hour;
  dt.minute = local.tm_min;
  dt.second = local.tm_sec;
  // The calendar fields stop at whole seconds, so the fraction is added apart, while
  // dt.millisecond stays 0 and nothing is counted twice.
  const auto sub = duration_cast<nanoseconds>(now.time_since_epoch()) % seconds(1);
  return ticks::FromDateTime(dt) + sub.count() / 100;
}

}  // namespace engine
