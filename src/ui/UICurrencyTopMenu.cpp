/*
 * Writes the fish and heart displays and builds the bar that holds them. Both refreshing and
 * changing read the current totals at the moment of the call, so the player data has to be updated
 * first. The owned flag affects fish alone: false swaps the owned total for the hand's card
 * points, while hearts show the owned total either way.
 */
#include "ui/UICurrencyTopMenu.h"

#include <fmt/format.h>

#include <string>

#include "engine/Tween.h"
#include "game/GameManager.h"
#include "table/CardManager.h"
#include "ui/PopUpParts.h"
#include "ui/UICurrency.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIStyle.h"

namespace {

std::string OwnedText(ECurrency currency) {
  return std::to_string(GameManager::instance().playerData.GetCurrency(currency));
}

std::string FishText(bool owned) {
  if (owned) return OwnedText(ECurrency::Fish);
  const CardManager* table = GameManager::instance().CardMgr;
  // Without a table the display reads "+0".
  return fmt::format("+{}", table ? table->GetCardPoint() : 0);
}

void Show(UICurrency* display, const std::string& text) {
  if (display && display->label) display->label->SetText(text);
}

}  // namespace

void UICurrencyTopMenu::RefreshCurrency(bool _owned) {
  Show(fish, ::FishText(_owned));
  Show(heart, OwnedText(ECurrency::Heart));
}

void UICurrencyTopMenu::ChangeCurrency(ECurrency _currency, bool _owned, bool _fx) {
  UICurrency* display = nullptr;
  if (_currency == ECurrency::Heart) {
    display = heart;
    Show(heart, OwnedText(ECurrency::Heart));
  } else if (_currency == ECurrency::Fish) {
    display = fish;
    Show(fish, ::FishText(_owned));
  }
  // The pointer is still null for a currency other than fish or hearts, so such a call changes
  // nothing.
  if (display && _fx) display->PlayEffect();
}

std::string UICurrencyTopMenu::FishText() const {
  if (!fish || !fish->label) return {};
  return fish->label->text();
}

// --- layout --------------------------------------------------------------------------------

namespace {

UICurrency* AddCurrency(UICurrencyTopMenu* bar, const char* name, ECurrency currency, const char* icon, float x) {
  auto* display = bar->AddChild<UICurrency>(name);
  display->currency = currency;
  display->SetLocalPosition({x, 0, 0});
  popupparts::AddSprite(display, "Back", "menu_pill", {180, 64}, {0, 0}, 1);
  popupparts::AddSprite(display, "Icon", icon, {56, 56}, {-60, 0}, 3);
  display->label = popupparts::AddText(display, "Count", uistyle::kButtonSize, uistyle::kInk, {24, 2}, 4, 116,
                                       engine::FontKind::Title);
  auto* punch = display->AddChild<engine::TweenScale>();
  punch->from = {1, 1, 1};
  punch->to = {1.15f, 1.15f, 1};
  punch->duration = 0.25f;
  punch->curve = engine::TweenCurve::Punch;
  display->fxTweens.push_back(punch);
  return display;
}

}  // namespace

UICurrencyTopMenu* UICurrencyTopMenu::Build(engine::SceneObject* screen, float top, float width) {
  auto* bar = screen->AddChild<UICurrencyTopMenu>();
  // With a top edge of 640 these are y 790, beyond the edge, and y 590, just inside it.
  bar->TweenPositions = {{0, top + 150, 0}, {0, top - 50, 0}};
  // Across the top, at least 640 units: fish, hearts, the extend button (UIGamePlay::Build), the timer.
  bar->fish = AddCurrency(bar, "fish", ECurrency::Fish, "menu_fish", -width / 2 + 100);
  // At width 640 the 180-wide fish pill spans -310 to -130 and the heart pill -120 to 60, which
  // leaves 10 units between them.
  bar->heart = AddCurrency(bar, "heart", ECurrency::Heart, "menu_heart", -width / 2 + 290);
  return bar;
}
