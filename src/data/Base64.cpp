/*
 * Turns bytes into Base64 text and back, moving three bytes or four characters at a time through a
 * 24-bit group. Both directions rest on kAlphabet: encoding indexes it, and decoding uses a table
 * inverted from it at compile time. Decode gives up at the first invalid group and returns none,
 * never partial bytes.
 */
#include "data/Base64.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kInvalid = -1;

constexpr std::array<int8_t, 256> MakeDecodeTable() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = kInvalid;
  for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
  std::string out;
  EncodeInto(bytes, out);
  return out;
}

void Base64::EncodeInto(std::span<const uint8_t> bytes, std::string& out) {
  out.clear();
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // The bytes 77, 97, 110 give n = 0x4D616E, whose six-bit parts 19, 22, 5, 46 spell "TWFu".
    const uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest == 1) {
    const uint32_t n = uint32_t{bytes[i]} << 16;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    const uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += '=';
  }
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  // The size is a multiple of 4 here, so a non-empty text has at least four characters and size()
  // - 2 stays in range.
  if (!text.empty() && text.back() == '=') padding = (text[text.size() - 2] == '=') ? 2 : 1;

  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const size_t pads = last ? padding : 0;
    uint32_t n = 0;
    for (size_t k = 0; k < 4; ++k) {
      if (k >= 4 - pads) {
        n <<= 6;  // a padding position
        continue;
      }
      const int8_t v = kDecode[static_cast<uint8_t>(text[i + k])];
      if (v == kInvalid) return std::nullopt;  // also catches '=' before the end
      n = (n << 6) | static_cast<uint32_t>(v);
    }
    out.push_back(static_cast<uint8_t>(n >> 16));
    if (pads < 2) out.push_back(static_cast<uint8_t>(n >> 8));
    if (pads < 1) out.push_back(static_cast<uint8_t>(n));
    // The bits a padded group leaves over must be zero, or the text has two spellings.
    if (pads == 1 && (n & 0xFF) != 0) return std::nullopt;
    // With two pads only the top 8 of the 24 bits are data: "TQ==" gives 0x4D0000 and passes,
    // "TR==" gives 0x4D1000 and is refused.
    if (pads == 2 && (n & 0xFFFF) != 0) return std::nullopt;
  }
  return out;
}
