/*
 * Asks whether to buy one thing and shows it with its price in hearts. Init uses the tab in the
 * first parameter to choose which of four displays is visible, fills that one and looks up the
 * price. Both buttons end in Answer, which hands yes or no to the stored callback and closes; the
 * purchase itself is left to that callback.
 */
#include "ui/PopUpRequestPurchase.h"

#include <memory>

#include "core/GameDefine.h"
#include "engine/TemplateRegistry.h"
#include "engine/TextFormat.h"
#include "engine/Widget.h"
#include "game/GameManager.h"
#include "services/PurchaseManager.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpParts.h"
#include "ui/UICardShopCell.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIStyle.h"

// Every pack size of a skill and its advertisement variant share one title, so a new pack needs
// its own case here. Other products give an empty string, never null, so callers can test the
// first character.
const char* ProductTitleKey(EProduct product) {
  switch (product) {
    case EProduct::item_revert_1:
    case EProduct::item_revert_2:
    case EProduct::item_revert_3:
    case EProduct::ad_item_revert:
      return "Skill_Revert";
    case EProduct::item_bottomdeal_1:
    case EProduct::item_bottomdeal_2:
    case EProduct::item_bottomdeal_3:
    case EProduct::ad_item_bottomdeal:
      return "Skill_BottomDeal";
    case EProduct::item_shuffle_1:
    case EProduct::item_shuffle_2:
    case EProduct::item_shuffle_3:
    case EProduct::ad_item_shuffle:
      return "Skill_Shuffle";
    case EProduct::ad_heart:
      return "Shop_Heart";
    default:
      return "";
  }
}

void PopUpRequestPurchase::Init(const PopUpParams& _params) {
  const EShopTab tab = _params.empty() ? EShopTab::Item : _params[0].As(EShopTab::Item);
  static const PopUpParam kNone = EProduct::None;  // kept out of the frame: gcc misreads a local variant's destructor
  // The reference binds either to the caller's list or to the static kNone, so it stays valid for
  // the whole method.
  const PopUpParam& p1 = _params.size() > 1 ? _params[1] : kNone;
  const PlayerData& player = GameManager::instance().playerData;
  // All displays share one place in the window and the pop-up may be opened again for another tab,
  // so each is switched on or off every time.
  skillIcon->SetActive(tab == EShopTab::Item);
  skillCount->SetActive(tab == EShopTab::Item);
  front->SetActive(tab == EShopTab::Front);
  back->SetActive(tab == EShopTab::Back);
  tableau->SetActive(tab == EShopTab::Tableau);
  int64_t price = 0;
  switch (tab) {
    case EShopTab::Front:
      // The cell's present product is the fallback, so a missing parameter leaves the cell as it
      // was. The product must be set before the cell's Init and before the price lookup, which
      // both follow from it.
      front->product = p1.As(front->product);
      front->Init(_params.size() > 2 ? _params[2].As(ECard::End) : ECard::End);
      price = player.GetDecoPrice(front->product);
      title->SetLocalize("CardFront");
      break;
    case EShopTab::Back:
      back->product = p1.As(back->product);
      back->Init();
      price = player.GetDecoPrice(back->product);
      title->SetLocalize("CardBack");
      break;
    case EShopTab::Tableau:
      tableau->product = p1.As(tableau->product);
      tableau->Init();
      price = player.GetDecoPrice(tableau->product);
      title->SetLocalize("Table");
      break;
    // Skill packs are priced by the purchase catalogue, while decorations get their price from the
    // player data. Without a catalogue, amount and price both show as 0.
    default: {
      const EProduct product = p1.As(EProduct::None);
      const PurchaseManager* catalogue = PurchaseManager::Get();
      skillIcon->SetSpriteName(GameDefine::GetProductIconName(product));
      skillIcon->SetColor(_params.size() > 2 ? _params[2].AsColor() : engine::Color::White());
      skillCount->SetText(engine::FormatText("+{0}", {catalogue ? catalogue->GetRewardValue(product) : 0}));
      price = catalogue ? catalogue->GetPriceValue(product) : 0;
      const char* key = ProductTitleKey(product);
      // An untitled product gets an explicit empty text; otherwise the title of an earlier opening
      // would remain.
      if (*key)
        title->SetLocalize(key);
      else
        title->SetText("");
      break;
    }
  }
  payCount->SetText(engine::FormatText("{0:n0}", {price}));
  PopUp::Init(_params);
}

void PopUpRequestPurchase::ChangeBGColor(engine::Color _color) {
  for (engine::Sprite* s : BG) s->SetColor(_color);
}

void PopUpRequestPurchase::OnClick_Yes() {
  Answer(true);
}

void PopUpRequestPurchase::OnClick_No() {
  Answer(false);
}

void PopUpRequestPurchase::Answer(bool yes) {
  // Emptied first: a second tap while the pop-up closes buys nothing more.
  std::function<void(bool)> answer = std::move(result);
  // A moved-from std::function is only guaranteed to be valid, not empty, so it is cleared
  // explicitly. The callback runs from the local copy and could therefore store a new result
  // without destroying the function being executed.
  result = nullptr;
  if (answer) answer(yes);
  Close();
}

namespace {

std::unique_ptr<engine::SceneObject> BuildRequestPurchase() {
  using namespace popupparts;
  auto p = std::make_unique<PopUpRequestPurchase>("RequestPurchase");
  p->type = EPopUp::RequestPurchase;
  constexpr engine::Vec2 kWindow{500, 620};
  const PopUpFrame frame = BuildPopUpFrame(*p, kWindow);
  p->BG = {frame.band};
  PopUpRequestPurchase* raw = p.get();
  p->title = AddTitle(frame.window, kWindow, 420);
  // Parent of all four displays, so they are placed together, 50 above the window's centre.
  auto* shown = frame.window->AddChild<engine::SceneObject>("shown");
  shown->SetLocalPosition({0, 50, 0});
  // These cells carry no buttons of their own; Init gives them a product and refreshes them.
  p->front = BuildDisplayFrontCell(shown);
  p->back = BuildDisplayBackCell(shown);
  p->tableau = BuildDisplayTableauCell(shown);
  p->skillIcon = AddSprite(shown, "skillIcon", "icon_skill1", {140, 140}, {0, 20}, 6);
  p->skillCount =
      AddText(shown, "skillCount", uistyle::kTitleSize, uistyle::kText, {0, -90}, 6, 0, engine::FontKind::Title);
  AddSprite(frame.window, "payHeart", "menu_heart", {44, 44}, {-50, -140}, 6);
  p->payCount = AddText(frame.window, "payCount", uistyle::kTitleSize, uistyle::kText, {20, -138}, 6, 200,
                        engine::FontKind::Title);
  AddButton(
      frame.window, "Purchase_No", uistyle::kButtonNo, {180, 76}, {-100, -kWindow.y / 2 + 70}, 6, "No",
      [raw] { raw->OnClick_No(); }, uistyle::kText);
  AddButton(
      frame.window, "Purchase_Yes", uistyle::kButtonYes, {180, 76}, {100, -kWindow.y / 2 + 70}, 6, "Buy",
      [raw] { raw->OnClick_Yes(); }, engine::Color::White());
  return p;
}

}  // namespace

void RegisterRequestPurchaseTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/PopUp/RequestPurchase", BuildRequestPurchase);
}
