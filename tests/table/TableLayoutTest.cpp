// Where the piles lie on screens of different shapes: a phone's portrait
// screen is filled edge to edge; a wide one keeps the table together in the
// middle at a card size set by the height.

#include <gtest/gtest.h>

#include "table/TableLayout.h"

namespace {

constexpr float kCardWidth = 60;

struct Shape {
  const char* name;
  float width, height;  // interface units (the height is always 1280)
};

// 540×960, 720×1280, 1080×2400 portrait; 1280×720, 1920×1080, 2560×1080 wide.
const Shape kShapes[] = {
    {"540x960", 720, 1280},       {"1080x2400", 576, 1280},     {"1280x720", 2275.6f, 1280},
    {"1920x1080", 2275.6f, 1280}, {"2560x1080", 3034.1f, 1280}, {"square", 1280, 1280},
};

float InterfaceX(const TableLayout& l, EField f) {
  return l.Anchor(f).x * l.scale;
}

TEST(TableLayoutTest, ThePilesStayTogetherCentredAndOnTheScreen) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    const TableLayout l = TableLayout::For(s.width, s.height);
    const float half = s.width / 2;
    const float card = kCardWidth * l.scale;
    // Centred: the first column and the last mirror each other, and so do the foundations' row ends.
    EXPECT_NEAR(InterfaceX(l, EField::Field_1), -InterfaceX(l, EField::Field_7), 0.5f);
    EXPECT_NEAR(InterfaceX(l, EField::Top_1), InterfaceX(l, EField::Field_1), 0.5f);
    EXPECT_NEAR(InterfaceX(l, EField::Bag), InterfaceX(l, EField::Field_7), 0.5f);
    // On the screen, with the margin.
    EXPECT_LE(InterfaceX(l, EField::Field_7) + card / 2, half - TableLayout::kMargin * l.scale + 0.5f);
    // Together: less than a third of a card between two columns, whatever the width.
    EXPECT_GE(l.columnGap, 0.0f);
    EXPECT_LE(l.columnGap, kCardWidth / 3) << "columns " << l.columnGap << " layout units apart";
    const float between = InterfaceX(l, EField::Field_2) - InterfaceX(l, EField::Field_1);
    EXPECT_NEAR(between, (kCardWidth + l.columnGap) * l.scale, 0.5f);
  }
}

TEST(TableLayoutTest, AWideScreenShowsCardsAsLargeAsTheHeightAllows) {
  const TableLayout phone = TableLayout::For(720, 1280);
  const TableLayout wide = TableLayout::For(2275.6f, 1280);
  const float byHeight = (1280 - TableLayout::kTopReserve - TableLayout::kBottomReserve) /
                         (88 + TableLayout::kRowGap + TableLayout::kLongestColumn);
  EXPECT_FLOAT_EQ(wide.scale, byHeight) << "the height limits a wide screen's cards";
  EXPECT_GE(wide.scale, phone.scale) << "no smaller than on a phone";
  // The longest column still fits above the skill buttons.
  const float bottom = (wide.Anchor(EField::Field_1).y + 88 / 2 - TableLayout::kLongestColumn) * wide.scale;
  EXPECT_GE(bottom, -640 + TableLayout::kBottomReserve - 0.5f);
}

}  // namespace
