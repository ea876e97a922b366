/*
 * Flies a won fish or heart to its counter on the interface. Init resets the rotation and starts
 * ProcessCurrency, which moves the effect one leg at a time with ProcessMove and then ends it. The
 * routine reads its settings from the effect's fields as it goes; the builder below fills them in
 * for each template.
 */
#include "audiovisual/CurrencyEffect.h"

#include <cmath>
#include <memory>

#include "audiovisual/AddCurrencyEffect.h"
#include "engine/Engine.h"
#include "engine/TemplateRegistry.h"
#include "engine/Widget.h"
#include "table/UIGamePlay.h"
#include "ui/UICurrency.h"
#include "ui/UICurrencyTopMenu.h"
#include "ui/UIManager.h"

namespace {

// The fish or heart display of the top bar; none while there is no play screen.
const engine::SceneObject* Counter(ECurrency currency) {
  if (!UIManager::IsValid()) return nullptr;
  const UIGamePlay* gamePlay = UIManager::instance().GamePlay;
  if (!gamePlay || !gamePlay->currency) return nullptr;
  const UICurrencyTopMenu* menu = gamePlay->currency;
  // Every currency but Heart gets the fish counter, so callers filter the others out first. The
  // casts give both branches one type.
  return currency == ECurrency::Heart ? static_cast<const engine::SceneObject*>(menu->heart)
                                      : static_cast<const engine::SceneObject*>(menu->fish);
}

}  // namespace

engine::Vec3 GetInRangeRandomPos(engine::Vec3 from, float range) {
  engine::Random& r = engine::Engine::Get().random();
  const float angle = static_cast<float>(r.Range(0, 360)) * engine::kDegToRad;
  // Angle 90 with distance 45 lands 45 above `from`. The distance is drawn directly, not by area,
  // so points gather towards the centre; z stays as it was.
  const float distance = r.Range(0.0f, range);
  return from + engine::Vec3{std::cos(angle) * distance, std::sin(angle) * distance, 0};
}

engine::Vec3 GetRandomRot() {
  return {0, 0, static_cast<float>(engine::Engine::Get().random().Range(0, 360))};
}

void CurrencyEffect::Init() {
  // A reused fish still has the random turn of its last flight.
  SetLocalEulerAngles({0, 0, 0});
  Effect::Init();
  StartRoutine(ProcessCurrency(), "ProcessCurrency");
}

engine::Routine CurrencyEffect::ProcessCurrency() {
  // The fields are read only after this frame, so a caller can still change them right after the
  // start.
  co_await engine::NextFrame();
  if (currency == ECurrency::Fish) {
    SetLocalEulerAngles(GetRandomRot());
    // With the template's 0.55 s per leg, a fish needs up to 0.55 + 0.2 + 0.55 = 1.3 s, a heart
    // only 0.55 s.
    co_await StartRoutine(ProcessMove(this, curve, GetInRangeRandomPos(position(), range), moveTime), "ProcessMove");
    co_await engine::WaitSeconds(engine().random().Range(0.0f, 0.2f));
  } else if (currency != ECurrency::Heart) {
    EndEffect();
    co_return;
  }
  // The counter is looked up and its position read once, at the start of this leg, so the flight
  // does not follow a counter that moves later. Without a counter the effect ends where it is.
  if (const engine::SceneObject* counter = Counter(currency))
    co_await StartRoutine(ProcessMove(this, curve, counter->position(), moveTime), "ProcessMove");
  EndEffect();
}

// --- templates -----------------------------------------------------------------------

namespace {

std::unique_ptr<engine::SceneObject> BuildCurrency(const char* name, ECurrency currency, const char* sprite) {
  auto fx = std::make_unique<CurrencyEffect>(name);
  fx->currency = currency;
  // Replaces the field's small default of 0.15, because this effect flies across the interface.
  fx->range = 90;  // interface units
  fx->moveTime = 0.55f;
  fx->curve = engine::TweenCurve::EaseInOut;
  auto* img = fx->AddChild<engine::Sprite>("Icon", sprite);
  img->SetSize({60, 60});
  fx->img = img;
  return fx;
}

}  // namespace

void RegisterCurrencyEffectTemplates(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/Fx/GetCurrency_Fish",
                    [] { return BuildCurrency("GetCurrency_Fish", ECurrency::Fish, "goods_fish"); });
  registry.Register("Prefabs/Fx/GetCurrency_Heart",
                    [] { return BuildCurrency("GetCurrency_Heart", ECurrency::Heart, "goods_heart"); });
}
