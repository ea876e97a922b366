#pragma once
// The colours the card table is drawn with, as 0xRRGGBB.

#include <cstdint>

#include "core/Palette.h"

namespace art::cards {

// The inks and felts (kCardColors, kTableauColors) are the game's palette.
using ::palette::hex::kCardColors;
using ::palette::hex::kTableauColors;

// The four suit inks of the four-colour design's face pictures.
inline constexpr uint32_t kClubGreen = 0x2E9A55;
inline constexpr uint32_t kDiamondBlue = 0x2F7BD0;
inline constexpr uint32_t kHeartRed = ::palette::hex::kRed;
inline constexpr uint32_t kSpadeBlack = ::palette::hex::kBlack;

// Shared materials of the full-colour pictures.
inline constexpr uint32_t kFaceWhite = 0xFFFBF3;  // the warm white of the card faces
inline constexpr uint32_t kGold = 0xF2B93B;
inline constexpr uint32_t kGoldDark = 0xB9801F;
inline constexpr uint32_t kSkin = 0xF6CFAE;
inline constexpr uint32_t kCheek = 0xF28C8C;
inline constexpr uint32_t kInk = ::palette::hex::kInk;

}  // namespace art::cards
