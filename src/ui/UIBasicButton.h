#pragma once
// UIBasicButton: every button of the interface. A press plays its sound; a
// release clicks only when the same finger pressed this button, is still over
// it and has moved less than 100 pixels along each axis, so a drag that starts
// on a button never clicks it. A click shows the click effect at the finger
// and runs the handler.

#include <functional>

#include "core/GameEnums.h"
#include "engine/Input.h"
#include "engine/Widget.h"

class UIBasicButton : public engine::Sprite {
 public:
  static constexpr float kClickSlop = 100;  // pixels along each axis

  explicit UIBasicButton(std::string name = "UIBasicButton", std::string sprite = {});

  EFx fx = EFx::Click;
  ESound_FX sound = ESound_FX::Button;
  std::function<void()> ClickEvent;

  // Sets the click handler.
  void Init(std::function<void()> _clickEvent) { ClickEvent = std::move(_clickEvent); }
  bool IsActive() const { return activeSelf(); }

  // Press (true) and release (false) of the finger on this button.
  void OnPress(bool _bPressed);
  // Plays the click effect, then runs the handler.
  virtual void OnEvent_Click();
  // The click effect at the current touch, when there is one.
  void ClickEffect();

  void OnTouchPress(const engine::Touch& touch) override;
  void OnTouchRelease(const engine::Touch& touch, bool over) override;

 protected:
  // The touch being handled, while a press or release is delivered.
  const engine::Touch* currentTouch() const { return current_; }

 private:
  const engine::Touch* current_ = nullptr;
  int pressedFinger_ = -1;
  engine::Vec2 pressScreen_;
  bool releasedOver_ = false;
};
