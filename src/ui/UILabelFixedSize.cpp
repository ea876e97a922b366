#include "ui/UILabelFixedSize.h"

#include "engine/Engine.h"
#include "engine/Widget.h"

std::string UILabelFixedSize::text() const {
  return label ? label->text() : std::string();
}

void UILabelFixedSize::SetText(std::string_view text) {
  EnsureLabel();
  if (!label) return;
  label->SetText(text);
  Fit();
}

engine::Color UILabelFixedSize::color() const {
  return label ? label->color() : engine::Color::White();
}

void UILabelFixedSize::SetColor(engine::Color color) {
  EnsureLabel();
  if (label) label->SetColor(color);
}

void UILabelFixedSize::SetLocalize(const std::string& _localize) {
  if (_localize.empty()) return;
  localizeKey = _localize;
  SetText(engine().localization().Get(localizeKey));
}

void UILabelFixedSize::SetLocalize() {
  if (!localizeKey.empty()) SetText(engine().localization().Get(localizeKey));
}

void UILabelFixedSize::InitObj() {
  FindLabel();
  bInit = true;
  SetLocalize();
}

void UILabelFixedSize::FindLabel() {
  if (label) return;
  label = FindInChildren<engine::Label>();
  if (label) startScale = label->localScale();
}

// A label made in code may get its toolkit label after it first became
// active: look again rather than stay without one.
void UILabelFixedSize::EnsureLabel() {
  if (!bInit)
    InitObj();
  else
    FindLabel();
}

void UILabelFixedSize::OnEnable() {
  if (!bInit) {
    InitObj();
  } else {
    FindLabel();
    SetLocalize();
  }
}

// Only x changes, so a long translation keeps its height.
void UILabelFixedSize::Fit() {
  if (FixedWidth == 0 || !label) return;
  const float width = label->printedSize().x;
  engine::Vec3 scale = startScale;
  if (width > static_cast<float>(FixedWidth)) scale.x = startScale.x / (width / static_cast<float>(FixedWidth));
  label->SetLocalScale(scale);
}
