#include "table/TableLayout.h"

#include <algorithm>

#include "core/GameDefine.h"

namespace {
constexpr float kCardWidth = 60, kCardHeight = 88;
constexpr float kDesignWidth = 640;  // the interface's design width
}  // namespace

TableLayout TableLayout::For(float logicalWidth, float logicalHeight) {
  TableLayout l;
  // A screen narrower than the design shows the top bars a notch lower.
  const float topReserve = kTopReserve + (logicalWidth < kDesignWidth ? GameDefine::NotchSize : 0);
  const float byWidth = logicalWidth / kNeededWidth;
  const float byHeight = (logicalHeight - topReserve - kBottomReserve) / (kCardHeight + kRowGap + kLongestColumn);
  l.scale = std::max(0.1f, std::min(byWidth, byHeight));
  l.size = {logicalWidth / l.scale, logicalHeight / l.scale};

  // A wide screen keeps the table together in the middle rather than spreading
  // the columns to its edges.
  const float width = std::min(l.size.x, kMaxWidth);
  const float left = -width / 2 + kMargin + kCardWidth / 2;
  const float right = width / 2 - kMargin - kCardWidth / 2;
  l.columnGap = (width - 2 * kMargin - 7 * kCardWidth) / 6;
  const float topY = l.size.y / 2 - topReserve / l.scale - kCardHeight / 2;
  const float columnY = topY - kCardHeight - kRowGap;

  l.anchors[static_cast<size_t>(EField::Bag)] = {right, topY};
  for (int i = 0; i < 4; ++i)
    l.anchors[static_cast<size_t>(EField::Top_1) + i] = {left + i * (kCardWidth + kFoundationGap), topY};
  for (int i = 0; i < 7; ++i)
    l.anchors[static_cast<size_t>(EField::Field_1) + i] = {left + i * (kCardWidth + l.columnGap), columnY};
  return l;
}
