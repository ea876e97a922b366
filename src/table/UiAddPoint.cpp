/*
 * Builds one bonus row and keeps its amounts in step with the labels that show them. Each setter
 * clamps the amount, stores it and writes the stored value as text, so the field and the label
 * agree.
 */
#include "table/UiAddPoint.h"

#include <string>

#include "ui/PopUpParts.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIStyle.h"

void UiAddPoint::SetPoint(int64_t _point) {
  // An amount of -5 is stored as 0. It is stored even when there is no label to show it.
  addPoint = _point > 0 ? _point : 0;
  if (point) point->SetText(std::to_string(addPoint));
}

void UiAddPoint::SetHeart(int64_t _heart) {
  // Returns before storing, so addHeart stays 0 on a row built without hearts.
  if (!heart) return;
  addHeart = _heart > 0 ? _heart : 0;
  heart->SetText(std::to_string(addHeart));
}

UiAddPoint* UiAddPoint::Build(engine::SceneObject* panel, const char* name, float y, bool withHeart) {
  using popupparts::AddSprite;
  using popupparts::AddText;
  constexpr auto kTitle = engine::FontKind::Title;
  auto* row = panel->AddChild<UiAddPoint>(name);
  row->SetLocalPosition({0, y, 0});
  row->title = AddText(row, "title", uistyle::kTextSize, uistyle::kInk, {-110, 0}, 4, 300, kTitle);
  AddSprite(row, "fishIcon", "menu_fish", {36, 36}, {90, 0}, 4);
  row->point = AddText(row, "point", uistyle::kTextSize, uistyle::kInk, {150, 0}, 4, 0, kTitle);
  // Without this branch heart stays null, which is what SetHeart tests for.
  if (withHeart) {
    AddSprite(row, "heartIcon", "menu_heart", {36, 36}, {200, 0}, 4);
    row->heart = AddText(row, "heart", uistyle::kTextSize, uistyle::kInk, {245, 0}, 4, 0, kTitle);
  }
  return row;
}
