/*
 * Holds a fixed table of products and turns a request to buy one into a payment, a grant and a
 * save. Init fills productList, and the lookups for price, reward and purchase all go through
 * GetData, so they find nothing before it has run. BuyProduct takes hearts at once or waits for an
 * advertisement; both ways lead to OnConsumeProcess, which adds the reward to the player's data,
 * updates the screen and saves. The player's data, the card table and the popups are reached
 * through the GameManager and UIManager singletons.
 */
#include "services/PurchaseManager.h"

#include "core/EnumNames.h"
#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/TextFormat.h"
#include "game/GameManager.h"
#include "services/AdvertisementManager.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpParts.h"
#include "ui/UICurrencyTopMenu.h"
#include "ui/UIManager.h"

namespace {

// Null while no UIManager exists, so callers test the result before they open a popup.
PopUpManager* PopUps() {
  return UIManager::IsValid() ? UIManager::instance().PopUpMgr : nullptr;
}

// The skill a product grants, or End for products that grant none.
ECurrency SkillOf(EProduct product) {
  switch (product) {
    case EProduct::item_revert_1:
    case EProduct::item_revert_2:
    case EProduct::item_revert_3:
    case EProduct::ad_item_revert:
      return ECurrency::Skill_Revert;
    case EProduct::item_bottomdeal_1:
    case EProduct::item_bottomdeal_2:
    case EProduct::item_bottomdeal_3:
    case EProduct::ad_item_bottomdeal:
      return ECurrency::Skill_BottomDeal;
    case EProduct::item_shuffle_1:
    case EProduct::item_shuffle_2:
    case EProduct::item_shuffle_3:
    case EProduct::ad_item_shuffle:
      return ECurrency::Skill_Shuffle;
    default:
      return ECurrency::End;
  }
}

// Called only with a skill other than End, so of the values SkillOf returns, Skill_Revert alone
// reaches the default.
ECardSkill CardSkillOf(ECurrency skill) {
  switch (skill) {
    case ECurrency::Skill_BottomDeal:
      return ECardSkill::BottomDeal;
    case ECurrency::Skill_Shuffle:
      return ECardSkill::Shuffle;
    default:
      return ECardSkill::Revert;
  }
}

}  // namespace

void PurchaseManager::Init() {
  // OnEnable calls Init too, and each run appends to productList; without this flag the rows would
  // be listed twice.
  if (bStart) return;
  struct Row {
    EProduct product;
    ECurrency type;
    int64_t price, reward;
  };
  // Within one skill the hearts per unit are the same for every pack: bottom deal and shuffle cost
  // 30 (90 / 3, 300 / 10, 900 / 30), revert costs 15 (45 / 3). A product belongs in one row only,
  // since GetData stops at the first match.
  static constexpr Row kCatalogue[] = {{EProduct::item_bottomdeal_1, ECurrency::Heart, 90, 3},
                                       {EProduct::item_bottomdeal_2, ECurrency::Heart, 300, 10},
                                       {EProduct::item_bottomdeal_3, ECurrency::Heart, 900, 30},
                                       {EProduct::item_shuffle_1, ECurrency::Heart, 90, 3},
                                       {EProduct::item_shuffle_2, ECurrency::Heart, 300, 10},
                                       {EProduct::item_shuffle_3, ECurrency::Heart, 900, 30},
                                       {EProduct::item_revert_1, ECurrency::Heart, 45, 3},
                                       {EProduct::item_revert_2, ECurrency::Heart, 150, 10},
                                       {EProduct::item_revert_3, ECurrency::Heart, 450, 30},
                                       {EProduct::ad_heart, ECurrency::AD, 1, 5},
                                       {EProduct::ad_item_balloon, ECurrency::AD, 1, 1},
                                       {EProduct::ad_item_revert, ECurrency::AD, 1, 1},
                                       {EProduct::ad_item_bottomdeal, ECurrency::AD, 1, 1},
                                       {EProduct::ad_item_shuffle, ECurrency::AD, 1, 1}};
  for (const Row& r : kCatalogue) productList.push_back({r.product, r.type, r.price, r.reward});
  bStart = true;
}

PurchaseManager* PurchaseManager::Get() {
  return GameManager::IsValid() ? GameManager::instance().PurchaseMgr : nullptr;
}

// The pointer leads into productList, so it holds only until that vector changes. Null means the
// product is not in the catalogue.
const PurchaseData* PurchaseManager::GetData(EProduct _type) const {
  for (const PurchaseData& d : productList)
    if (d.product == _type) return &d;
  return nullptr;
}

