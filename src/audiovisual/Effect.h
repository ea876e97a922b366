#pragma once
// Effect: the pooled base of every visual effect. It knows which EFx it plays
// and its home container; the manager places it, Init starts it and Clear
// puts it back home, hidden, ready for the next use.
//
// Child tweens with group kPlayOnStart are part of an effect's look (a fade, a
// wobble): every kind restarts them when it starts.

#include "core/GameEnums.h"
#include "core/Pool.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Tween;
}

class Effect : public Pool {
 public:
  static constexpr int kPlayOnStart = 7;

  explicit Effect(std::string name = "Effect");

  // Which effect this object plays, and its home container (when given).
  void Create(EFx _fx, engine::SceneObject* _parent);
  bool Is(EFx _fx) const { return fx == _fx; }
  EFx Fx() const { return fx; }

  // Placements used by the manager, each followed by Init.
  void StartEffect(engine::SceneObject* _parent);
  void StartEffect(engine::SceneObject* _parent, engine::Vec3 _localOffset);
  void StartUIEffect(engine::SceneObject* _parent, engine::Vec3 _world);
  void StartEffect(engine::Vec3 _world);

  // Starts playing (base: shows the effect and restarts its look tweens).
  void Init() override;
  // Stops (base: Clear).
  virtual void EndEffect();
  virtual float GetEffectTime() const { return 0; }

  // Waits `_waitTime` seconds of real time, then clears the effect.
  engine::Routine PrecessEffect(float _waitTime);

 protected:
  EFx fx = EFx::None;
};

// Restarts a tween from its beginning, forward.
void RestartForward(engine::Tween* tween);
