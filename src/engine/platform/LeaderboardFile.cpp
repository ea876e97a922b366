/*
 * Parses and writes the scores text with one forward scanner and plain string appends. Read checks
 * the entire text once and keeps each member as a pair of views into it, so the caller's buffer
 * has to stay unchanged while members are used. AddEntries later scans a single member's value
 * again to pull out its scores. The writing functions append to a caller's string in the order
 * Begin, members, End, and keys go in exactly as given, which is why a raw id passes through
 * EscapeKey first.
 */
#include "engine/platform/LeaderboardFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine::platform {
namespace {

// Deeper nesting than this is no file of ours: it is read as damaged.
constexpr int kDeepest = 256;

// Walks JSON text, checking it as it goes; the values themselves are only
// looked at where a board's entries are read.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  void Space() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  // Skips white space, then consumes `c` only if it is next. On a mismatch nothing but the space
  // is passed, so callers can try one character after another.
  bool Take(char c) {
    Space();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool AtEnd() {
    Space();
    return at_ == text_.size();
  }
  size_t at() const { return at_; }
  std::string_view Since(size_t start) const { return text_.substr(start, at_ - start); }

  // A string; `inner` is its text between the quotes, escapes as written.
  bool String(std::string_view& inner) {
    Space();
    if (at_ >= text_.size() || text_[at_] != '"') return false;
    const size_t start = ++at_;
    while (at_ < text_.size()) {
      const unsigned char c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        inner = text_.substr(start, at_ - start);
        ++at_;
        return true;
      }
      if (c < 0x20) return false;
      // Escape moves past the whole sequence itself, so an escaped quote is never seen as the
      // closing one; the next line therefore advances only for ordinary characters.
      if (c == '\\' && !Escape()) return false;
      if (c != '\\') ++at_;
    }
    return false;
  }

  // Any value, passed over.
  bool Value(int depth) {
    Space();
    // Value, Object and List call each other, so this limit also bounds the stack that a deeply
    // nested text can use.
    if (depth > kDeepest || at_ >= text_.size()) return false;
    std::string_view ignored;
    switch (text_[at_]) {
      case '"':
        return String(ignored);
      case '{':
        return Object(depth);
      case '[':
        return List(depth);
      case 't':
        return Word("true");
      case 'f':
        return Word("false");
      case 'n':
        return Word("null");
      default:
        return Number();
    }
  }

 private:
  bool Escape() {  // at a backslash
    if (at_ + 1 >= text_.size()) return false;
    const char e = text_[at_ + 1];
    if (e == 'u') {
      if (at_ + 6 > text_.size()) return false;
      for (size_t k = at_ + 2; k < at_ + 6; ++k)
        if (!std::isxdigit(static_cast<unsigned char>(text_[k]))) return false;
      at_ += 6;
      return true;
    }
    if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) return false;
    at_ += 2;
    return true;
  }
  bool Object(int depth) {
    ++at_;
    if (Take('}')) return true;
    do {
      std::string_view key;
      // A key is required after each comma, so a trailing comma as in {"a":1,} is refused.
      if (!String(key) || !Take(':') || !Value(depth + 1)) return false;
    } while (Take(','));
    return Take('}');
  }
  bool List(int depth) {
    ++at_;
    if (Take(']')) return true;
    do {
      if (!Value(depth + 1)) return false;
    } while (Take(','));
    return Take(']');
  }
  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  bool Digits() {
    const size_t start = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    return at_ > start;
  }
  bool Next(char c) {
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool Number() {
    Next('-');
    // After a leading 0 no more digits are taken: "012" ends as the number 0, and the caller then
    // fails on the 1 where it expects a comma or a closing bracket.
    if (Next('0')) {
      // no leading zeros
    } else if (!Digits()) {
      return false;
    }
    if (Next('.') && !Digits()) return false;
    if (Next('e') || Next('E')) {
      if (!Next('+')) Next('-');
      if (!Digits()) return false;
    }
    return true;
  }

  std::string_view text_;
  size_t at_ = 0;
};

// A whole number as JSON writes one (no fraction, no exponent) that fits.
bool Integer(std::string_view token, int64_t& value) {
  const char* end = token.data() + token.size();
  const auto [ptr, ec] = std::from_chars(token.data(), end, value);
  // The token must be used up: "12.5" parses as 12 but stops at the point, so it is not an
  // integer. `value` may have been changed even when the answer is false.
  return ec == std::errc() && ptr == end;
}

void AppendInteger(std::string& out, int64_t value) {
  // The longest int64_t takes 20 characters with its sign, so 24 are enough.
  char digits[24];
  const auto [ptr, ec] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, ec == std::errc() ? static_cast<size_t>(ptr - digits) : 0);
}

}  // namespace

void LeaderboardFile::Board::Add(const LeaderboardEntry& entry) {
  // After every entry at least as high: the order of a stable sort, best first.
  const auto end = entries.begin() + count;
  // With scores 90, 70, 70, 50, a new 70 lands at index 3, behind its equals. This relies on the
  // entries already being sorted.
  const size_t at = static_cast<size_t>(
      std::upper_bound(entries.begin(), end, entry, [](auto& a, auto& b) { return a.score > b.score; }) -
      entries.begin());
  if (at >= kBoardSize) return;
  // On a full board `kept` is 9, so the shift overwrites the last entry and the count stays 10; on
  // a board of 4 it is 4 and the count becomes 5.
  const size_t kept = std::min(count, kBoardSize - 1);
  std::copy_backward(entries.begin() + at, entries.begin() + kept, entries.begin() + kept + 1);
  entries[at] = entry;
  count = kept + 1;
}

