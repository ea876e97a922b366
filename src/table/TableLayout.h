#pragma once
// TableLayout: where the table's piles lie on a portrait phone screen. Seven
// columns fill the width; the top row holds the four foundations on the left
// and the stock on the right, with the waste fanned from the stock towards the
// foundations. The scale follows from the width (a card is 60 × 88 layout
// units), limited so that the longest possible column still fits the height.
// On a screen wider than a phone's the table keeps its portrait proportions,
// centred: the height sets the card size and the columns stay close.

#include <array>

#include "core/GameEnums.h"
#include "engine/Math.h"

struct TableLayout {
  // Layout width the top row needs: four foundations, the fanned waste (three
  // cards 30 apart, 28 from the stock), the stock and the margins.
  static constexpr float kNeededWidth = 471;
  static constexpr float kMaxWidth = 520;       // the widest the table spreads, in layout units
  static constexpr float kMargin = 4;           // layout units at each side
  static constexpr float kFoundationGap = 3;    // between two foundations
  static constexpr float kRowGap = 16;          // between the top row and the columns
  static constexpr float kTopReserve = 100;     // interface units kept for the top menus
  static constexpr float kBottomReserve = 150;  // interface units kept for the skill buttons
  // The longest column: 6 face-down cards, 13 face-up ones.
  static constexpr float kLongestColumn = 6 * 15 + 12 * 30 + 88;

  float scale = 1;                         // interface units per layout unit
  engine::Vec2 size;                       // the screen in layout units
  float columnGap = 0;                     // layout units between two columns
  std::array<engine::Vec2, 12> anchors{};  // per EField Bag … Field_7, in layout units

  // The layout for a screen `logicalWidth` × `logicalHeight` interface units.
  static TableLayout For(float logicalWidth, float logicalHeight);
  engine::Vec2 Anchor(EField field) const { return anchors[static_cast<size_t>(field)]; }
};
