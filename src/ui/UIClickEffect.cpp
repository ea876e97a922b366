/*
 * Plays the chosen effect at the touch position when the finger that last pressed the object is
 * released over it.
 */
#include "ui/UIClickEffect.h"

#include "audiovisual/EffectManager.h"
#include "game/GameManager.h"

UIClickEffect::UIClickEffect(std::string name) : engine::Widget(std::move(name)) {
  SetCollider(true);
}

void UIClickEffect::OnPress(bool _bPressed, const engine::Touch& touch, bool over) {
  if (_bPressed) {
    pressedFinger_ = touch.fingerId;
    return;
  }
  const bool same = over && touch.fingerId == pressedFinger_;
  // Any release clears this, whichever finger it was.
  pressedFinger_ = -1;
  if (!same || fx == EFx::None) return;
  if (GameManager::IsValid() && GameManager::instance().EffectMgr)
    GameManager::instance().EffectMgr->StartUIFx(fx, {touch.ui, 0});
}
