#pragma once
// The local wall clock as .NET-style local tick counts: 100-ns intervals since
// 0001-01-01 00:00 local time. Saved times are such counts; 0 means never.

#include <cstdint>

namespace engine {

struct LocalDateTime {
  int year = 1, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;
  int millisecond = 0;
  int dayOfWeek = 1;  // 0 = Sunday, as .NET counts
};

namespace ticks {
constexpr int64_t kPerMillisecond = 10'000;
constexpr int64_t kPerSecond = 10'000'000;
constexpr int64_t kPerMinute = 60 * kPerSecond;
constexpr int64_t kPerHour = 60 * kPerMinute;
constexpr int64_t kPerDay = 24 * kPerHour;

// Calendar conversions of the proleptic Gregorian calendar, as .NET's DateTime does them.
int64_t FromDateTime(const LocalDateTime& dt);
LocalDateTime ToDateTime(int64_t ticks);
}  // namespace ticks

class LocalClock {
 public:
  virtual ~LocalClock() = default;
  virtual int64_t NowTicks() const = 0;
  LocalDateTime Now() const { return ticks::ToDateTime(NowTicks()); }
};

// The machine's clock in its time zone.
class SystemLocalClock final : public LocalClock {
 public:
  int64_t NowTicks() const override;
};

// A clock tests set and move by hand.
class ManualLocalClock final : public LocalClock {
 public:
  explicit ManualLocalClock(int64_t ticks = 0) : ticks_(ticks) {}
  int64_t NowTicks() const override { return ticks_; }
  void Set(int64_t t) { ticks_ = t; }
  void Set(const LocalDateTime& dt) { ticks_ = ticks::FromDateTime(dt); }
  void AdvanceSeconds(double s) { ticks_ += static_cast<int64_t>(s * ticks::kPerSecond); }

 private:
  int64_t ticks_;
};

}  // namespace engine
