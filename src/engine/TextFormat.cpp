/*
 * Fills composite format strings in the .NET manner, such as "{0,-8:n1}", from a list of
 * arguments. FormatTextTo scans the text, ParseItem splits an item into index, alignment and
 * format, and EmitValue picks the way to write the argument. Fixed-point output passes through
 * Decimal: FromInteger or FromReal fills the digits, RoundTo shortens them and Emit writes them,
 * so rounding works on decimal digits. Malformed items are copied through as text, and only the
 * first problem in a call is logged.
 */
#include "engine/TextFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace engine {
namespace {

// --- decimal digits ------------------------------------------------------------
// A number as its decimal digits: integer part, then fraction, without a sign.
// Large enough for any double written in fixed notation with 99 decimals.

struct Decimal {
  bool negative = false;
  // A double has at most 309 integer digits; with 99 decimals and 20 guard digits that makes 428,
  // and a rounding carry may add one more.
  std::array<char, 520> digits{};
  int intLen = 0;   // digits before the point (at least 1)
  int fracLen = 0;  // digits after it

  // The fraction follows the integer digits directly, with no point stored, so intLen must be set
  // before this is used.
  char* frac() { return digits.data() + intLen; }
};

Decimal FromInteger(int64_t v) {
  Decimal d;
  d.negative = v < 0;
  // Through unsigned so that the most negative value has a magnitude.
  uint64_t mag = d.negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  auto r = std::to_chars(d.digits.data(), d.digits.data() + d.digits.size(), mag);
  d.intLen = static_cast<int>(r.ptr - d.digits.data());
  return d;
}

// The exact value written with `precision` decimals plus guard digits, so that
// the rounding below sees the true next digit rather than one already rounded.
Decimal FromReal(double v, int precision) {
  constexpr int kGuard = 20;
  Decimal d;
  d.negative = std::signbit(v);
  const double mag = std::fabs(v);
  char buf[sizeof(d.digits) + 8];
  // 2.675 is stored as slightly less, and the guard digits show 2.67499..., which rounds to 2.67
  // at two decimals. The value 0.125 is exact and rounds to 0.13.
  auto r = std::to_chars(buf, buf + sizeof(buf), mag, std::chars_format::fixed, precision + kGuard);
  const char* end = r.ptr;
  const char* dot = std::find(static_cast<const char*>(buf), end, '.');
  d.intLen = static_cast<int>(dot - buf);
  std::memcpy(d.digits.data(), buf, static_cast<size_t>(d.intLen));
  if (dot != end) {
    d.fracLen = static_cast<int>(end - dot - 1);
    std::memcpy(d.frac(), dot + 1, static_cast<size_t>(d.fracLen));
  }
  return d;
}

// Keeps `keep` decimals, rounding half away from zero on the first dropped digit.
void RoundTo(Decimal& d, int keep) {
  if (d.fracLen <= keep) {
    // An integer 5 kept to two decimals becomes the digits 500 with one of them before the point.
    std::fill(d.frac() + d.fracLen, d.frac() + keep, '0');
    d.fracLen = keep;
    return;
  }
  const bool up = d.frac()[keep] >= '5';
  d.fracLen = keep;
  if (!up) return;
  // The carry runs leftwards straight across the point, because the digits are contiguous. For
  // 1.96 kept to one decimal, the dropped 6 rounds up, the 9 becomes 0 and the 1 becomes 2, giving
  // 2.0.
  int i = d.intLen + d.fracLen - 1;
  for (; i >= 0; --i) {
    if (d.digits[i] == '9') {
      d.digits[i] = '0';
    } else {
      ++d.digits[i];
      break;
    }
  }
  if (i < 0) {  // 9.99 -> 10.00: one more integer digit in front
    std::memmove(d.digits.data() + 1, d.digits.data(), static_cast<size_t>(d.intLen + d.fracLen));
    d.digits[0] = '1';
    ++d.intLen;
  }
}

bool IsZero(const Decimal& d) {
  // Only the digits kept by RoundTo count, so -0.004 at two decimals is zero and prints as 0.00.
  for (int i = 0; i < d.intLen + d.fracLen; ++i)
    if (d.digits[i] != '0') return false;
  return true;
}

// Writes sign, integer digits (at least `minInt`, grouped by three when asked)
// and `fracLen` decimals. A value that rounded to zero has no sign.
void Emit(std::string& out, Decimal& d, int minInt, bool group, int fracLen) {
  // Leading zeros of the integer part are not digits of the number.
  int skip = 0;
  while (skip < d.intLen - 1 && d.digits[skip] == '0') ++skip;
  const char* intDigits = d.digits.data() + skip;
  int intLen = d.intLen - skip;
  // With no required integer digit a lone zero disappears, so 0.5 under "#.#" prints as ".5".
  if (intLen == 1 && intDigits[0] == '0' && minInt == 0) intLen = 0;
  if (d.negative && !IsZero(d)) out.push_back('-');
  const int total = std::max(intLen, minInt);
  for (int i = 0; i < total; ++i) {
    const int fromEnd = total - i;
    // Missing leading digits are filled with zeros, and these are grouped too: 12 under "0,000"
    // gives "0,012".
    out.push_back(i < total - intLen ? '0' : intDigits[i - (total - intLen)]);
    // fromEnd counts the digits left including this one, so a comma follows when it is 7 or 4:
    // 1234567 becomes 1,234,567.
    if (group && fromEnd > 1 && fromEnd % 3 == 1) out.push_back(',');
  }
  if (fracLen > 0) {
    out.push_back('.');
    out.append(d.frac(), static_cast<size_t>(fracLen));
  }
}

// --- the formats ------------------------------------------------------------------

// "n0", "F", "D2", "x8": a letter and up to two digits.
bool IsStandard(std::string_view f, char& letter, bool& upper, int& precision) {
  if (f.empty() || f.size() > 3 || !std::isalpha(static_cast<unsigned char>(f[0]))) return false;
  // -1 means that no precision was given, which differs from an explicit 0 as in "n0".
  precision = -1;
  if (f.size() > 1) {
    precision = 0;
    for (size_t i = 1; i < f.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(f[i]))) return false;
      precision = precision * 10 + (f[i] - '0');
    }
  }
  upper = std::isupper(static_cast<unsigned char>(f[0]));
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(f[0])));
  return true;
}

