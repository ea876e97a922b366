#pragma once
// UILabelButton: a button with a text.

#include "ui/UIBasicButton.h"

class UILabelFixedSize;

class UILabelButton : public UIBasicButton {
 public:
  using UIBasicButton::UIBasicButton;
  UILabelFixedSize* label = nullptr;
};
