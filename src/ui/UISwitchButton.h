#pragma once
// UISwitchButton: a labelled on/off switch whose picture shows its state. The
// window's colour tints the picture only while the switch is on: an off switch
// keeps its own grey track, so it reads as off on any table colour.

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
    if (!Img) return;
    Img->SetSpriteName(_bOn ? On_SpriteName : Off_SpriteName);
    Img->SetColor(_bOn ? tint_ : engine::Color::White());
  }
  void ChangeColor(engine::Color _color) {
    tint_ = _color;
    if (Img && Switch) Img->SetColor(_color);
  }

 private:
  engine::Color tint_ = engine::Color::White();
};
