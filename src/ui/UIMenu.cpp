/*
 * Places and slides the bottom menu and builds its five buttons. Build fills the position table
 * that ForceChangePos and ProcessTween index, and creates the touch area whose collider
 * ProcessTween turns on for the length of a slide. Init sets the resting condition: collider off,
 * menu at entry 0.
 */
#include "ui/UIMenu.h"

#include <algorithm>

#include "audiovisual/EffectManager.h"
#include "engine/Engine.h"
#include "game/GameManager.h"
#include "ui/PopUpParts.h"
#include "ui/UIBasicButton.h"
#include "ui/UIButtonGroup.h"
#include "ui/UIDepth.h"
#include "ui/UITopMenu.h"

void UIMenu::Init() {
  if (collider) collider->SetCollider(false);
  ForceChangePos(0);
}

// Jumps without a slide; an index outside the table is ignored.
void UIMenu::ForceChangePos(int _index) {
  if (_index < 0 || static_cast<size_t>(_index) >= TweenPositions.size()) return;
  SetLocalPosition(TweenPositions[_index]);
}

// The state indexes the table unchecked, so it must be one of the five. The collider goes on
// before the first wait, leaving no frame in which the menu moves with its buttons open to
// touches.
engine::Routine UIMenu::ProcessTween(EMenuState _eState) {
  if (collider) collider->SetCollider(true);
  co_await ProcessSlideTo(this, TweenPositions[static_cast<size_t>(_eState)], Duration);
  if (collider) collider->SetCollider(false);
}

void UIMenu::OnPress(bool _on, engine::Vec2 touch) {
  if (!_on || !collider || !collider->hasCollider()) return;
  if (EffectManager* effects = GameManager::instance().EffectMgr) effects->StartUIFx(fx, {touch, 0});
}

// --- layout --------------------------------------------------------------------------------

UIMenu* UIMenu::Build(engine::SceneObject* screen, float bottom, float width) {
  auto* menu = screen->AddChild<UIMenu>();
  menu->SetDepth(UIDepth::Menu);
  // Entries 1 and 2 are the raised place, the others lie 280 units lower. With a bottom edge of
  // -640 that is -560 against -840.
  menu->TweenPositions = {engine::Vec3{0, bottom - 200, 0}, engine::Vec3{0, bottom + 80, 0},
                          engine::Vec3{0, bottom + 80, 0}, engine::Vec3{0, bottom - 200, 0},
                          engine::Vec3{0, bottom - 200, 0}};
  menu->Duration = 0.4f;
  popupparts::AddSprite(menu, "Back", "menu_bottom", {width, 170}, {0, 0}, 0);
  auto* area = menu->AddChild<UIMenuCollider>(menu);
  area->SetSize({width, 170});
  // Above the buttons' depth of 10, so the area is hit first while its collider is on.
  area->SetDepth(100);
  menu->collider = area;

  auto* group = menu->AddChild<UIButtonGroup>("btnGroup");
  group->StepPos = {engine::Vec3{0, 0, 0}, engine::Vec3{0, 0, 0}};
  struct Entry {
    const char* name;
    const char* icon;
    void (UIButtonGroup::*handler)();
  };
  const Entry entries[] = {{"Option", "menu_btn_option", &UIButtonGroup::OnClick_MainOption},
                           {"Card", "menu_btn_card", &UIButtonGroup::OnClick_Card},
                           {"Shop", "menu_btn_shop", &UIButtonGroup::OnClick_Shop},
                           {"Cat", "menu_btn_cat", &UIButtonGroup::OnClick_Cat},
                           {"Island", "menu_btn_island", &UIButtonGroup::OnClick_Island}};
  // At a width of 640 the step is 600 / 5 = 120 and the buttons sit from -240 to 240; from 690
  // upwards it stays at 130.
  const float step = std::min(130.0f, (width - 40) / 5);
  for (int i = 0; i < 5; ++i) {
    auto* b = group->AddChild<UIBasicButton>(entries[i].name, entries[i].icon);
    b->SetSize({110, 110});
    b->SetLocalPosition({(static_cast<float>(i) - 2) * step, 0, 0});
    b->SetDepth(10);
    // The handler is copied into the closure because entries is gone once Build returns.
    b->Init([group, h = entries[i].handler] { (group->*h)(); });
  }
  return menu;
}
