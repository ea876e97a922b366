#pragma once
// UISwitchButton: a labelled on/off switch whose picture shows its state.

#include <string>

#include "ui/UILabelButton.h"

class UISwitchButton : public UILabelButton {
 public:
  using UILabelButton::UILabelButton;
  bool Switch = false;
  engine::Sprite* Img = nullptr;
  std::string On_SpriteName = "ui_switch_on";
  std::string Off_SpriteName = "ui_switch_off";

  void SetSwitch(bool _bOn) {
    Switch = _bOn;
    if (Img) Img->SetSpriteName(_bOn ? On_SpriteName : Off_SpriteName);
  }
  void ChangeColor(engine::Color _color) {
    if (Img) Img->SetColor(_color);
  }
};
