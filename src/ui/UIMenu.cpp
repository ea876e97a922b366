#include "ui/UIMenu.h"

#include "audiovisual/EffectManager.h"
#include "engine/Engine.h"
#include "game/GameManager.h"
#include "ui/UITopMenu.h"

void UIMenu::Init() {
  if (collider) collider->SetCollider(false);
  ForceChangePos(0);
}

void UIMenu::ForceChangePos(int _index) {
  if (_index < 0 || static_cast<size_t>(_index) >= TweenPositions.size()) return;
  SetLocalPosition(TweenPositions[_index]);
}

engine::Routine UIMenu::ProcessTween(EMenuState _eState) {
  if (collider) collider->SetCollider(true);
  co_await ProcessSlideTo(this, TweenPositions[static_cast<size_t>(_eState)], Duration);
  if (collider) collider->SetCollider(false);
}

void UIMenu::OnPress(bool _on, engine::Vec2 touch) {
  if (!_on || !collider || !collider->hasCollider()) return;
  if (EffectManager* effects = GameManager::instance().EffectMgr) effects->StartUIFx(fx, {touch, 0});
}