double AsReal(const FormatArg& a) {
  return a.kind() == FormatArg::Kind::Integer ? static_cast<double>(a.integer()) : a.real();
}

// The shortest text that reads back as the same value, in .NET's style:
// plain digits for ordinary magnitudes, "1.5E+20" beyond them.
void EmitGeneral(std::string& out, const FormatArg& a, int precision) {
  // Integers are written in full; a precision does not shorten them.
  if (a.kind() == FormatArg::Kind::Integer) {
    Decimal d = FromInteger(a.integer());
    Emit(out, d, 1, false, 0);
    return;
  }
  const double v = a.real();
  if (std::isnan(v)) {
    out += "NaN";
    return;
  }
  if (std::isinf(v)) {
    out += v < 0 ? "-\xE2\x88\x9E" : "\xE2\x88\x9E";  // .NET writes the infinity sign
    return;
  }
  char buf[64];
  std::to_chars_result r;
  if (precision > 0) {
    r = std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::general, precision);
  } else if (a.isFloat()) {
    // Narrowed back to float so that the shortest text is sought for the float: 0.1f prints as
    // 0.1, not as the longer digits of its double value.
    r = std::to_chars(buf, buf + sizeof(buf), static_cast<float>(v));
  } else {
    r = std::to_chars(buf, buf + sizeof(buf), v);
  }
  std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
  if (s == "-0") s = "0";
  const size_t e = s.find('e');
  if (e == std::string_view::npos) {
    out.append(s);
    return;
  }
  // to_chars writes a lowercase "e"; the exponent is rebuilt with "E", an explicit sign and at
  // least two digits, so 1e-07 becomes 1E-07.
  out.append(s.substr(0, e));
  out.push_back('E');
  std::string_view exp = s.substr(e + 1);
  const char sign = exp.empty() || exp[0] != '-' ? '+' : '-';
  if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) exp.remove_prefix(1);
  out.push_back(sign);
  if (exp.size() < 2) out.push_back('0');
  out.append(exp);
}

