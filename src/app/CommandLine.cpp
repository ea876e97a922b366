/*
 * Checks and parsers share two strict readers, so a text that passes its check parses to the very
 * value that was checked. The readers report failure as false. The Check functions turn that into
 * a message, while the Parse functions ignore it and so need the check to have run first.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace app {
namespace {

bool ReadWhole(std::string_view text, uint64_t& out) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;  // no sign, no space
  // from_chars stops at the first character it cannot use, so the end test below refuses "12x"; a
  // number too large for 64 bits sets ec.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ReadSeconds(std::string_view text, double& out) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars also reads "inf" and "nan", which isfinite refuses.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

std::string CheckSeed(std::string_view text) {
  uint64_t value = 0;
  if (ReadWhole(text, value)) return {};
  return "expected a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max());
}

std::string CheckFrames(std::string_view text) {
  uint64_t value = 0;
  if (ReadWhole(text, value) && value >= 1 && value <= static_cast<uint64_t>(kMaxFrames)) return {};
  return "expected a whole number from 1 to " + std::to_string(kMaxFrames);
}

std::string CheckFixedDt(std::string_view text) {
  double value = 0;
  if (ReadSeconds(text, value) && value > 0 && value <= 1) return {};
  return "expected seconds above 0 and at most 1, e.g. 0.016";
}

std::string CheckNotEmpty(std::string_view text) {
  return text.empty() ? "must not be empty" : "";
}

uint64_t ParseSeed(std::string_view text) {
  uint64_t value = 0;
  ReadWhole(text, value);
  return value;
}

int64_t ParseFrames(std::string_view text) {
  uint64_t value = 0;
  ReadWhole(text, value);
  return static_cast<int64_t>(value);
}

double ParseFixedDt(std::string_view text) {
  double value = 0;
  ReadSeconds(text, value);
  return value;
}

}  // namespace app
