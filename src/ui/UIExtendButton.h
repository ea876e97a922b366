#pragma once
// UIExtendButton: the play screen's button that slides the table away to show
// the island and back. Its arrow points up or down; its background takes the
// tableau colour.

#include "ui/UIBasicButton.h"

class UIExtendButton : public UIBasicButton {
 public:
  using UIBasicButton::UIBasicButton;
  engine::Sprite* directionImg = nullptr;
  engine::Sprite* background = nullptr;

  // Unrotated when up, turned half a turn in the screen plane when down.
  void ChangeDirection(bool _bUp) {
    if (directionImg) directionImg->SetLocalEulerAngles({0, 0, _bUp ? 0.0f : 180.0f});
  }
  void ChangeColor(engine::Color _color) {
    if (background) background->SetColor(_color);
  }
};