bool LeaderboardFile::Read(std::string_view text) {
  members_.clear();
  Scanner scan(text);
  bool ok = scan.Take('{');
  if (ok && !scan.Take('}')) {
    do {
      Member member;
      ok = scan.String(member.key) && scan.Take(':');
      if (!ok) break;
      // The space is skipped before the start is marked, so the stored value begins at its first
      // character and can be written back unchanged.
      scan.Space();
      const size_t start = scan.at();
      ok = scan.Value(1);
      if (!ok) break;
      member.value = scan.Since(start);
      // A key given twice holds its last value, in the place of its first.
      auto same = std::find_if(members_.begin(), members_.end(), [&](const Member& m) { return m.key == member.key; });
      if (same != members_.end())
        same->value = member.value;
      else
        members_.push_back(member);
    } while (scan.Take(','));
    ok = ok && scan.Take('}');
  }
  // Text after the closing brace also makes the file damaged, and members gathered before an error
  // are dropped.
  if (ok && scan.AtEnd()) return true;
  members_.clear();
  return false;
}

void LeaderboardFile::AddEntries(std::string_view key, Board& board) const {
  auto member = std::find_if(members_.begin(), members_.end(), [&](const Member& m) { return m.key == key; });
  if (member == members_.end()) return;
  // The text was checked when it was read: what follows only picks the entries out.
  Scanner scan(member->value);
  if (!scan.Take('[') || scan.Take(']')) return;
  do {
    if (!scan.Take('{')) {
      if (!scan.Value(1)) return;
      // In a do-while, `continue` goes on to the condition, so the comma after a skipped element
      // is still consumed.
      continue;
    }
    if (scan.Take('}')) continue;
    LeaderboardEntry entry;
    bool hasScore = false, hasTime = false;
    do {
      std::string_view name;
      if (!scan.String(name) || !scan.Take(':')) return;
      scan.Space();
      const size_t start = scan.at();
      if (!scan.Value(2)) return;
      int64_t number = 0;
      // The value is passed over as any JSON first, so a text or list under these names is stepped
      // past and merely counts as no integer.
      const bool integer = Integer(scan.Since(start), number);
      if (name == "score") {
        hasScore = integer;
        entry.score = number;
      } else if (name == "time") {
        hasTime = integer;
        entry.time = number;
      }
    } while (scan.Take(','));
    if (!scan.Take('}')) return;
    // A time of 1.5 leaves 1 in the entry although it was rejected, hence the reset. An entry
    // without a whole score is dropped, while one without a time is kept with 0.
    if (!hasTime) entry.time = 0;
    if (hasScore) board.Add(entry);
  } while (scan.Take(','));
}

void LeaderboardFile::Begin(std::string& out) {
  out.clear();
  out.push_back('{');
}

void LeaderboardFile::AddMember(std::string& out, std::string_view key, std::string_view value) {
  // Begin leaves exactly one character, the brace, so anything longer means a member is already
  // there and a comma is due.
  if (out.size() > 1) out.push_back(',');
  out.push_back('"');
  out.append(key);
  out.append("\":");
  out.append(value);
}

void LeaderboardFile::AddBoard(std::string& out, std::string_view key, const Board& board) {
  // The opening bracket is passed as the value so AddMember handles comma and key; the list is
  // then continued by hand. An empty board becomes [].
  AddMember(out, key, "[");
  for (size_t i = 0; i < board.count; ++i) {
    out.append(i == 0 ? "{\"score\":" : ",{\"score\":");
    AppendInteger(out, board.entries[i].score);
    out.append(",\"time\":");
    AppendInteger(out, board.entries[i].time);
    out.push_back('}');
  }
  out.push_back(']');
}

void LeaderboardFile::End(std::string& out) {
  out.push_back('}');
}

size_t LeaderboardFile::EscapeKey(std::string_view id, char* out, size_t room) {
  // The characters JSON writes with a short escape, and those escapes.
  static constexpr std::string_view kShort("\"\\\b\f\n\r\t", 7);
  // Kept in the same order as kShort, since the position found there is the index here: a tab is
  // at 6 and gives \t.
  static constexpr std::string_view kEscapes[] = {"\\\"", "\\\\", "\\b", "\\f", "\\n", "\\r", "\\t"};
  static constexpr char kHex[] = "0123456789abcdef";
  size_t n = 0;
  for (const char c : id) {
    const unsigned char u = static_cast<unsigned char>(c);
    const size_t escape = kShort.find(c);
    const char code[6] = {'\\', 'u', '0', '0', kHex[u >> 4], kHex[u & 15]};
    const std::string_view part = escape != std::string_view::npos ? kEscapes[escape]
                                  : u < 0x20                       ? std::string_view(code, 6)
                                                                   : std::string_view(&c, 1);
    // Checked before each copy, so `out` is never overrun, though it may already hold the start of
    // the key when 0 is returned. No terminator is written.
    if (n + part.size() > room) return 0;
    part.copy(out + n, part.size());
    n += part.size();
  }
  return n;
}

}  // namespace engine::platform
