#pragma once
// TweenEffect: plays its tweens from the start; ends after the longest one,
// or only on EndEffect when any of them repeats.

#include <vector>

#include "audiovisual/Effect.h"

namespace engine {
class TemplateRegistry;
}

class TweenEffect : public Effect {
 public:
  using Effect::Effect;
  std::vector<engine::Tween*> tweens;

  void Init() override;

  // The longest delay + duration of the tweens, and whether any repeats.
  float LongestTween(bool& repeats) const;
};

// The tween effects: Click, WhiteBox, FlyHeart.
void RegisterTweenEffectTemplates(engine::TemplateRegistry& registry);
