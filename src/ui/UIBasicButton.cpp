/*
 * Turns raw touch presses and releases into a sound, a click effect and a handler call. A press
 * stores its finger and screen point; the release compares itself with them before OnPress decides
 * on a click. current_ points at the caller's touch only while that call runs, so nothing may keep
 * it for later.
 */
#include "ui/UIBasicButton.h"

#include <cmath>

#include "audiovisual/EffectManager.h"
#include "audiovisual/SoundManager.h"
#include "engine/Engine.h"
#include "game/GameManager.h"

UIBasicButton::UIBasicButton(std::string name, std::string sprite)
    : engine::Sprite(std::move(name), std::move(sprite)) {
  SetCollider(true);
}

void UIBasicButton::OnTouchPress(const engine::Touch& touch) {
  pressedFinger_ = touch.fingerId;
  pressScreen_ = touch.screen;
  current_ = &touch;
  OnPress(true);
  current_ = nullptr;
}

void UIBasicButton::OnTouchRelease(const engine::Touch& touch, bool over) {
  releasedOver_ = over && touch.fingerId == pressedFinger_;
  current_ = &touch;
  OnPress(false);
  current_ = nullptr;
  pressedFinger_ = -1;
}

void UIBasicButton::OnPress(bool _bPressed) {
  if (_bPressed) {
    if (sound != ESound_FX::None) SoundManager::instance().PlaySfx(sound);
    return;
  }
  if (!current_ || !releasedOver_) return;
  const engine::Vec2 moved = current_->screen - pressScreen_;
  // A move of 99 pixels on both axes still clicks; 100 on either one does not.
  if (std::fabs(moved.x) < kClickSlop && std::fabs(moved.y) < kClickSlop) OnEvent_Click();
}

void UIBasicButton::OnEvent_Click() {
  ClickEffect();
  if (ClickEvent) ClickEvent();
}

void UIBasicButton::ClickEffect() {
  if (fx == EFx::None || !current_) return;
  if (!GameManager::IsValid() || !GameManager::instance().EffectMgr) return;
  GameManager::instance().EffectMgr->StartUIFx(fx, {current_->ui, 0});
}
