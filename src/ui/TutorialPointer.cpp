#include "ui/TutorialPointer.h"

#include <algorithm>
#include <memory>

#include "characters/TutorialCat.h"
#include "engine/Engine.h"
#include "engine/TemplateRegistry.h"
#include "engine/Tween.h"
#include "engine/Widget.h"
#include "engine/WorldSprite.h"
#include "island/UIDevelop.h"
#include "ui/UIDepth.h"

namespace {

constexpr engine::Vec2 kHandSize{84, 112};           // interface units
constexpr engine::Vec2 kWorldHandSize{0.2f, 0.27f};  // world units, over a cat
constexpr int kHandDepth = 20;
// Just over the develop button's own widgets, and like them under the table's felt during a hand.
constexpr int kDevelopHandDepth = UIDevelop::kDepth + 4;

}  // namespace

void TutorialPointer::SetDrag(engine::Vec3 _from, engine::Vec3 _to) {
  drag = true;
  from = _from;
  to = _to;
  clock_ = 0;
  SetLocalPosition(from);
}

void TutorialPointer::Update() {
  if (!drag) return;
  // Along the way for most of the time, then a rest at the end before it starts again.
  clock_ += engine().time().unscaledDeltaTime();
  if (clock_ > kDragTime) clock_ -= kDragTime;
  const float t = std::min(1.0f, clock_ / (kDragTime * 0.75f));
  const float eased = t * t * (3 - 2 * t);
  SetLocalPosition(from + (to - from) * eased);
}

namespace {

// The hand taps: it dips towards the spot and back, over and over.
void AddTap(engine::SceneObject* hand, engine::Vec3 rest, engine::Vec3 dip) {
  hand->SetLocalPosition(rest);
  auto* tap = hand->AddChild<engine::TweenPosition>();
  tap->from = rest;
  tap->to = dip;
  tap->duration = 0.5f;
  tap->style = engine::TweenStyle::PingPong;
  tap->curve = engine::TweenCurve::EaseInOut;
  tap->PlayForward();
}

// An interface hand whose fingertip touches the pointer's origin (slightly below and right of it).
// With `ownLayer` it draws over the screen (under the priest's lines); without, it keeps to the
// layer of what it points at (the develop button lies under the table during a hand).
std::unique_ptr<engine::SceneObject> BuildInterfacePointer(const char* name, bool tapping, bool ownLayer, int depth) {
  auto pointer = std::make_unique<TutorialPointer>(name);
  engine::SceneObject* layer = pointer.get();
  if (ownLayer) {
    auto* panel = pointer->AddChild<engine::Panel>("Panel");
    panel->SetDepth(UIDepth::Subtitle - 10);
    layer = panel;
  }
  auto* hand = layer->AddChild<engine::Sprite>("Hand", "ui_hand");
  hand->SetSize(kHandSize);
  hand->SetDepth(depth);
  hand->SetLocalEulerAngles({0, 0, 20});
  const engine::Vec3 rest{22, -kHandSize.y / 2 - 14, 0};
  if (tapping)
    AddTap(hand, rest, rest + engine::Vec3{-4, 14, 0});
  else
    hand->SetLocalPosition(rest);
  pointer->hand = hand;
  return pointer;
}

std::unique_ptr<engine::SceneObject> BuildTutorialCat() {
  return std::make_unique<TutorialCat>();
}

std::unique_ptr<engine::SceneObject> BuildDragPointer() {
  return BuildInterfacePointer("DragPointer", false, true, kHandDepth);
}

std::unique_ptr<engine::SceneObject> BuildDevelopPointer() {
  return BuildInterfacePointer("DevelopPointer", true, false, kDevelopHandDepth);
}

std::unique_ptr<engine::SceneObject> BuildExtendPointer() {
  return BuildInterfacePointer("ExtendPointer", true, true, kHandDepth);
}

// Over the cat's heart, pointing down at it.
std::unique_ptr<engine::SceneObject> BuildHeartPointer() {
  auto pointer = std::make_unique<TutorialPointer>("HeartPointer");
  auto* hand = pointer->AddChild<engine::WorldSprite>("Hand", "ui_hand");
  hand->SetSize(kWorldHandSize);
  hand->SetLocalEulerAngles({0, 0, 180});
  hand->SetSortingOrder(30000);
  const engine::Vec3 rest{0, 0.8f, 0};  // just over the heart's speech box
  AddTap(hand, rest, rest + engine::Vec3{0, -0.06f, 0});
  pointer->hand = hand;
  return pointer;
}

}  // namespace

void RegisterTutorialTemplates(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/Tutorial/TutorialCat", BuildTutorialCat);
  registry.Register("Prefabs/Tutorial/DragPointer", BuildDragPointer);
  registry.Register("Prefabs/Tutorial/DevelopPointer", BuildDevelopPointer);
  registry.Register("Prefabs/Tutorial/HeartPointer", BuildHeartPointer);
  registry.Register("Prefabs/Tutorial/ExtendPointer", BuildExtendPointer);
}
