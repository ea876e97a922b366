// GameDefine's parts that read the engine: the local wall clock (IsOverTime,
// IsOverDay), the frame clock (shared waits, WaitForRough…), the random
// source (RandomPercent), the log and the settings (links).

#include <cmath>
#include <limits>

#include "core/GameDefine.h"
#include "support/EngineFixture.h"

using namespace GameDefine;
using engine::LocalDateTime;
using testsupport::EngineFixture;

namespace {

// The time parts default to 0, so a date alone means the midnight that starts that day.
int64_t At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return engine::ticks::FromDateTime({y, mo, d, h, mi, s});
}

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
// NaN compares false with every number, so code that only compares would give an accidental
// answer; the tables below pin that such an offset counts as 0.
const double kNaN = std::nan("");

class GameDefineClock : public EngineFixture {
 protected:
  // Created at the first call and reused after that, so all routines of one test hang on the same
  // object.
  engine::SceneObject* owner() {
    if (!owner_) owner_ = engine().root().AddChild<engine::SceneObject>("owner");
    return owner_;
  }
  bool running(engine::RoutineHandle h) { return engine().routines().IsRunning(h); }

  // Frames stepped until the routine ends (-1 when it is still running after `limit`).
  int FramesUntilEnd(engine::RoutineHandle h, double dt, int limit = 1000) {
    // Checks before it steps, so a routine that ended inside StartRoutine gives 0. The bound is
    // inclusive: a routine that ends exactly on frame `limit` is still reported with its count,
    // not as -1.
    for (int frames = 0; frames <= limit; ++frames) {
      if (!running(h)) return frames;
      Step(1, dt);
    }
    return -1;
  }

 private:
  engine::SceneObject* owner_ = nullptr;
};

// --- IsOverTime -----------------------------------------------------------------------

TEST_F(GameDefineClock, IsOverTime) {
  const int64_t now = At(2026, 3, 14, 10, 0, 0);
  // The clock stands still for the whole table, which is what makes the rows one tick away from
  // now meaningful.
  clock().Set(now);
  // Expected is true only when ticks plus hours lies strictly before now. One hour ago plus 0.5 h
  // is 09:30, before 10:00, so true; plus 1.0 h is 10:00 itself, so false.
  struct Row {
    int64_t ticks;
    double hours;
    bool expected;
  };
  const Row rows[] = {
      {now - engine::ticks::kPerHour, 0.5, true},
      {now - engine::ticks::kPerHour, 0.999, true},
      {now - engine::ticks::kPerHour, 1.0, false},  // exactly now is not before now
      {now - engine::ticks::kPerHour, 1.001, false},
      {now, 0, false},
      {now - 1, 0, true},
      {now + engine::ticks::kPerHour, -2, true},  // negative offsets go back
      {0, 24.0 * 365 * 2000, true},               // a stored 0 plus 2000 years is still past
      {0, 24.0 * 365 * 2100, false},
      // Absurd inputs saturate instead of overflowing.
      {kMax, 1, false},
      {kMax, 1e300, false},
      {kMin, -1e300, true},
      {kMin, -1, true},
      {now, std::numeric_limits<double>::infinity(), false},
      {now, -std::numeric_limits<double>::infinity(), true},
      {now - 1, kNaN, true},  // an unknown span counts as none
      {now, kNaN, false},
  };
  for (const Row& r : rows) EXPECT_EQ(IsOverTime(r.ticks, r.hours), r.expected) << r.ticks << " + " << r.hours << " h";
}

TEST_F(GameDefineClock, IsOverTimeFollowsTheClock) {
  const int64_t stored = At(2026, 3, 14, 10, 0, 0);
  clock().Set(stored);
  EXPECT_FALSE(IsOverTime(stored, 0.25));
  // 0.25 h is 900 s, exactly the 15 * 60 advanced here, so the sum equals now and is not over yet;
  // one more millisecond tips it.
  clock().AdvanceSeconds(15 * 60);
  EXPECT_FALSE(IsOverTime(stored, 0.25));
  clock().AdvanceSeconds(0.001);
  EXPECT_TRUE(IsOverTime(stored, 0.25));
}

