#pragma once
// TableButton: a plain button of the table (the auto-complete button, the skill
// buttons): a sprite with a collider and a label; a press that is released
// over the button clicks it.

#include <functional>
#include <string>

#include "engine/Widget.h"

class TableButton : public engine::Sprite {
 public:
  TableButton(std::string name, std::string sprite);

  std::function<void()> onClick;
  engine::Label* label = nullptr;

  void OnTouchRelease(const engine::Touch& touch, bool over) override;
  void Click() {
    if (onClick) onClick();
  }
};
