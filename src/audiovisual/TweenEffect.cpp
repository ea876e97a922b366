/*
 * Plays effects made of tweened sprites and builds three of them as templates. A builder makes the
 * effect, hangs sprites under it and tweens under the sprites, and lists each tween in the
 * effect's `tweens`. Init then walks that list twice: once to restart the tweens, once to find how
 * long the effect lasts. The list holds plain pointers and owns nothing, so its tweens must stay
 * alive as long as the effect uses them.
 */
#include "audiovisual/TweenEffect.h"

#include <algorithm>
#include <memory>

#include "audiovisual/FxLook.h"
#include "engine/Engine.h"
#include "engine/TemplateRegistry.h"
#include "engine/Tween.h"
#include "engine/Widget.h"
#include "engine/WorldSprite.h"

void TweenEffect::Init() {
  Effect::Init();
  for (engine::Tween* tween : tweens) RestartForward(tween);
  bool repeats = false;
  const float longest = LongestTween(repeats);
  if (!repeats) StartRoutine(PrecessEffect(longest), "PrecessEffect");
}

float TweenEffect::LongestTween(bool& repeats) const {
  float longest = 0;
  repeats = false;
  for (const engine::Tween* tween : tweens) {
    // A delayed tween ends at delay plus duration: in FlyHeart the fade gives 0.55 + 0.35 = 0.9 s,
    // the same as the rise. Without tweens the answer stays 0.
    longest = std::max(longest, tween->delay + tween->duration);
    repeats |= tween->style != engine::TweenStyle::Once;
  }
  return longest;
}

// --- templates -------------------------------------------------------------------

namespace {

// The caller still sets `from` and `to`. A tween added without this helper must be put in
// `fx.tweens` by hand, or Init neither restarts it nor counts its time.
template <typename T>
T* AddTween(TweenEffect& fx, engine::SceneObject* target, float duration, engine::TweenCurve curve, float delay = 0) {
  T* tween = target->AddChild<T>();
  tween->duration = duration;
  tween->curve = curve;
  tween->delay = delay;
  fx.tweens.push_back(tween);
  return tween;
}

// A ring that opens where the finger lifted, around a small flash.
std::unique_ptr<engine::SceneObject> BuildClick() {
  auto fx = std::make_unique<TweenEffect>("Click");
  auto* ring = fx->AddChild<engine::Sprite>("Ring", "fx_ring");
  ring->SetSize({96, 96});
  ring->SetColor(fxlook::kSun);
  auto* grow = AddTween<engine::TweenScale>(*fx, ring, 0.32f, engine::TweenCurve::EaseOut);
  grow->from = {0.3f, 0.3f, 1};
  grow->to = {1.25f, 1.25f, 1};
  auto* fade = AddTween<engine::TweenAlpha>(*fx, ring, 0.32f, engine::TweenCurve::EaseIn);
  fade->from = 1;
  fade->to = 0;
  auto* dot = fx->AddChild<engine::Sprite>("Flash", "fx_spark");
  dot->SetSize({52, 52});
  // The flash is done after 0.22 s while the ring runs on to 0.32 s, so the ring sets the length
  // of the effect.
  auto* shrink = AddTween<engine::TweenScale>(*fx, dot, 0.22f, engine::TweenCurve::EaseIn);
  shrink->from = {1, 1, 1};
  shrink->to = {0.2f, 0.2f, 1};
  auto* dotFade = AddTween<engine::TweenAlpha>(*fx, dot, 0.22f, engine::TweenCurve::Linear);
  dotFade->from = 0.9f;
  dotFade->to = 0;
  return fx;
}

// A white glow the size of a card that swells and fades.
std::unique_ptr<engine::SceneObject> BuildWhiteBox() {
  auto fx = std::make_unique<TweenEffect>("WhiteBox");
  auto* flash = fx->AddChild<engine::Sprite>("Flash", "fx_flash");
  flash->SetSize({fxlook::kCardWidth * 1.1f, fxlook::kCardHeight * 1.1f});
  // The scale multiplies the 1.1 already in the size: the glow goes from 1.045 to 1.375 times the
  // card.
  auto* grow = AddTween<engine::TweenScale>(*fx, flash, 0.4f, engine::TweenCurve::EaseOut);
  grow->from = {0.95f, 0.95f, 1};
  grow->to = {1.25f, 1.25f, 1};
  auto* fade = AddTween<engine::TweenAlpha>(*fx, flash, 0.4f, engine::TweenCurve::EaseIn);
  fade->from = 0.95f;
  fade->to = 0;
  return fx;
}

// A heart that pops out of a cat, rises and fades.
std::unique_ptr<engine::SceneObject> BuildFlyHeart() {
  auto fx = std::make_unique<TweenEffect>("FlyHeart");
  auto* heart = fx->AddChild<engine::WorldSprite>("Heart", "fx_heart");
  heart->SetSize({fxlook::kCat * 0.55f, fxlook::kCat * 0.5f});
  heart->SetSortingOrder(fxlook::kWorldFxOrder);
  auto* rise = AddTween<engine::TweenPosition>(*fx, heart, 0.9f, engine::TweenCurve::EaseOut);
  rise->from = {0, fxlook::kCat * 0.6f, 0};
  rise->to = {0, fxlook::kCat * 1.8f, 0};
  auto* pop = AddTween<engine::TweenScale>(*fx, heart, 0.3f, engine::TweenCurve::BackOut);
  pop->from = {0.3f, 0.3f, 1};
  pop->to = {1, 1, 1};
  auto* fade = AddTween<engine::TweenAlpha>(*fx, heart, 0.35f, engine::TweenCurve::EaseIn, 0.55f);
  fade->from = 1;
  fade->to = 0;
  return fx;
}

}  // namespace

// Hands over the builders as functions, so nothing is built here.
void RegisterTweenEffectTemplates(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/Fx/Click", BuildClick);
  registry.Register("Prefabs/Fx/WhiteBox", BuildWhiteBox);
  registry.Register("Prefabs/Fx/FlyHeart", BuildFlyHeart);
}
