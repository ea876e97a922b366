#pragma once
// Where a card's sprites sit on the card, as fractions of the card's width and
// height (origin top-left, y down). The card sprites are drawn for these boxes:
// the rank is left-aligned in its box, the suit centred in its box, and both fit
// in the top 30 of a 160-high card, the strip that stays visible when cards are
// stacked in a column (the stacking gap is 30 units).

namespace art::cards {

struct CardBox {
  double x, y, w, h;
};

// Width : height of a card.
inline constexpr double kCardAspect = 0.7;

inline constexpr CardBox kCardImgBox{0, 0, 1, 1};
inline constexpr CardBox kNumberBox{0.05, 0.016, 0.6, 0.168};
inline constexpr CardBox kSmallSuitBox{0.72, 0.022, 0.23, 0.16};
inline constexpr CardBox kBigSymbolBox{0.1, 0.255, 0.8, 0.69};
// The shadow reaches a little past the card and falls slightly below it.
inline constexpr CardBox kShadowBox{-0.06, -0.025, 1.12, 1.085};

// Corner radius of every card face, back and shadow, as a fraction of the width.
inline constexpr double kCornerRadius = 0.085;

}  // namespace art::cards
