#include "table/TableLayout.h"

#include <algorithm>

namespace {
constexpr float kCardWidth = 60, kCardHeight = 88;
}  // namespace

TableLayout TableLayout::For(float logicalWidth, float logicalHeight) {
  TableLayout l;
  const float byWidth = logicalWidth / kNeededWidth;
  const float byHeight = (logicalHeight - kTopReserve - kBottomReserve) / (kCardHeight + kRowGap + kLongestColumn);
  l.scale = std::max(0.1f, std::min(byWidth, byHeight));
  l.size = {logicalWidth / l.scale, logicalHeight / l.scale};

  const float left = -l.size.x / 2 + kMargin + kCardWidth / 2;
  const float right = l.size.x / 2 - kMargin - kCardWidth / 2;
  l.columnGap = (l.size.x - 2 * kMargin - 7 * kCardWidth) / 6;
  const float topY = l.size.y / 2 - kTopReserve / l.scale - kCardHeight / 2;
  const float columnY = topY - kCardHeight - kRowGap;

  l.anchors[static_cast<size_t>(EField::Bag)] = {right, topY};
  for (int i = 0; i < 4; ++i)
    l.anchors[static_cast<size_t>(EField::Top_1) + i] = {left + i * (kCardWidth + kFoundationGap), topY};
  for (int i = 0; i < 7; ++i)
    l.anchors[static_cast<size_t>(EField::Field_1) + i] = {left + i * (kCardWidth + l.columnGap), columnY};
  return l;
}