// --- IsOverDay --------------------------------------------------------------------------

TEST_F(GameDefineClock, IsOverDayAroundCalendarBoundaries) {
  // The stored time is moved on by `days` and its calendar date compared with today's; elapsed
  // hours do not matter, and a later date counts as over too. Half a day after 06:00 on the 13th
  // is 18:00 on the 13th, not today, so true; one day after 11:00 on the 13th is later today, so
  // false. An offset of 1e300 days is expected to give false.
  struct Row {
    const char* what;
    int64_t now;
    int64_t stored;
    double days;
    bool expected;
  };
  const Row rows[] = {
      {"earlier the same day", At(2026, 3, 14, 10), At(2026, 3, 14, 8), 0, false},
      {"a second before, same day", At(2026, 3, 14, 10), At(2026, 3, 14, 9, 59, 59), 0, false},
      {"yesterday, 40 minutes ago", At(2026, 3, 14, 0, 30), At(2026, 3, 13, 23, 50), 0, true},
      {"just before midnight, now just after", At(2026, 3, 14, 0, 0, 0), At(2026, 3, 13, 23, 59, 59), 0, true},
      {"month boundary", At(2026, 3, 1, 0, 0, 1), At(2026, 2, 28, 23, 59, 59), 0, true},
      {"leap day to March", At(2028, 3, 1, 0, 10), At(2028, 2, 29, 23, 0), 0, true},
      {"year boundary", At(2027, 1, 1, 0, 0), At(2026, 12, 31, 23, 59), 0, true},
      {"same day of month, other month", At(2026, 4, 14, 10), At(2026, 3, 14, 11), 0, true},
      {"same day and month, other year", At(2027, 3, 14, 10), At(2026, 3, 14, 9), 0, true},
      {"stored now", At(2026, 3, 14, 10), At(2026, 3, 14, 10), 0, false},
      {"stored later today", At(2026, 3, 14, 10), At(2026, 3, 14, 11), 0, false},
      {"stored tomorrow (the clock moved back)", At(2026, 3, 14, 10), At(2026, 3, 15, 8), 0, true},
      {"stored next year, one day on", At(2026, 3, 14, 10), At(2027, 1, 2, 8), 1, true},
      {"one day on, lands earlier today", At(2026, 3, 14, 10), At(2026, 3, 13, 8), 1, false},
      {"one day on, lands yesterday", At(2026, 3, 14, 10), At(2026, 3, 12, 23), 1, true},
      {"one day on, lands later today", At(2026, 3, 14, 10), At(2026, 3, 13, 11), 1, false},
      {"half a day on, over midnight", At(2026, 3, 14, 10), At(2026, 3, 13, 6), 0.5, true},
      {"stored 0 (never)", At(2026, 3, 14, 10), 0, 0, true},
      {"stored 0, huge offset", At(2026, 3, 14, 10), 0, 1e300, false},
      {"stored 0, huge negative offset", At(2026, 3, 14, 10), 0, -1e300, true},
      {"stored max (dated after today)", At(2026, 3, 14, 10), kMax, 1, true},
      {"stored min", At(2026, 3, 14, 10), kMin, -1, true},
      {"unknown offset", At(2026, 3, 14, 10), At(2026, 3, 13, 10), kNaN, true},
  };
  for (const Row& r : rows) {
    // Each row brings its own now, so the clock has to be set before every call.
    clock().Set(r.now);
    EXPECT_EQ(IsOverDay(r.stored, r.days), r.expected) << r.what;
  }
}

TEST_F(GameDefineClock, IsOverDayTurnsAtLocalMidnight) {
  const int64_t stored = At(2026, 3, 14, 23, 0);
  clock().Set(At(2026, 3, 14, 23, 59, 59));
  EXPECT_FALSE(IsOverDay(stored, 0));
  // One second leads from 23:59:59 to 00:00:00 of the 15th. The stored time is just an hour old
  // then, yet it already belongs to yesterday.
  clock().AdvanceSeconds(1);
  EXPECT_TRUE(IsOverDay(stored, 0));
}

