#pragma once
// ParticleEffect: plays its particle systems; clears itself when they have all
// stopped by themselves, or at once on EndEffect.

#include <vector>

#include "audiovisual/Effect.h"
#include "engine/Particles.h"

namespace engine {
class TemplateRegistry;
}

class ParticleEffect : public Effect {
 public:
  using Effect::Effect;
  engine::ParticleSystem* particle = nullptr;  // the main system
  // Systems whose picture a caller may replace (the altar's sprite for PopFish).
  std::vector<engine::ParticleSystem*> accessibleParticles;

  void Init() override;
  void Clear() override;
  void EndEffect() override;

  void Awake() override;

 private:
  void FindSystems(engine::SceneObject* node);
  void OnSystemStopped();
  std::vector<engine::ParticleSystem*> systems_;  // every system of the effect
};

// The particle effects: WaterBubble, FireCrecker, FogCloud, ButtomDealFine,
// FallingFish, FlyStar, PriestEffect, Dust, PopFish, PopDust, FlyBalloon.
void RegisterParticleEffectTemplates(engine::TemplateRegistry& registry);
