#pragma once
// The shared colours of the visual direction, as 0xRRGGBB.

#include <cstdint>

namespace art::palette {

constexpr uint32_t kSea = 0x2BB5C4;
constexpr uint32_t kDeepSea = 0x15657A;
constexpr uint32_t kSand = 0xF3DDB0;
constexpr uint32_t kGrass = 0x7CC46B;
constexpr uint32_t kCoral = 0xFF7A6B;
constexpr uint32_t kSun = 0xFFC94D;
constexpr uint32_t kInk = 0x2F2A3A;
constexpr uint32_t kCream = 0xFFF7E8;
constexpr uint32_t kRed = 0xD8343C;
constexpr uint32_t kBlack = 0x1F2430;

}  // namespace art::palette
