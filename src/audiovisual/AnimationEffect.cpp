/*
 * Runs effects that have an opening and a closing set of tweens. Init plays the opening set, and a
 * looping tween in it can keep moving for as long as the effect stays. EndEffect switches to the
 * closing set and starts a timed wait of that set's length, after which the effect is cleared.
 * Both go through Play, which pauses one set before it starts the other. The builder below puts
 * the speech boxes together from these parts.
 */
#include "audiovisual/AnimationEffect.h"

#include <algorithm>
#include <memory>

#include "audiovisual/FxLook.h"
#include "engine/Engine.h"
#include "engine/TemplateRegistry.h"
#include "engine/Tween.h"
#include "engine/WorldSprite.h"

float EffectAnimation::length() const {
  float longest = 0;
  // Tweens run side by side, so the last one to finish counts: delay 0.1 with duration 0.3 beside
  // delay 0 with duration 0.2 gives 0.4, not the sum. An empty set gives 0, and a looping tween
  // counts for one pass.
  for (const engine::Tween* tween : tweens) longest = std::max(longest, tween->delay + tween->duration);
  return longest;
}

void AnimationEffect::Init() {
  Effect::Init();
  Play(StartAni, EndAni);
}

void AnimationEffect::EndEffect() {
  if (!Active()) return;
  Play(EndAni, StartAni);
  StartRoutine(PrecessEffect(EndAni.length()), "PrecessEffect");
}

void AnimationEffect::Play(EffectAnimation& clip, EffectAnimation& other) {
  // An inactive tween does not advance: pausing the other state keeps it from
  // fighting the one that plays now.
  for (engine::Tween* tween : other.tweens) tween->SetActive(false);
  // Runs after the pause loop, so a tween listed in both sets still ends up active.
  for (engine::Tween* tween : clip.tweens) {
    tween->SetActive(true);
    RestartForward(tween);
  }
  playing_ = clip.name;
}

// --- templates -------------------------------------------------------------------

namespace {

// A speech box that pops up above a cat's head, bobs while it stays, and
// shrinks away when the effect ends.
std::unique_ptr<engine::SceneObject> BuildSpeechBox(const char* name, const char* icon) {
  constexpr float kCat = fxlook::kCat;
  auto fx = std::make_unique<AnimationEffect>(name);
  auto* anim = fx->AddChild<engine::SceneObject>("Box");
  // With kCat at 0.5 this is 0.075 to the side and 0.525 up, a little more than one cat height.
  anim->SetLocalPosition({kCat * 0.15f, kCat * 1.05f, 0});
  fx->anim = anim;
  auto* box = anim->AddChild<engine::WorldSprite>("Bubble", "fx_box");
  box->SetSize({kCat * 0.8f, kCat * 0.72f});
  box->SetPivot({0.3f, 0.1f});  // the tail points down at the cat
  box->SetSortingOrder(fxlook::kWorldFxOrder);
  auto* mark = anim->AddChild<engine::WorldSprite>("Icon", icon);
  mark->SetSize({kCat * 0.42f, kCat * 0.42f});
  mark->SetLocalPosition({kCat * 0.0f, kCat * 0.34f, 0});
  mark->SetSortingOrder(fxlook::kWorldFxOrder + 1);

  fx->StartAni.name = "Start";
  auto* pop = anim->AddChild<engine::TweenScale>();
  pop->from = {0, 0, 1};
  pop->to = {1, 1, 1};
  pop->duration = 0.3f;
  pop->curve = engine::TweenCurve::BackOut;
  // Bobs the icon alone, inside the box that pop scales. Its range starts from the icon's local
  // position, so the icon must be placed before this; the rise is 0.5 × 0.05 = 0.025 units.
  auto* bob = mark->AddChild<engine::TweenPosition>();
  bob->from = mark->localPosition();
  bob->to = mark->localPosition() + engine::Vec3{0, kCat * 0.05f, 0};
  bob->duration = 0.7f;
  bob->curve = engine::TweenCurve::EaseInOut;
  bob->style = engine::TweenStyle::PingPong;
  fx->StartAni.tweens = {pop, bob};

  fx->EndAni.name = "End";
  auto* shrink = anim->AddChild<engine::TweenScale>();
  shrink->from = {1, 1, 1};
  shrink->to = {0, 0, 1};
  shrink->duration = 0.2f;
  shrink->curve = engine::TweenCurve::EaseIn;
  // Pop and shrink scale the same object, so shrink waits paused until Play swaps the sets.
  shrink->SetActive(false);
  fx->EndAni.tweens = {shrink};
  return fx;
}

}  // namespace

void RegisterAnimationEffectTemplates(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/Fx/BoxExclamation",
                    [] { return BuildSpeechBox("BoxExclamation", "fx_icon_exclamation"); });
  registry.Register("Prefabs/Fx/BoxNote", [] { return BuildSpeechBox("BoxNote", "fx_icon_note"); });
  registry.Register("Prefabs/Fx/BoxHeart", [] { return BuildSpeechBox("BoxHeart", "fx_icon_heart"); });
  registry.Register("Prefabs/Fx/BoxAnnoying", [] { return BuildSpeechBox("BoxAnnoying", "fx_icon_annoying"); });
}
