/*
 * Checks number and text formatting by exact comparison of strings: single values against a table
 * of formats, then whole texts whose items are picked by index, then output into a string the
 * caller supplies. A malformed or unsuitable item does not end the formatting; the text still
 * comes back and a warning is logged, which is counted through captured log output.
 */
#include <gtest/gtest.h>

#include "engine/TextFormat.h"
#include "support/EngineFixture.h"

using engine::FormatArg;
using engine::FormatText;
using engine::FormatValue;

namespace {

// One FormatValue call and its exact result. The argument's own type matters: 0.1f has to print as
// "0.1", although the same float widened to a double is about 0.100000001.
struct ValueCase {
  FormatArg value;
  const char* format;
  const char* expected;
};

// Each row is what .NET writes for value.ToString(format) with the invariant culture.
TEST(TextFormat, FormatsNumbersTheWayTheTextsExpect) {
  const ValueCase cases[] = {
      // digit groups
      {0, "n0", "0"},
      {999, "n0", "999"},
      {1000, "n0", "1,000"},
      {1234567, "n0", "1,234,567"},
      {-1234567, "N0", "-1,234,567"},
      {1234.5, "n0", "1,235"},
      {1234.5678, "n2", "1,234.57"},
      {1234, "n", "1,234.00"},
      {int64_t{9'223'372'036'854'775'807}, "n0", "9,223,372,036,854,775,807"},
      {int64_t{-9'223'372'036'854'775'807 - 1}, "n0", "-9,223,372,036,854,775,808"},
      // fixed, rounding half away from zero on the exact value
      {15.0, "f0", "15"},
      {2.5, "F0", "3"},
      {-2.5, "F0", "-3"},
      {0.125, "f2", "0.13"},
      {1.005, "f2", "1.00"},  // the double is 1.00499999…
      {99.96, "f1", "100.0"},
      {9.999, "f2", "10.00"},
      {7, "f2", "7.00"},
      {-0.4, "f0", "0"},  // no "-0" on screen
      {12.345f, "f1", "12.3"},
      // custom zero padding
      {4, "00", "04"},
      {59, "00", "59"},
      {123, "00", "123"},
      {0, "00", "00"},
      {7.6, "00", "08"},
      {1234567, "#,##0", "1,234,567"},
      {0.5, "0.0#", "0.5"},
      {0.456, "0.0#", "0.46"},
      {3, "0.0#", "3.0"},
      {42, "#", "42"},
      {5, "+0", "+5"},
      {5, "x0", "5"},  // a letter and digits is a standard format
      // decimal, hex, percent
      {5, "D3", "005"},
      {-5, "d3", "-005"},
      {255, "X", "FF"},
      {255, "x4", "00ff"},
      {0.25, "P0", "25%"},
      // general (no format)
      {42, "", "42"},
      {-7, "", "-7"},
      {0.1, "", "0.1"},
      {0.1f, "", "0.1"},
      {2.5, "", "2.5"},
      {1e20, "", "1E+20"},
      {std::string_view("text"), "n0", "text"},
  };
  for (const ValueCase& c : cases) {
    EXPECT_EQ(FormatValue(c.value, c.format), c.expected) << "format \"" << c.format << "\"";
  }
}

TEST(TextFormat, FillsItemsByIndexWithAlignmentAndEscapes) {
  EXPECT_EQ(FormatText("{0} of {1}", {3, 5}), "3 of 5");
  EXPECT_EQ(FormatText("{1}{0}{1}", {"a", "b"}), "bab");
  EXPECT_EQ(FormatText("{0:00}:{1:00}", {4, 7}), "04:07");
  EXPECT_EQ(FormatText("Streak {0} ({1:f0}%)", {3, 15.000000000000002}), "Streak 3 (15%)");
  EXPECT_EQ(FormatText("+{0}", {120}), "+120");
  EXPECT_EQ(FormatText("{0}\n{1}", {"2026-03-14 10:00", "Load?"}), "2026-03-14 10:00\nLoad?");
  // Doubled braces pair off from the outside: in "{{{0}}}" the first two give a literal "{", then
  // {0} gives 9, and the last two give "}".
  EXPECT_EQ(FormatText("{{0}} {{{0}}}", {9}), "{0} {9}");
  // The number after the comma is a minimum width: positive pads on the left, negative on the
  // right. The format runs first, so 42 becomes "042" and is then padded to four characters.
  EXPECT_EQ(FormatText("[{0,5}][{0,-5}][{0, 4:000}]", {42}), "[   42][42   ][ 042]");
  EXPECT_EQ(FormatText("no items", {}), "no items");
  EXPECT_EQ(FormatText("", {1}), "");
  // Hangul passes through untouched.
  EXPECT_EQ(FormatText("물고기 {0:n0}마리", {12000}), "물고기 12,000마리");
}

// Each of the five calls below holds one bad item, hence five warnings. In the first, index 1 has
// no argument and stays as written while {0} is still filled.
TEST(TextFormat, KeepsBadItemsAsWrittenAndLogs) {
  engine::Log::SetConsole(false);
  testsupport::LogCapture logs;
  EXPECT_EQ(FormatText("{1} and {0}", {"x"}), "{1} and x");
  EXPECT_EQ(FormatText("open {0", {1}), "open {0");
  EXPECT_EQ(FormatText("{x}", {1}), "{x}");
  EXPECT_EQ(FormatText("a } b", {}), "a } b");
  EXPECT_EQ(FormatText("{0:D2}", {2.5}), "2.5") << "D suits integers only";
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 5);
  // The console switch is static and outlives this test, so it is turned back on. The checks above
  // are EXPECTs, which let a failing run still get here.
  engine::Log::SetConsole(true);
}

TEST(TextFormat, ReusesTheOutputBuffer) {
  std::string out;
  out.reserve(64);
  const char* before = out.data();
  // Each pass replaces the previous text instead of appending to it. The last one has t = 199, so
  // 199 / 60 = 3 and 199 % 60 = 19 give "03:19".
  for (int t = 0; t < 200; ++t) engine::FormatTextTo(out, "{0:00}:{1:00}", {t / 60, t % 60});
  EXPECT_EQ(out, "03:19");
  EXPECT_EQ(out.data(), before) << "formatting into a reserved string keeps its storage";
}

}  // namespace