// --- frame waits -----------------------------------------------------------------------------

TEST_F(GameDefineClock, RoughWaitsOfZeroOrLessEndAtOnce) {
  for (float seconds : {0.0f, -1.0f, -1e30f}) {
    // No frame is stepped between start and check, so the wait must finish inside StartRoutine
    // itself.
    EXPECT_FALSE(running(owner()->StartRoutine(WaitForRoughTime(seconds)))) << seconds;
    EXPECT_FALSE(running(owner()->StartRoutine(WaitForRoughUnScaleTime(seconds)))) << seconds;
  }
}

TEST_F(GameDefineClock, RoughWaitCountsWholeFrames) {
  // The expected count is seconds / dt rounded up. For 0.6 s at 0.25 the start leaves 0.35, frame
  // 1 leaves 0.1, frame 2 goes below 0, and frame 3 sees that and ends: 3 frames.
  struct Row {
    float seconds;
    double dt;
    int frames;
  };
  // dt values are exact in binary so the counts are not at the mercy of rounding.
  const Row rows[] = {
      {0.25f, 0.25, 1}, {0.5f, 0.25, 2}, {0.6f, 0.25, 3}, {1.0f, 0.125, 8}, {0.01f, 0.125, 1}, {2.0f, 0.0625, 32},
  };
  for (const Row& r : rows) {
    for (bool unscaled : {false, true}) {
      // Without this step the wait would first deduct the previous row's dt. The row of 1.0 s at
      // 0.125 would lose 0.25 at the start and end after 7 frames instead of 8.
      Step(1, r.dt);  // the routine's first step counts the frame it starts in
      const double start = engine().time().time();
      auto h = owner()->StartRoutine(unscaled ? WaitForRoughUnScaleTime(r.seconds) : WaitForRoughTime(r.seconds));
      const int frames = FramesUntilEnd(h, r.dt);
      EXPECT_EQ(frames, r.frames) << r.seconds << " s at dt " << r.dt << (unscaled ? " unscaled" : "");
      // Never shorter than asked, at most one frame longer.
      const double waited = engine().time().time() - start;
      // The lower bound holds because the frame before the start had the same dt as those that
      // follow; the next test shows the wait ending sooner when it did not.
      EXPECT_GE(waited + 1e-6, r.seconds);
      EXPECT_LE(waited, r.seconds + r.dt + 1e-6);
    }
  }
}

TEST_F(GameDefineClock, RoughWaitCountsTheFrameItStartsIn) {
  // A long frame before short ones makes the starting frame's share visible: the wait of 0.5 s
  // ends after five frames of 0.0625 s, only 0.3125 s after its start.
  Step(1, 0.25);
  auto scaled = owner()->StartRoutine(WaitForRoughTime(0.5f));
  auto unscaled = owner()->StartRoutine(WaitForRoughUnScaleTime(0.5f));
  // 0.25 s counted at the start; four frames of 0.0625 s, then the frame that sees 0.
  for (int frame = 1; frame <= 4; ++frame) {
    Step(1, 0.0625);
    EXPECT_TRUE(running(scaled)) << "frame " << frame;
    EXPECT_TRUE(running(unscaled)) << "frame " << frame;
  }
  Step(1, 0.0625);
  EXPECT_FALSE(running(scaled));
  EXPECT_FALSE(running(unscaled));
}

