#pragma once
// The game's colours, in one place: the art paints with the 0xRRGGBB values of
// palette::hex, the interface and the effects tint with the engine colours below.
//
// Rank and suit sprites are white and take their colour from a tint, so the card
// inks are what the interface tints them with (14, one per ink of each front
// design), and the felts what it tints the light grey tableau textures with (12).
// The full-colour sprites use the same inks, so a card reads as one design.

#include <array>
#include <cstdint>

#include "engine/Math.h"

namespace palette {

namespace hex {

inline constexpr uint32_t kSea = 0x2BB5C4;
inline constexpr uint32_t kDeepSea = 0x15657A;
inline constexpr uint32_t kSand = 0xF3DDB0;
inline constexpr uint32_t kGrass = 0x7CC46B;
inline constexpr uint32_t kCoral = 0xFF7A6B;
inline constexpr uint32_t kSun = 0xFFC94D;
inline constexpr uint32_t kInk = 0x2F2A3A;
inline constexpr uint32_t kCream = 0xFFF7E8;
inline constexpr uint32_t kRed = 0xD8343C;
inline constexpr uint32_t kBlack = 0x1F2430;

// The inks of the card designs, by colour slot (kInkSlots): every ink is dark or
// saturated enough to read on the warm white card face.
inline constexpr std::array<uint32_t, 14> kCardColors = {
    0x1F2430,  // 0  classic black
    0xD8343C,  // 1  classic red
    0x22355E,  // 2  royal navy
    0xC22A3A,  // 3  royal crimson
    0xE2503E,  // 4  cozy coral red
    0x34404F,  // 5  minimal slate
    0xE0453F,  // 6  minimal tomato
    0x12151C,  // 7  bold ink
    0xE3192B,  // 8  bold red
    0x3A2A20,  // 9  vintage sepia
    0xA11D33,  // 10 vintage wine
    0x3B3546,  // 11 cozy charcoal
    0x1F2430,  // 12 four-colour black
    0xD8343C,  // 13 four-colour red
};

// One felt per tableau, tablo_01 … tablo_12: mid-dark, so white cards stand out
// on every one (the colour doubles as the table's theme colour for pop-ups and
// shop cells).
inline constexpr std::array<uint32_t, 12> kTableauColors = {
    0x3E9A6B,  // tablo_01 island green
    0x2A98A2,  // tablo_02 lagoon teal
    0x3275B8,  // tablo_03 ocean blue
    0x2D3F72,  // tablo_04 night navy
    0x6C4F9E,  // tablo_05 lavender purple
    0x9A3F72,  // tablo_06 plum
    0xA83A3E,  // tablo_07 casino red
    0xC46A3A,  // tablo_08 terracotta
    0x7E8C3C,  // tablo_09 olive
    0x8A5B3D,  // tablo_10 wood brown
    0x56626F,  // tablo_11 slate grey
    0x4FA89A,  // tablo_12 sea mint
};

}  // namespace hex

// The colour slots of each front design card_1_ … card_8_: {black cards, red cards}.
inline constexpr int kInkSlots[8][2] = {{0, 1}, {0, 1}, {2, 3}, {11, 4}, {5, 6}, {7, 8}, {9, 10}, {12, 13}};

inline constexpr engine::Color kSea = engine::Color::Hex(hex::kSea);
inline constexpr engine::Color kDeepSea = engine::Color::Hex(hex::kDeepSea);
inline constexpr engine::Color kSand = engine::Color::Hex(hex::kSand);
inline constexpr engine::Color kGrass = engine::Color::Hex(hex::kGrass);
inline constexpr engine::Color kCoral = engine::Color::Hex(hex::kCoral);
inline constexpr engine::Color kSun = engine::Color::Hex(hex::kSun);
inline constexpr engine::Color kInk = engine::Color::Hex(hex::kInk);
inline constexpr engine::Color kCream = engine::Color::Hex(hex::kCream);

}  // namespace palette
