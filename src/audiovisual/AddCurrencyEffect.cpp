/*
 * Shows an amount of currency as an icon and a number that rise and then vanish. The template
 * builds the object and wires its icon and label, SetValue fills them in, and Init starts a
 * routine that moves the whole object up and then ends the effect. Scaling and fading run as
 * separate tweens on the body, so they don't disturb the movement of the root.
 */
#include "audiovisual/AddCurrencyEffect.h"

#include <memory>
#include <string>

#include "audiovisual/FxLook.h"
#include "engine/Engine.h"
#include "engine/TemplateRegistry.h"
#include "engine/Widget.h"

// A currency other than these two keeps the icon already set, which is the fish from the template.
void AddCurrencyEffect::SetValue(ECurrency _currency, int _val) {
  if (img) {
    if (_currency == ECurrency::Heart) img->SetSpriteName("goods_heart");
    if (_currency == ECurrency::Fish) img->SetSpriteName("goods_fish");
  }
  if (label) label->SetText(std::to_string(_val));
}

void AddCurrencyEffect::Init() {
  Effect::Init();
  StartRoutine(ProcessAddCurrency(), "ProcessAddCurrency");
}

engine::Routine AddCurrencyEffect::ProcessAddCurrency() {
  // The goal is fixed when this routine runs, so the object must be in its starting place by then.
  const engine::Vec3 goal = position() + engine::Vec3{0, upRange, 0};
  co_await StartRoutine(ProcessMove(this, curve, goal, moveTime), "ProcessMove");
  EndEffect();
}

// The arguments are held by value across the waits, but self is a bare pointer and must outlive
// the routine.
engine::Routine ProcessMove(engine::SceneObject* self, engine::TweenCurve curve, engine::Vec3 goal, float time) {
  const engine::Vec3 start = self->position();
  const engine::Vec3 offset = goal - start;
  float elapsed = 0;
  for (;;) {
    // Testing before the division means a time of zero jumps straight to the goal.
    if (elapsed >= time) {
      self->SetPosition(goal);
      co_return;
    }
    elapsed += self->engine().time().deltaTime();
    // The curve clamps, so a last step past the end stays on the goal.
    self->SetPosition(start + offset * engine::EvaluateCurve(curve, elapsed / time));
    co_await engine::NextFrame();
  }
}

// --- template ----------------------------------------------------------------------

namespace {

// An icon and a bold number that pop up, rise and fade.
std::unique_ptr<engine::SceneObject> BuildAddCurrency() {
  auto fx = std::make_unique<AddCurrencyEffect>("AddCurrency");
  fx->upRange = 110;  // interface units
  fx->randomRange = 90;
  fx->moveTime = 0.9f;
  fx->curve = engine::TweenCurve::EaseOut;
  auto* body = fx->AddChild<engine::Visual>("Body");
  auto* img = body->AddChild<engine::Sprite>("Icon", "goods_fish");
  img->SetSize({58, 58});
  img->SetLocalPosition({-34, 0, 0});
  auto* label = body->AddChild<engine::Label>("Amount");
  label->SetFont(engine::FontKind::Title);
  label->SetFontSize(44);
  label->SetAlign(engine::TextAlign::Left);
  // With the pivot on its left edge, a longer number grows to the right, away from the icon.
  label->SetPivot({0, 0.5f});
  label->SetLocalPosition({4, 0, 0});
  label->SetOutline(fxlook::kInk);
  label->SetText("0");
  fx->img = img;
  fx->label = label;
  auto* pop = body->AddChild<engine::TweenScale>();
  pop->from = {0.5f, 0.5f, 1};
  pop->to = {1, 1, 1};
  pop->duration = 0.25f;
  pop->curve = engine::TweenCurve::BackOut;
  pop->group = Effect::kPlayOnStart;
  auto* fade = body->AddChild<engine::TweenAlpha>();
  fade->from = 1;
  fade->to = 0;
  // The fade ends at 0.6 + 0.3 = 0.9 seconds, matching moveTime, so change them together.
  fade->delay = 0.6f;
  fade->duration = 0.3f;
  fade->group = Effect::kPlayOnStart;
  return fx;
}

}  // namespace

void RegisterAddCurrencyEffectTemplates(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/Fx/AddCurrency", BuildAddCurrency);
}
