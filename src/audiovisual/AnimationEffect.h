#pragma once
// AnimationEffect: plays its start animation and stays until EndEffect, which
// plays the end animation and clears the effect when that is over. The speech
// boxes over cats are animation effects.
//
// An animation here is a named set of tweens on the effect's objects; playing
// one pauses the tweens of the other.

#include <string>
#include <vector>

#include "audiovisual/Effect.h"

namespace engine {
class TemplateRegistry;
}

struct EffectAnimation {
  std::string name;
  std::vector<engine::Tween*> tweens;
  // The longest delay + duration among its tweens.
  float length() const;
};

class AnimationEffect : public Effect {
 public:
  using Effect::Effect;
  engine::SceneObject* anim = nullptr;  // the animated object
  EffectAnimation StartAni, EndAni;

  void Init() override;
  void EndEffect() override;
  // The name of the animation playing now; empty when none.
  const std::string& playing() const { return playing_; }

 private:
  void Play(EffectAnimation& clip, EffectAnimation& other);
  std::string playing_;
};

// The speech boxes: BoxExclamation, BoxNote, BoxHeart, BoxAnnoying.
void RegisterAnimationEffectTemplates(engine::TemplateRegistry& registry);
