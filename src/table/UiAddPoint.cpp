#include "table/UiAddPoint.h"

#include <string>

#include "ui/UILabelFixedSize.h"

void UiAddPoint::SetPoint(int64_t _point) {
  addPoint = _point > 0 ? _point : 0;
  if (point) point->SetText(std::to_string(addPoint));
}

void UiAddPoint::SetHeart(int64_t _heart) {
  if (!heart) return;
  addHeart = _heart > 0 ? _heart : 0;
  heart->SetText(std::to_string(addHeart));
}