bool EmitStandard(std::string& out, const FormatArg& a, char letter, bool upper, int precision) {
  switch (letter) {
    case 'D': {
      if (a.kind() != FormatArg::Kind::Integer) return false;
      Decimal d = FromInteger(a.integer());
      // The precision is a minimum digit count that excludes the sign: -7 under "D3" gives -007.
      // The max also covers a missing precision.
      Emit(out, d, std::max(precision, 1), false, 0);
      return true;
    }
    case 'N':
    case 'F':
    case 'P': {
      const int p = precision < 0 ? 2 : precision;
      Decimal d;
      if (letter == 'P') {
        // Scaled before rounding, so 0.256 under "P0" becomes 25.6 and prints as 26%.
        d = FromReal(AsReal(a) * 100, p);
      } else if (a.kind() == FormatArg::Kind::Integer) {
        d = FromInteger(a.integer());
      } else {
        d = FromReal(a.real(), p);
      }
      RoundTo(d, p);
      // N and P group the integer digits, F does not: 1234.5 is 1,234.5 under "N1" and 1234.5
      // under "F1".
      Emit(out, d, 1, letter != 'F', p);
      if (letter == 'P') out.push_back('%');
      return true;
    }
    case 'G':
      EmitGeneral(out, a, precision);
      return true;
    case 'X': {
      if (a.kind() != FormatArg::Kind::Integer) return false;
      char buf[24];
      // The cast shows a negative number in two's complement, so -1 gives sixteen f digits.
      auto r = std::to_chars(buf, buf + sizeof(buf), static_cast<uint64_t>(a.integer()), 16);
      const int len = static_cast<int>(r.ptr - buf);
      // Zeros fill up to the precision: 255 under "X4" gives 00FF.
      for (int i = len; i < precision; ++i) out.push_back('0');
      for (int i = 0; i < len; ++i)
        out.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(buf[i]))) : buf[i]);
      return true;
    }
    default:
      return false;
  }
}

// Custom patterns: literal text around one run of 0, #, "," and "." ("00",
// "#,##0", "0.0#", "+0"). "0" is a digit that always shows, "#" one that shows
// only when needed; a "," among the integer digits groups them by three.
void EmitCustom(std::string& out, const FormatArg& a, std::string_view f) {
  auto isPlaceholder = [](char c) { return c == '0' || c == '#' || c == ',' || c == '.'; };
  const size_t first = std::find_if(f.begin(), f.end(), isPlaceholder) - f.begin();
  size_t last = first;
  for (size_t i = first; i < f.size() && isPlaceholder(f[i]); ++i) last = i + 1;
  // Only the first run of placeholders is the number; the rest is literal. "x00%" splits into "x",
  // "00" and "%", so 7 prints as x07%, without percent scaling.
  const std::string_view prefix = f.substr(0, first), body = f.substr(first, last - first), suffix = f.substr(last);
  const size_t dot = body.find('.');
  const std::string_view intPart = body.substr(0, dot);
  const std::string_view fracPart = dot == std::string_view::npos ? std::string_view{} : body.substr(dot + 1);
  const int minInt = static_cast<int>(std::count(intPart.begin(), intPart.end(), '0'));
  const bool group = intPart.find(',') != std::string_view::npos && !intPart.ends_with(',');
  // When there is no '0', find_last_of returns npos and adding one wraps to 0, so no decimal is
  // required.
  const int minFrac = static_cast<int>(fracPart.find_last_of('0') + 1);
  const int maxFrac =
      static_cast<int>(std::count_if(fracPart.begin(), fracPart.end(), [](char c) { return c == '0' || c == '#'; }));
  out.append(prefix);
  Decimal d = a.kind() == FormatArg::Kind::Integer ? FromInteger(a.integer()) : FromReal(a.real(), maxFrac);
  RoundTo(d, maxFrac);
  // Trailing zeros are dropped down to the required count. Under "0.0#", which requires one
  // decimal and allows two, 2.5 prints as 2.5, 2 as 2.0 and 2.345 as 2.35.
  int frac = maxFrac;
  while (frac > minFrac && d.frac()[frac - 1] == '0') --frac;
  Emit(out, d, minInt, group, frac);
  out.append(suffix);
}

void EmitValue(std::string& out, const FormatArg& a, std::string_view f, bool& ok) {
  ok = true;
  // Text ignores its format; only the alignment, applied later by FormatTextTo, affects it.
  if (a.kind() == FormatArg::Kind::Text) {
    out.append(a.text());
    return;
  }
  // These have no decimal digits, so they must not reach the Decimal code, whatever the format.
  if (a.kind() == FormatArg::Kind::Real && (std::isnan(a.real()) || std::isinf(a.real()))) {
    EmitGeneral(out, a, -1);
    return;
  }
  if (f.empty()) {
    EmitGeneral(out, a, -1);
    return;
  }
  char letter;
  bool upper;
  int precision;
  if (IsStandard(f, letter, upper, precision)) {
    ok = EmitStandard(out, a, letter, upper, precision);
    // The fallback relies on EmitStandard adding nothing to the output before it returns false.
    if (!ok) EmitGeneral(out, a, -1);
    return;
  }
  EmitCustom(out, a, f);
}

