/*
 * Places pooled effects, starts them and puts them away. Each start method sets parent, scale and
 * position first and calls Init last, so an override of Init finds the effect already in place.
 * Clear ends a use, either at once through EndEffect or after the wait in PrecessEffect.
 */
#include "audiovisual/Effect.h"

#include "engine/Engine.h"
#include "engine/Tween.h"

namespace {

void RestartLookTweens(engine::SceneObject* node) {
  for (size_t i = 0; i < node->childCount(); ++i) {
    engine::SceneObject* c = node->child(i);
    // Tweens of other groups are left to whoever drives them, such as AnimationEffect. The walk
    // goes on below every child, so nested look tweens restart too.
    if (auto* tween = dynamic_cast<engine::Tween*>(c); tween && tween->group == Effect::kPlayOnStart)
      RestartForward(tween);
    RestartLookTweens(c);
  }
}

}  // namespace

void RestartForward(engine::Tween* tween) {
  tween->PlayForward();
  tween->ResetToBeginning();
}

Effect::Effect(std::string name) : Pool(std::move(name)) {
  // Idle effects wait hidden in their home container.
  SetActive(false);
}

void Effect::Create(EFx _fx, engine::SceneObject* _parent) {
  fx = _fx;
  if (_parent) SetPoolParent(_parent);
}

void Effect::StartEffect(engine::SceneObject* _parent) {
  StartEffect(_parent, {0, 0, 0});
}

void Effect::StartEffect(engine::SceneObject* _parent, engine::Vec3 _localOffset) {
  if (_parent) SetParent(_parent);
  SetLocalPosition(_localOffset);
  SetLocalScale(engine::Vec3::One());
  Init();
}

void Effect::StartUIEffect(engine::SceneObject* _parent, engine::Vec3 _world) {
  if (_parent) SetParent(_parent);
  SetLocalScale(engine::Vec3::One());
  // Set after the parent, because a world position has to be turned into one local to the new
  // parent.
  SetPosition(_world);
  Init();
}

void Effect::StartEffect(engine::Vec3 _world) {
  ReturnToParent();
  SetLocalScale(engine::Vec3::One());
  SetPosition(_world);
  Init();
}

void Effect::Init() {
  Pool::Init();
  RestartLookTweens(this);
}

void Effect::EndEffect() {
  Clear();
}

engine::Routine Effect::PrecessEffect(float _waitTime) {
  co_await engine::WaitRealSeconds(_waitTime);
  Clear();
}
