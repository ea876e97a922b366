#pragma once
// UIClickEffect: shows the click effect on objects that are not buttons: a
// release over the object that was pressed plays it (no drag limit).

#include "core/GameEnums.h"
#include "engine/Input.h"
#include "engine/Widget.h"

class UIClickEffect : public engine::Widget {
 public:
  explicit UIClickEffect(std::string name = "UIClickEffect");
  EFx fx = EFx::Click;

  void OnPress(bool _bPressed, const engine::Touch& touch, bool over);

  void OnTouchPress(const engine::Touch& touch) override { OnPress(true, touch, true); }
  void OnTouchRelease(const engine::Touch& touch, bool over) override { OnPress(false, touch, over); }

 private:
  int pressedFinger_ = -1;
};
