#pragma once
// AddCurrencyEffect: the amount that floats up when currency is won: an icon
// and a number rise by upRange in moveTime along the curve, then end.

#include "audiovisual/Effect.h"
#include "engine/Tween.h"

namespace engine {
class Label;
class Sprite;
class TemplateRegistry;
}  // namespace engine

class AddCurrencyEffect : public Effect {
 public:
  using Effect::Effect;
  engine::Sprite* img = nullptr;
  engine::Label* label = nullptr;
  float randomRange = 0.15f;
  float upRange = 0.15f;
  float moveTime = 0.5f;
  engine::TweenCurve curve = engine::TweenCurve::EaseOut;

  // The heart or fish icon (others keep the icon) and the amount as a decimal number.
  void SetValue(ECurrency _currency, int _val);
  void Init() override;

 private:
  engine::Routine ProcessAddCurrency();
};

// Moves `self` from where it is to `goal` (world) in `time` seconds of game
// time along the curve; the position ends exactly at the goal.
engine::Routine ProcessMove(engine::SceneObject* self, engine::TweenCurve curve, engine::Vec3 goal, float time);

// The floating amount: AddCurrency.
void RegisterAddCurrencyEffectTemplates(engine::TemplateRegistry& registry);
