/*
 * Hands out pooled effects and starts them where they are wanted. The start methods ask GetObject
 * for an idle effect, which is reused from the pool or made from its template, and then call the
 * placement that runs Init. Idle simply means not active, so an effect that clears itself is
 * available again without telling the manager.
 */
#include "audiovisual/EffectManager.h"

#include "audiovisual/AddCurrencyEffect.h"
#include "audiovisual/AnimationEffect.h"
#include "audiovisual/CurrencyEffect.h"
#include "audiovisual/ParticleEffect.h"
#include "audiovisual/TweenEffect.h"
#include "core/ResourcesManager.h"
#include "engine/Engine.h"
#include "engine/Widget.h"
#include "ui/UIDepth.h"

void EffectManager::Awake() {
  if (!GameParent) GameParent = engine().worldRoot().AddChild<engine::SceneObject>("FxGame");
  if (!UIParent) {
    // Interface effects show above every pop-up (a click on a pop-up's button).
    auto* panel = engine().uiRoot().AddChild<engine::Panel>("FxUI");
    panel->SetDepth(UIDepth::Effects);
    UIParent = panel;
  }
}

Effect* EffectManager::GetObject(EFx _fx) {
  // The first idle match wins. An effect that has not been started yet can be returned again, so
  // callers start it straight away.
  for (Effect* e : pool)
    if (!e->Active() && e->Is(_fx)) return e;
  if (_fx == EFx::None) return nullptr;
  Effect* made = ResourcesManager::instance().GetFxPrefab<Effect>(_fx).Instantiate(GameParent);
  if (!made) return nullptr;
  made->Create(_fx, GameParent);
  pool.push_back(made);
  return made;
}

void EffectManager::ReserveIdle(EFx _fx, int _count) {
  if (_fx == EFx::None) return;
  int idle = 0;
  for (Effect* e : pool)
    if (!e->Active() && e->Is(_fx)) ++idle;
  // Busy effects do not count: with 2 idle and `_count` 5, three are made; with 5 or more idle,
  // none.
  for (; idle < _count; ++idle) {
    Effect* made = ResourcesManager::instance().GetFxPrefab<Effect>(_fx).Instantiate(GameParent);
    if (!made) return;
    made->Create(_fx, GameParent);
    made->Clear();  // waits hidden, as a used one does
    pool.push_back(made);
  }
  // Every effect comes home when it ends: the home's list has room for all of them.
  if (GameParent) GameParent->ReserveChildren(GameParent->childCount() + pool.size());
}

Effect* EffectManager::StartFx(EFx _fx, engine::SceneObject* _parent) {
  return StartFx(_fx, _parent, {0, 0, 0});
}

Effect* EffectManager::StartFx(EFx _fx, engine::SceneObject* _parent, engine::Vec3 _localOffset) {
  Effect* e = GetObject(_fx);
  if (e) e->StartEffect(_parent, _localOffset);
  return e;
}

Effect* EffectManager::StartFx(EFx _fx, engine::Vec3 _world) {
  Effect* e = GetObject(_fx);
  if (e) e->StartEffect(_world);
  return e;
}

Effect* EffectManager::StartUIFx(EFx _fx, engine::Vec3 _world) {
  Effect* e = GetObject(_fx);
  if (e) e->StartUIEffect(UIParent, _world);
  return e;
}

AddCurrencyEffect* EffectManager::StartAddCurrencyFx(ECurrency _currency, int _val, engine::Vec3 _uiWorld) {
  // Null both when there is no effect and when the template made another class.
  auto* e = dynamic_cast<AddCurrencyEffect*>(GetObject(EFx::AddCurrency));
  if (!e) return nullptr;
  // The icon and number are set before the start, so Init already finds them.
  e->SetValue(_currency, _val);
  e->StartUIEffect(UIParent, _uiWorld);
  return e;
}

void RegisterEffectTemplates(engine::TemplateRegistry& registry) {
  RegisterParticleEffectTemplates(registry);
  RegisterTweenEffectTemplates(registry);
  RegisterAnimationEffectTemplates(registry);
  RegisterAddCurrencyEffectTemplates(registry);
  RegisterCurrencyEffectTemplates(registry);
}
