#pragma once
// Base64 of RFC 4648: the standard alphabet, "=" padding, no line breaks.
// Decoding is strict: anything else (stray characters, whitespace, missing or
// misplaced padding, non-zero bits after the last byte) is refused.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Base64 {
  static std::string Encode(std::span<const uint8_t> bytes);
  // The same text in `out` (replaced; its capacity kept).
  static void EncodeInto(std::span<const uint8_t> bytes, std::string& out);
  // None when the text is not valid Base64.
  static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};