const PurchaseData* PurchaseManager::GetData(std::string_view _strType) const {
  for (const PurchaseData& d : productList)
    if (EnumName(d.product) == _strType) return &d;
  return nullptr;
}

int64_t PurchaseManager::GetRewardValue(EProduct _type) const {
  const PurchaseData* d = GetData(_type);
  return d ? d->reward : 0;
}

ECurrency PurchaseManager::GetPriceType(EProduct _type) const {
  const PurchaseData* d = GetData(_type);
  return d ? d->priceType : ECurrency::End;
}

int64_t PurchaseManager::GetPriceValue(EProduct _type) const {
  const PurchaseData* d = GetData(_type);
  return d ? d->price : 0;
}

std::string PurchaseManager::GetPriceString(EProduct _type) const {
  const PurchaseData* d = GetData(_type);
  if (!d) return {};
  if (d->priceType == ECurrency::AD) return engine().localization().Get("RequestAD");
  return engine::FormatText("{0:n0}", {d->price});
}

// A heart purchase runs the callback before this returns, an advertisement one from the
// advertisement's answer. When the hearts do not suffice the callback is not run; the popup for
// missing hearts is the answer.
void PurchaseManager::BuyProduct(EProduct _type, PurchaseCallback _PurchaseCallBack) {
  const PurchaseData* data = GetData(_type);
  if (!data) {
    if (_PurchaseCallBack) _PurchaseCallBack(EPurchaseResult::PurchasingUnavailable);
    return;
  }
  if (data->priceType == ECurrency::Heart) {
    if (!Player().UseCurrecny(ECurrency::Heart, data->price)) {
      popupparts::OpenNotEnoughHearts();
      return;
    }
    RefreshHearts();
    // Granted by the value itself: a name lookup that misses would take hearts for nothing.
    OnConsumeProcess(_type);
    if (_PurchaseCallBack) _PurchaseCallBack(EPurchaseResult::Purchased);
    return;
  }
  if (data->priceType == ECurrency::AD) {
    // The lambda keeps this and the product value, not the data pointer: the manager has to
    // outlive the request, and OnConsumeProcess looks the entry up again.
    AdvertisementManager::instance().RequestAD([this, _type, callback = std::move(_PurchaseCallBack)](bool watched) {
      if (watched) OnConsumeProcess(_type);
      if (callback) callback(watched ? EPurchaseResult::Purchased : EPurchaseResult::Cancelled);
    });
  }
}

void PurchaseManager::OnConsumeProcess(std::string_view _strProductID) {
  if (const PurchaseData* d = GetData(_strProductID)) OnConsumeProcess(d->product);
}

void PurchaseManager::OnConsumeProcess(EProduct _product) {
  const PurchaseData* data = GetData(_product);
  if (!data || _product == EProduct::ad_item_balloon) return;  // the balloon pays its own reward
  const ECurrency skill = SkillOf(_product);
  // End means the product grants no skill, which leaves ad_heart as the other one to pay out. For
  // example, item_shuffle_2 maps to Skill_Shuffle and adds 10 to it.
  if (skill != ECurrency::End) {
    Player().AddCurrency(skill, data->reward);
    if (PopUpManager* popUps = PopUps()) popUps->OpenPopUp(EPopUp::Purchased, {_product, false});
    // The reward is already in the player's data here, so a missing table only means there is no
    // count to redraw.
    if (CardManager* table = GameManager::instance().CardMgr) table->RefreshSkillCount(CardSkillOf(skill));
  } else if (_product == EProduct::ad_heart) {
    Player().AddCurrency(ECurrency::Heart, data->reward);
    RefreshHearts();
    if (PopUpManager* popUps = PopUps()) popUps->OpenPopUp(EPopUp::Purchased, {_product, false});
  }
  // Saving comes after the grant, so that the hearts BuyProduct took and the reward they paid for
  // are stored together.
  SaveNow();
}

PlayerData& PurchaseManager::Player() {
  return GameManager::instance().playerData;
}

void PurchaseManager::RefreshHearts() {
  // The heart bar hangs on the game play UI; without one there is nothing to redraw, and the
  // amount itself is not affected.
  if (!UIManager::IsValid() || !UIManager::instance().GamePlay) return;
  if (UICurrencyTopMenu* bar = UIManager::instance().GamePlay->currency)
    bar->ChangeCurrency(ECurrency::Heart, true, true);
}

void PurchaseManager::SaveNow() {
  // A purchase is paid and granted in one frame and on disk before the frame
  // goes on, so a kill afterwards neither loses it nor lets it be had twice.
  GameManager::instance().PauseSave();
  // Flushing comes last, so that it also covers what PauseSave has put into the preferences.
  engine::Engine::Get().prefs().Flush();
}