// --- items ----------------------------------------------------------------------------

struct Item {
  size_t index = 0;
  int alignment = 0;
  // A view into the format string, so an Item must not outlive it.
  std::string_view format;
  size_t end = 0;  // position after the closing brace
};

bool ParseNumber(std::string_view s, size_t& pos, size_t& value) {
  const size_t start = pos;
  value = 0;
  // Stopping at seven digits keeps the value from overflowing. An eighth digit is left unread and
  // makes the item malformed, since a brace, comma or colon is expected there.
  while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])) && pos - start < 7)
    value = value * 10 + static_cast<size_t>(s[pos++] - '0');
  return pos > start;
}

void SkipSpaces(std::string_view s, size_t& pos) {
  while (pos < s.size() && s[pos] == ' ') ++pos;
}

// Parses the item whose "{" is at `open`.
bool ParseItem(std::string_view s, size_t open, Item& item) {
  // For "{0,-8:n1}" at position 0 this yields index 0, alignment -8, format "n1" and end 9. The
  // index must follow the brace directly; spaces are accepted only after it and around the width.
  size_t pos = open + 1;
  if (!ParseNumber(s, pos, item.index)) return false;
  SkipSpaces(s, pos);
  if (pos < s.size() && s[pos] == ',') {
    ++pos;
    SkipSpaces(s, pos);
    const bool left = pos < s.size() && s[pos] == '-';
    if (left) ++pos;
    size_t width;
    // The limit of 1000 keeps a mistyped width from producing enormous padding.
    if (!ParseNumber(s, pos, width) || width > 1000) return false;
    item.alignment = left ? -static_cast<int>(width) : static_cast<int>(width);
    SkipSpaces(s, pos);
  }
  if (pos < s.size() && s[pos] == ':') {
    // The first closing brace ends the format, so a format cannot contain braces, not even doubled
    // ones.
    const size_t close = s.find('}', pos + 1);
    if (close == std::string_view::npos) return false;
    item.format = s.substr(pos + 1, close - pos - 1);
    if (item.format.find('{') != std::string_view::npos) return false;
    pos = close;
  }
  if (pos >= s.size() || s[pos] != '}') return false;
  item.end = pos + 1;
  return true;
}

void Pad(std::string& out, size_t itemStart, int alignment) {
  // A positive alignment pads in front and a negative one behind: "ab" at 6 gets four leading
  // spaces. Width counts bytes, and longer values are kept whole.
  const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
  const size_t len = out.size() - itemStart;
  if (len >= width) return;
  if (alignment > 0)
    out.insert(itemStart, width - len, ' ');
  else
    out.append(width - len, ' ');
}

}  // namespace

void FormatTextTo(std::string& out, std::string_view format, std::span<const FormatArg> args) {
  // The output is cleared before anything is read, so neither the format nor a text argument may
  // point into it.
  out.clear();
  bool reported = false;
  auto report = [&](std::string_view why) {
    if (!reported) Log::Warningf("Text format \"{}\": {}", format, why);
    reported = true;
  };
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    // Doubled braces are tested before items, so "{{0}}" prints as {0} and never consults an
    // argument.
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
    } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out.push_back('}');
      i += 2;
    } else if (c == '{') {
      Item item;
      if (!ParseItem(format, i, item)) {
        report("malformed item");
        out.push_back(c);
        // Only the brace is consumed; scanning resumes right after it, so "{x}" comes out
        // unchanged.
        ++i;
        continue;
      }
      if (item.index >= args.size()) {
        report("an item names an argument that was not given");
        out.append(format.substr(i, item.end - i));
        i = item.end;
        continue;
      }
      // Marks where this value begins, so Pad measures it alone and not the text before it.
      const size_t start = out.size();
      bool ok;
      EmitValue(out, args[item.index], item.format, ok);
      if (!ok) report("a format does not suit its argument");
      if (item.alignment != 0) Pad(out, start, item.alignment);
      i = item.end;
    } else {
      if (c == '}') report("a lone closing brace");
      out.push_back(c);
      ++i;
    }
  }
}

std::string FormatText(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  FormatTextTo(out, format, args);
  return out;
}

std::string FormatValue(const FormatArg& value, std::string_view formatString) {
  std::string out;
  bool ok;
  // The result flag is dropped without a warning: 2.5 with "D2" simply gives 2.5.
  EmitValue(out, value, formatString, ok);
  return out;
}

}  // namespace engine
