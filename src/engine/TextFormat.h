#pragma once
// Composite formatting in the .NET manner, as the localised texts are written:
//
//   FormatText("{0} of {1}", {3, 5})             -> "3 of 5"
//   FormatText("{0:n0} fish", {1234567})         -> "1,234,567 fish"
//   FormatText("{0:00}:{1:00}", {4, 7})          -> "04:07"
//   FormatText("Streak ({1:f0}%)", {3, 15.0})    -> "Streak (15%)"
//   FormatText("{{literal}} {0,5}|{0,-5}|", {42}) -> "{literal}    42|42   |"
//
// Items are {index[,alignment][:format]}. Formats: the standard D, N, F, G, X
// (with an optional precision) and custom patterns of 0, #, "." and ",".
// Numbers use the invariant separators ("," for groups, "." for decimals),
// which both of the game's languages share. Rounding is half away from zero.
// A malformed item or an index without an argument is copied as written and
// logged as a warning, instead of failing the whole text.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// One argument: an integer, a real number or a text (texts ignore formats).
class FormatArg {
 public:
  enum class Kind : uint8_t { Integer, Real, Text };

  FormatArg(int v) : kind_(Kind::Integer), integer_(v) {}              // NOLINT: implicit by design
  FormatArg(long v) : kind_(Kind::Integer), integer_(v) {}             // NOLINT
  FormatArg(long long v) : kind_(Kind::Integer), integer_(v) {}        // NOLINT
  FormatArg(unsigned v) : kind_(Kind::Integer), integer_(v) {}         // NOLINT
  FormatArg(double v) : kind_(Kind::Real), real_(v) {}                 // NOLINT
  FormatArg(float v) : kind_(Kind::Real), real_(v), isFloat_(true) {}  // NOLINT
  FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}       // NOLINT
  FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}     // NOLINT
  FormatArg(const char* v) : kind_(Kind::Text), text_(v) {}            // NOLINT

  Kind kind() const { return kind_; }
  int64_t integer() const { return integer_; }
  double real() const { return real_; }
  bool isFloat() const { return isFloat_; }
  std::string_view text() const { return text_; }

 private:
  Kind kind_;
  int64_t integer_ = 0;
  double real_ = 0;
  bool isFloat_ = false;
  std::string_view text_;
};

// Writes the formatted text into `out`, replacing what it held; reuses its
// capacity, so a label redrawn every frame formats without allocating.
void FormatTextTo(std::string& out, std::string_view format, std::span<const FormatArg> args);
inline void FormatTextTo(std::string& out, std::string_view format, std::initializer_list<FormatArg> args) {
  FormatTextTo(out, format, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string FormatText(std::string_view format, std::span<const FormatArg> args);
inline std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
  return FormatText(format, std::span<const FormatArg>(args.begin(), args.size()));
}

// One value under one format string ("n0", "00", "f1"), as an item would show it.
std::string FormatValue(const FormatArg& value, std::string_view formatString);

}  // namespace engine
