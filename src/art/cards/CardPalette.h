#pragma once
// The colours the card table is drawn with, as 0xRRGGBB.
//
// Rank and suit sprites are white and take their colour from a tint, so the
// tint lists here are what the interface holds as its card colours (14, one
// per ink of each front design) and tableau colours (12, one per felt). The
// full-colour sprites (fronts, backs, most face pictures) use the same inks so
// a card reads as one design.

#include <array>
#include <cstdint>

namespace art::cards {

// Index = the colour slot a front design uses for its black and red cards:
// 0/1 card_1_ and card_2_, 2/3 card_3_, 11/4 card_4_, 5/6 card_5_, 7/8 card_6_,
// 9/10 card_7_, 12/13 card_8_.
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

// One felt per tableau, tablo_01 … tablo_12. The tableau sprites are light
// grey textures: tinted with these they become the felt (and the colour
// doubles as the table's theme colour for pop-ups and shop cells).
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

// The four suit inks of the four-colour design's face pictures.
inline constexpr uint32_t kClubGreen = 0x2E9A55;
inline constexpr uint32_t kDiamondBlue = 0x2F7BD0;
inline constexpr uint32_t kHeartRed = 0xD8343C;
inline constexpr uint32_t kSpadeBlack = 0x1F2430;

// Shared materials of the full-colour pictures.
inline constexpr uint32_t kFaceWhite = 0xFFFBF3;  // the warm white of the card faces
inline constexpr uint32_t kGold = 0xF2B93B;
inline constexpr uint32_t kGoldDark = 0xB9801F;
inline constexpr uint32_t kSkin = 0xF6CFAE;
inline constexpr uint32_t kCheek = 0xF28C8C;
inline constexpr uint32_t kInk = 0x2F2A3A;

}  // namespace art::cards