TEST_F(GameDefineClock, PausedGameTimeHoldsOnlyTheScaledWait) {
  Step(1, 0.125);
  // The scale changes after the step, so the current frame keeps its scaled length of 0.125 s and
  // the scaled wait still deducts it at the start. That is why 0.375 s, not 0.5 s, are left on
  // resuming.
  engine().time().setTimeScale(0);
  auto scaled = owner()->StartRoutine(WaitForRoughTime(0.5f));
  auto unscaled = owner()->StartRoutine(WaitForRoughUnScaleTime(0.5f));
  // 20 frames of 0.125 s are 2.5 s of real time, far beyond the 0.5 s asked for.
  Step(20, 0.125);
  EXPECT_TRUE(running(scaled));
  EXPECT_FALSE(running(unscaled));

  engine().time().setTimeScale(1);
  // 0.375 s were left (the frame it started in counted): three frames, then the frame that sees 0.
  EXPECT_EQ(FramesUntilEnd(scaled, 0.125), 4);
}

TEST_F(GameDefineClock, HalfSpeedGameTimeDoublesTheScaledWait) {
  // Set before the step here, so the starting frame is already halved to 0.0625 s. It leaves
  // 0.4375 s, which is seven frames, and the eighth sees 0. With the two lines swapped the count
  // would be 7.
  engine().time().setTimeScale(0.5f);
  Step(1, 0.125);
  auto scaled = owner()->StartRoutine(WaitForRoughTime(0.5f));
  EXPECT_EQ(FramesUntilEnd(scaled, 0.125), 8);
}

// A routine awaiting the shared waits and a rough wait; the constants are reused.
engine::Routine WaitTwiceThenCount(int* marks) {
  // `marks` points at the caller's variable and is written after each wait, so that variable must
  // outlive the routine.
  co_await WaitTime02;
  ++*marks;
  co_await WaitTime02;
  ++*marks;
  co_await WaitForRoughTime(0.25f);
  ++*marks;
}

TEST_F(GameDefineClock, SharedWaitsRunOnGameTimeAndAreReusable) {
  int marks = 0;
  owner()->StartRoutine(WaitTwiceThenCount(&marks));
  // The checks sit at 0.15 s and 0.25 s, on either side of the 0.2 s wait, because 0.05 is not
  // exact in binary and a check right at the boundary could go either way.
  StepSeconds(0.15, 0.05);
  EXPECT_EQ(marks, 0);
  StepSeconds(0.1, 0.05);
  EXPECT_EQ(marks, 1);

  engine().time().setTimeScale(0);
  StepSeconds(5, 0.05);
  EXPECT_EQ(marks, 1) << "a shared wait must stop while game time is paused";

  engine().time().setTimeScale(1);
  StepSeconds(0.25, 0.05);
  EXPECT_EQ(marks, 2);
  StepSeconds(0.5, 0.05);
  EXPECT_EQ(marks, 3);
  // Two awaits have used the constant by now; its length must be untouched, since other routines
  // share the same object.
  EXPECT_DOUBLE_EQ(WaitTime02.seconds, 0.2);
}

TEST_F(GameDefineClock, SharedWaitLengths) {
  // Pointers, so that the shared objects themselves are read rather than copies. All lengths are
  // in seconds, hence 60 for the minute.
  const std::pair<const engine::WaitSeconds*, double> rows[] = {
      {&WaitTime005, 0.05}, {&WaitTime01, 0.1}, {&WaitTime02, 0.2}, {&WaitTime05, 0.5},   {&WaitTime1Sec, 1},
      {&WaitTime2Sec, 2},   {&WaitTime3Sec, 3}, {&WaitTime5Sec, 5}, {&WaitTime30Sec, 30}, {&WaitTime1Min, 60},
  };
  for (const auto& [wait, seconds] : rows) EXPECT_DOUBLE_EQ(wait->seconds, seconds);
}

// --- RandomPercent ------------------------------------------------------------------------------

TEST_F(GameDefineClock, RandomPercentBounds) {
  // Percentages outside 0 to 100 must act like the nearer end. 2000 tries make a slip of one show:
  // if a draw of 0 counted as a hit at 0 percent, about 20 hits would appear.
  struct Row {
    int percent;
    int expectedTrue;  // out of 2000
  };
  const Row rows[] = {{-5, 0},     {std::numeric_limits<int>::min(), 0},   {0, 0}, {100, 2000},
                      {250, 2000}, {std::numeric_limits<int>::max(), 2000}};
  for (const Row& r : rows) {
    int hits = 0;
    for (int i = 0; i < 2000; ++i) hits += RandomPercent(r.percent) ? 1 : 0;
    EXPECT_EQ(hits, r.expectedTrue) << r.percent;
  }
}

