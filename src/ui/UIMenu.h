#pragma once
// UIMenu: the play screen's sliding bottom menu. While it slides, a touch area
// over it takes every touch (showing the click effect), so nothing underneath
// is pressed mid-slide.

#include <array>

#include "core/GameEnums.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Widget.h"

class UIMenu : public engine::Panel {
 public:
  // The bottom menu of the play screen `screen` with its five buttons (`bottom` the screen's
  // bottom edge, `width` its width); its button group is the menu's child "btnGroup".
  static UIMenu* Build(engine::SceneObject* screen, float bottom, float width);

  explicit UIMenu(std::string name = "UIMenu") : engine::Panel(std::move(name)) {}

  // Local positions by EMenuState: Close, Hide, ReadyToStart, Open, GameClear.
  std::array<engine::Vec3, 5> TweenPositions{};
  float Duration = 1;
  engine::Widget* collider = nullptr;
  EFx fx = EFx::Click;

  void Init();
  void ForceChangePos(int _index);
  engine::Routine ProcessTween(EMenuState _eState);
  // A press on the touch area at `touch` (interface units).
  void OnPress(bool _on, engine::Vec2 touch);
};

// The menu's touch area: hands its presses to the menu.
class UIMenuCollider : public engine::Widget {
 public:
  explicit UIMenuCollider(UIMenu* menu) : engine::Widget("collider"), menu_(menu) {}
  void OnTouchPress(const engine::Touch& touch) override { menu_->OnPress(true, touch.ui); }

 private:
  UIMenu* menu_;
};
