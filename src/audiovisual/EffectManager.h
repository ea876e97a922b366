#pragma once
// EffectManager: plays every effect by its EFx. Effects are pooled: made from
// their template the first time one is needed and reused afterwards, never
// destroyed. Idle effects wait hidden in the game container; interface effects
// play under the interface container.

#include <vector>

#include "audiovisual/Effect.h"
#include "core/GameEnums.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace engine {
class TemplateRegistry;
}
class AddCurrencyEffect;

class EffectManager : public engine::SceneObject {
 public:
  explicit EffectManager(std::string name = "EffectManager") : engine::SceneObject(std::move(name)) {}

  engine::SceneObject* UIParent = nullptr;    // interface container; made under the interface root when not set
  engine::SceneObject* GameParent = nullptr;  // world container, home of every effect; made when not set
  std::vector<Effect*> pool;                  // every effect made, in creation order

  // An idle effect that plays `_fx`, or a new one from its template; none without a template.
  Effect* GetObject(EFx _fx);
  // Makes idle effects of `_fx` until `_count` of them wait, ahead of a moment that starts that
  // many at once (a portal visit's walkers), so that moment reuses them.
  void ReserveIdle(EFx _fx, int _count);
  // Under `_parent` at its origin (or at `_localOffset`) with scale one, then started.
  Effect* StartFx(EFx _fx, engine::SceneObject* _parent);
  Effect* StartFx(EFx _fx, engine::SceneObject* _parent, engine::Vec3 _localOffset);
  // At a world position, in its home container.
  Effect* StartFx(EFx _fx, engine::Vec3 _world);
  // Under the interface container at a position of the interface (interface units).
  Effect* StartUIFx(EFx _fx, engine::Vec3 _world);
  // The floating amount of won currency at a position of the interface.
  AddCurrencyEffect* StartAddCurrencyFx(ECurrency _currency, int _val, engine::Vec3 _uiWorld);

  void Awake() override;
};

// Every effect template, "Prefabs/Fx/<EFx name>" for each EFx but None.
void RegisterEffectTemplates(engine::TemplateRegistry& registry);