TEST_F(GameDefineClock, RandomPercentDrawsOnceFromTheEngineSource) {
  engine().random().Seed(99);
  std::vector<int> draws;
  for (int i = 0; i < 200; ++i) draws.push_back(engine().random().Range(0, 100));
  // Seeding again replays the same numbers, so call i of RandomPercent must meet draws[i]. A call
  // that drew twice, or skipped the draw, would shift all later comparisons.
  engine().random().Seed(99);
  for (int i = 0; i < 200; ++i) {
    // Runs through 0 to 100 inclusive, so the certain cases are covered too: even 0 and 100
    // percent must use up one draw.
    const int percent = i % 101;
    EXPECT_EQ(RandomPercent(percent), draws[i] < percent) << "draw " << i;
  }
}

TEST_F(GameDefineClock, RandomPercentRoughDistribution) {
  for (int percent : {1, 30, 50, 99}) {
    int hits = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) hits += RandomPercent(percent) ? 1 : 0;
    // The standard deviation is largest at 50 percent, about 0.35 points for 20000 tries, so a
    // margin of 1.5 points is more than four of them.
    EXPECT_NEAR(100.0 * hits / n, percent, 1.5) << percent;
  }
}

// --- Log and links ---------------------------------------------------------------------------------

TEST_F(GameDefineClock, LogWritesAtTheTypesLevel) {
  // Drops whatever was logged before, as the entries are counted and indexed from 0 below.
  logs.Clear();
  Log(EDebugType::Normal, "normal text");
  Log(EDebugType::Warning, "warning text");
  Log(EDebugType::Error, "error text");
  Log(static_cast<EDebugType>(3), "unknown type");
  Log(static_cast<EDebugType>(-1), "negative type");
  // Five calls, three entries: a type outside the enumeration writes nothing. ASSERT, because the
  // lines below index into the list.
  ASSERT_EQ(logs.entries().size(), 3u);
  EXPECT_EQ(logs.entries()[0], std::make_pair(engine::LogLevel::Info, std::string("normal text")));
  EXPECT_EQ(logs.entries()[1], std::make_pair(engine::LogLevel::Warning, std::string("warning text")));
  EXPECT_EQ(logs.entries()[2], std::make_pair(engine::LogLevel::Error, std::string("error text")));
}

TEST_F(GameDefineClock, LinksComeFromTheSettingsFile) {
  LoadSettings(engine().settings());
  // rfind with start position 0 can match only at the very beginning, which makes it a prefix
  // test; an empty link fails it as well.
  for (const std::string* link : {&GameUrl(), &OskavoUrl(), &FacebookPage(), &Privacy()})
    EXPECT_EQ(link->rfind("https://", 0), 0u) << "every link is set in assets/settings.json, got '" << *link << "'";
}

TEST_F(GameDefineClock, LinksFollowOverriddenSettings) {
  // The text is laid over the settings already loaded, and the links change only with the
  // LoadSettings call that follows.
  engine().settings().LoadText(R"({"links": {"GameUrl": "https://store.test/isle", "Privacy": "https://p.test"}})");
  LoadSettings(engine().settings());
  EXPECT_EQ(GameUrl(), "https://store.test/isle");
  EXPECT_EQ(Privacy(), "https://p.test");
  EXPECT_FALSE(OskavoUrl().empty()) << "members not overridden keep the file's value";

  // Loading settings without links empties them instead of keeping the earlier values. The links
  // live outside the Settings object, so they stay empty until the next LoadSettings.
  engine::Settings empty;
  LoadSettings(empty);
  EXPECT_EQ(GameUrl(), "");
}

}  // namespace
