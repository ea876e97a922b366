/*
 * Shows a shop offer's amount and carries its purchase from tap to result. Heart-priced offers
 * pass a balance check and a question before the product is asked to buy; other currencies go
 * straight to the catalogue. The advertisement cell adds a daily record, kept in the player data,
 * which it refreshes before reading and counts up only after a completed purchase.
 */
#include "ui/UIShopCell.h"

#include "engine/Localization.h"
#include "engine/TextFormat.h"
#include "engine/Widget.h"
#include "game/GameManager.h"
#include "services/PurchaseManager.h"
#include "services/PurchaseObject.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpParts.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIManager.h"

namespace {

PopUpManager* PopUps() {
  return UIManager::IsValid() ? UIManager::instance().PopUpMgr : nullptr;
}

PlayerData& Player() {
  return GameManager::instance().playerData;
}

}  // namespace

// Without a catalogue the amount reads "+0".
void UIShopCell::Init() {
  if (!product) return;
  const PurchaseManager* catalogue = PurchaseManager::Get();
  const int64_t reward = catalogue ? catalogue->GetRewardValue(product->eProduct) : 0;
  if (content) content->SetText(engine::FormatText("+{0}", {reward}));
  product->Init();
}

void UIShopCell::OnClick_RequestBuy() {
  if (!product) return;
  PurchaseManager* catalogue = PurchaseManager::Get();
  if (!catalogue) return;
  const EProduct item = product->eProduct;
  const ECurrency type = catalogue->GetPriceType(item);
  const int64_t price = catalogue->GetPriceValue(item);
  if (type != ECurrency::Heart) {
    catalogue->BuyProduct(item, nullptr);
    return;
  }
  PopUpManager* popUps = PopUps();
  if (!popUps) return;
  // Checked before the question opens, so a player short of hearts is told at once.
  if (!Player().HasCurrecny(ECurrency::Heart, price)) {
    popupparts::OpenNotEnoughHearts();
    return;
  }
  const engine::Color tint = icon ? icon->color() : engine::Color::White();
  // The callbacks hold this cell, so it must still exist when the answer and the result arrive.
  // Init then runs whatever the result was.
  popUps->OpenRequestPurchase(
      [this](bool yes) {
        // The catalogue checks the hearts again: they may have been spent while the question was open.
        if (yes && product) product->RequestBuy([this](EPurchaseResult) { Init(); });
      },
      {EShopTab::Item, item, tint});
}

// OnEnable reaches this override through the virtual call. The record is refreshed first, so that
// ShowCount prints the count after any daily reset.
void UIShopCell_Ad::Init() {
  if (product) {
    if (ADRewardData* record = Player().GetADReward(product->eProduct)) record->Init();
  }
  ShowCount();
  UIShopCell::Init();
}

void UIShopCell_Ad::ShowCount() {
  if (!value || !product) return;
  const ADRewardData* record = Player().GetADReward(product->eProduct);
  // A count of 2 with a limit of 5 prints "(2/5)"; a product with no record clears the text.
  value->SetText(record ? engine::FormatText("({0}/{1})", {record->count, record->max}) : std::string());
}

void UIShopCell_Ad::RequestBuy() {
  if (!product) return;
  const EProduct item = product->eProduct;
  ADRewardData* record = Player().GetADReward(item);
  if (!record) return;
  record->Init();  // a day that ended while the shop stayed open frees the limit
  if (!record->IsAvailable()) {
    if (PopUpManager* popUps = PopUps()) {
      engine::Localization& text = engine().localization();
      popUps->OpenBox(text.Get("DailyAdDone"), text.Get("Confirm"), "", nullptr);
    }
    return;
  }
  product->RequestBuy([this, item](EPurchaseResult result) {
    // Any other result leaves the day's count untouched.
    if (result != EPurchaseResult::Purchased) return;
    // Looked up again: a reload may have replaced the records while the advertisement ran.
    if (ADRewardData* used = Player().GetADReward(item)) used->Use();
    // Saved after Use, so that the stored data includes the new count.
    GameManager::instance().PauseSave();
    ShowCount();
  });
}
