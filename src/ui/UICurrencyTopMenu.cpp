#include "ui/UICurrencyTopMenu.h"

#include <fmt/format.h>

#include <string>

#include "game/GameManager.h"
#include "table/CardManager.h"
#include "ui/UICurrency.h"
#include "ui/UILabelFixedSize.h"

namespace {

std::string OwnedText(ECurrency currency) {
  return std::to_string(GameManager::instance().playerData.GetCurrency(currency));
}

std::string FishText(bool owned) {
  if (owned) return OwnedText(ECurrency::Fish);
  const CardManager* table = GameManager::instance().CardMgr;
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
  if (display && _fx) display->PlayEffect();
}

std::string UICurrencyTopMenu::FishText() const {
  if (!fish || !fish->label) return {};
  return fish->label->text();
}
