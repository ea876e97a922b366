#pragma once
// CurrencyEffect: a fish or a heart flying to its counter in the top bar. A
// fish first scatters to a random point nearby and waits a moment; a heart
// flies straight; any other currency ends at once.

#include "audiovisual/Effect.h"
#include "engine/Tween.h"

namespace engine {
class Sprite;
class TemplateRegistry;
}  // namespace engine

class CurrencyEffect : public Effect {
 public:
  using Effect::Effect;
  ECurrency currency = ECurrency::Fish;
  engine::Sprite* img = nullptr;
  float range = 0.15f;
  float moveTime = 0.5f;
  engine::TweenCurve curve = engine::TweenCurve::EaseInOut;

  void Init() override;

 private:
  engine::Routine ProcessCurrency();
};

// A point at a random whole angle and a random distance up to `range` from `from`.
engine::Vec3 GetInRangeRandomPos(engine::Vec3 from, float range);
// A rotation about the viewing axis by a random whole angle.
engine::Vec3 GetRandomRot();

// The flying currencies: GetCurrency_Fish, GetCurrency_Heart.
void RegisterCurrencyEffectTemplates(engine::TemplateRegistry& registry);
