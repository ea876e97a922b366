/*
 * Runs the card shop's decoration cells: their samples, their buttons by state, and the choosing,
 * buying or earning of a decoration. A tab gathers its cells once and refreshes them at each
 * opening. A cell's request reads the state from the player data: an owned decoration is chosen,
 * one for sale goes through a question, the payment in hearts, Grant and a notice. Ad and link
 * fronts skip the payment and reach Grant through Obtain. The templates serve fronts, backs and
 * tableaus alike.
 */
#include "ui/UICardShopCell.h"

#include "core/EnumNames.h"
#include "core/GameDefine.h"
#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/TextFormat.h"
#include "engine/Widget.h"
#include "engine/platform/BrowserService.h"
#include "game/GameManager.h"
#include "services/AdvertisementManager.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpParts.h"
#include "ui/UICurrencyTopMenu.h"
#include "ui/UIExtendButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIManager.h"

namespace {

PopUpManager* PopUps() {
  return UIManager::IsValid() ? UIManager::instance().PopUpMgr : nullptr;
}

PlayerData& Player() {
  return GameManager::instance().playerData;
}

UIGamePlay* GamePlay() {
  return UIManager::IsValid() ? UIManager::instance().GamePlay : nullptr;
}

void ShowPrice(UILabelFixedSize* label, int64_t price) {
  if (label) label->SetText(engine::FormatText("{0:n0}", {price}));
}

void RefreshHearts() {
  UIGamePlay* play = GamePlay();
  if (play && play->currency) play->currency->ChangeCurrency(ECurrency::Heart, true, true);
}

// Fronts and backs redraw every card; the card shop re-lays its tabs.
void ShowChosenCards() {
  if (CardManager* table = GameManager::instance().CardMgr) table->RefreshCards();
  RefreshPopUpCardShop();
}

// A tableau reloads the table's background and recolours the card shop and the extend button.
void ShowChosenTableau(ECardTablo tablo) {
  if (CardManager* table = GameManager::instance().CardMgr) table->LoadTablo();
  const engine::Color color =
      UIManager::IsValid() ? UIManager::instance().GetTableauColor(tablo) : engine::Color::White();
  if (PopUpManager* popUps = PopUps(); popUps && popUps->IsOpen(EPopUp::CardShop))
    if (PopUp* shop = popUps->GetObject(EPopUp::CardShop, true)) shop->ChangeBGColor(color);
  if (UIGamePlay* play = GamePlay(); play && play->extendBtn) play->extendBtn->ChangeColor(color);
}

// These overloads let the templates below pick the right redraw from the decoration's type alone.
void ShowChosen(ECardFront) {
  ShowChosenCards();
}
void ShowChosen(ECardBack) {
  ShowChosenCards();
}
void ShowChosen(ECardTablo tablo) {
  ShowChosenTableau(tablo);
}

// Owns the decoration, chooses it and shows it; stored at once.
template <typename Deco>
void Grant(Deco deco) {
  Player().AddDeco(deco);
  Player().ChangeDeco(deco);
  ShowChosen(deco);
  // Saving last stores the ownership and the choice together, along with the hearts BuyWithHearts
  // took just before.
  GameManager::instance().PauseSave();
}

// Pays `price` hearts for a decoration and grants it. A decoration already owned
// is only chosen: the hearts are checked and taken only for one that can be added.
template <typename Deco>
bool BuyWithHearts(Deco deco, int64_t price) {
  // The answer to the purchase question comes later than the first check, so ownership is looked
  // up again. The false result also keeps the purchase notice from opening.
  if (Player().HasDeco(deco)) {
    if (Player().ChangeDeco(deco)) ShowChosen(deco);
    return false;
  }
  if (!Player().UseCurrecny(ECurrency::Heart, price)) return false;
  RefreshHearts();
  Grant(deco);
  return true;
}

template <typename Deco>
void Choose(Deco deco) {
  // A refused change ends here, with no redraw and no save.
  if (!Player().ChangeDeco(deco)) return;
  ShowChosen(deco);
  GameManager::instance().PauseSave();
}

void OpenNotice(EShopTab tab, PopUpParam deco, ECard card) {
  if (PopUpManager* popUps = PopUps()) popUps->OpenPopUp(EPopUp::DecoPurchased, {tab, std::move(deco), card});
}

// The not-enough box when hearts are short; else the purchase question, whose yes runs `onYes`.
void AskToBuy(int64_t price, const PopUpParams& params, std::function<void()> onYes) {
  PopUpManager* popUps = PopUps();
  if (!popUps) return;
  // This only checks the hearts. They are taken after the yes, by BuyWithHearts, whose own payment
  // can still fail if they were spent in between.
  if (!Player().HasCurrecny(ECurrency::Heart, price)) {
    popupparts::OpenNotEnoughHearts();
    return;
  }
  popUps->OpenRequestPurchase(
      [onYes = std::move(onYes)](bool yes) {
        if (yes) onYes();
      },
      params);
}

// By its state read afresh: an owned decoration is chosen, one for sale is asked for and bought.
template <typename Deco>
void BuyOrChoose(Deco deco, EShopTab tab, ECard card) {
  const ECardDecoState state = Player().GetDecoState(deco);
  if (state == ECardDecoState::Usable) {
    Choose(deco);
    return;
  }
  // Any state but Usable and Buyable leaves the request without effect.
  if (state != ECardDecoState::Buyable) return;
  const int64_t price = Player().GetDecoPrice(deco);
  PopUpParams question{tab, deco};
  // A front's question carries three values, so that it can show the same card as the cell; a
  // back's or tableau's carries two.
  if (tab == EShopTab::Front) question.emplace_back(card);
  // Everything is captured by value because the answer can come after this function has returned.
  // The price paid is therefore the one checked above.
  AskToBuy(price, question, [deco, tab, price, card] {
    if (BuyWithHearts(deco, price)) OpenNotice(tab, deco, card);
  });
}

}  // namespace

// --- the base --------------------------------------------------------------------------------

void UICardShopCell::InitBtn(ECardDecoState _state) {
  // The state's number is the index of the button to show: state 1 shows Btns[1] and hides the
  // others. The order of Btns must follow ECardDecoState, and empty slots are allowed.
  const size_t shown = static_cast<size_t>(_state);
  for (size_t i = 0; i < Btns.size(); ++i)
    if (Btns[i]) Btns[i]->SetActive(i == shown);
}

// --- fronts ----------------------------------------------------------------------------------

ECard UICardShopCell_Front::GetRandomNum() const {
  engine::Random& random = engine::Engine::Get().random();
  // The face cards of a symbol (jack to king) and the number cards that follow each symbol.
  auto face = [&random](ECardSymbol s) {
    switch (s) {
      case ECardSymbol::Clover:
        return random.Range(10, 13);
      case ECardSymbol::Heart:
        return random.Range(36, 39);
      case ECardSymbol::Diamond:
        return random.Range(49, 52);
      default:
        return random.Range(23, 26);
    }
  };
  // End gives no symbol to go on from, so one of the four is drawn and one of its face cards
  // shown.
  if (card == ECard::End) return static_cast<ECard>(face(static_cast<ECardSymbol>(random.Range(0, 4))));
  const ECardSymbol s = GameDefine::GetCardSymbol(card);
  const bool isFace = GameDefine::IsJ(card) || GameDefine::IsQ(card) || GameDefine::IsK(card);
  if (!isFace) return static_cast<ECard>(face(s));
  // Number and face cards alternate from flip to flip. A clover number leads to a clover face from
  // Range(10, 13), that face to a heart number from Range(26, 36), and that number to a heart face
  // from Range(36, 39).
  switch (s) {
    case ECardSymbol::Clover:
      return static_cast<ECard>(random.Range(26, 36));
    case ECardSymbol::Heart:
      return static_cast<ECard>(random.Range(13, 23));
    case ECardSymbol::Diamond:
      return static_cast<ECard>(random.Range(0, 10));
    default:
      return static_cast<ECard>(random.Range(39, 49));
  }
}

void UICardShopCell_Front::Init() {
  ShowPrice(priceLabel, Player().GetDecoPrice(product));
  InitCard(GetRandomNum());
  Refresh();
}

// Differs from Init() only in that the caller names the card instead of having one drawn.
void UICardShopCell_Front::Init(ECard _num) {
  ShowPrice(priceLabel, Player().GetDecoPrice(product));
  InitCard(_num);
  Refresh();
}

void UICardShopCell_Front::InitCard(ECard _num) {
  card = _num;
  if (cardImg) cardImg->SetSpriteName(GameDefine::GetCardFrontImgStr(product));
  if (number) number->SetSpriteName(GameDefine::GetCardNumberImgStr(product, card));
  if (simbol_S) simbol_S->SetSpriteName(GameDefine::GetCardSimbolImgStr(false, product, card));
  if (simbol_B) simbol_B->SetSpriteName(GameDefine::GetCardSimbolImgStr(true, product, card));
  // Without the UI manager the sprites still change, but the colours stay as they were.
  if (!UIManager::IsValid()) return;
  const engine::Color numColor = UIManager::instance().GetCardNumColor(product, card);
  if (number) number->SetColor(numColor);
  if (simbol_S) simbol_S->SetColor(numColor);
  if (simbol_B) simbol_B->SetColor(UIManager::instance().GetSimbolBColor(product, card));
}

void UICardShopCell_Front::Refresh() {
  state = Player().GetDecoState(product);
  InitBtn(state);
  // A flip stopped half-way leaves flipObj narrowed, so its full width is restored here.
  if (flipObj) flipObj->SetLocalScale({1, 1, 1});
}

void UICardShopCell_Front::RequestBuy() {
  state = Player().GetDecoState(product);
  BuyOrChoose(product, EShopTab::Front, card);
}

void UICardShopCell_Front::Obtain() {
  // A front already owned is neither granted nor announced a second time.
  if (Player().HasDeco(product)) return;
  Grant(product);
  OpenNotice(EShopTab::Front, product, card);
}

void UICardShopCell_Front::RequestFlip() {
  // Two flips running at once would both write the scale and change the card, so the old one is
  // stopped first.
  if (flip_.valid()) StopRoutine(flip_);
  flip_ = StartRoutine(ProcessEffectFlip(), "ProcessEffectFlip");
}

// Narrows the card to nothing, changes it, and widens it again. Each half takes FlipTime, so a
// whole flip takes twice that; a quarter into the first half the width is 0.75. Unscaled time
// keeps the pace independent of the game's time scale.
engine::Routine UICardShopCell_Front::ProcessEffectFlip() {
  auto scaleX = [this](float x) {
    if (flipObj) flipObj->SetLocalScale({x, 1, 1});
  };
  float elapsed = 0;
  while (true) {
    elapsed += engine().time().unscaledDeltaTime();
    const float t = elapsed / GameDefine::FlipTime;
    // Leaving before the scale is set keeps it from going negative: t = 1.1 would give -0.1, a
    // mirrored card.
    if (t > 1) break;
    scaleX(1 - t);
    co_await engine::NextFrame();
  }
  // The card is changed at its narrowest, where the swap is least visible.
  InitCard(GetRandomNum());
  elapsed = 0;
  while (true) {
    elapsed += engine().time().unscaledDeltaTime();
    const float t = elapsed / GameDefine::FlipTime;
    if (t > 1) break;
    scaleX(t);
    co_await engine::NextFrame();
  }
  // The loop ends without drawing the frame that passes 1, so the exact full width is set here.
  scaleX(1);
}

// Sets no price, since this front is not paid for in hearts.
void UICardShopCell_Front_Ad::Init() {
  InitCard(GetRandomNum());
  Refresh();
}

void UICardShopCell_Front::RequestOtherWay(std::function<void()> onYes) {
  state = Player().GetDecoState(product);
  if (state != ECardDecoState::Buyable) {
    // The qualified name keeps to the front's own RequestBuy. A virtual call would reach the ad or
    // link cell's override, which comes straight back here without end.
    UICardShopCell_Front::RequestBuy();
    return;
  }
  if (PopUpManager* popUps = PopUps())
    popUps->OpenRequestPurchase_Explain(
        [onYes = std::move(onYes)](bool yes) {
          if (yes) onYes();
        },
        {product, card});
}

void UICardShopCell_Front_Ad::RequestBuy() {
  RequestOtherWay([this] {
    // A yes only starts the ad; the front is granted when the ad reports that it was watched.
    AdvertisementManager::instance().RequestAD([this](bool watched) {
      if (watched) Obtain();
    });
  });
}

void UICardShopCell_Front_Link::Init() {
  link = false;
  InitCard(GetRandomNum());
  Refresh();
}

void UICardShopCell_Front_Link::RequestBuy() {
  RequestOtherWay([this] {
    // Set before the page opens, so that a pause and return during the call already finds it.
    link = true;
    engine::platform::BrowserService::OpenURL(LinkURL);
  });
}

void UICardShopCell_Front_Link::OnPause(bool paused) {
  // Acts on the return, not on the pause. The flag is cleared before Obtain so one opened link
  // counts once; an inactive cell keeps it for a later return.
  if (paused || !link || !activeInHierarchy()) return;
  link = false;
  Obtain();
}

// --- backs and tableaus -------------------------------------------------------------------------

void UICardShopCell_Back::Init() {
  ShowPrice(priceLabel, Player().GetDecoPrice(product));
  // The enumerator's name is also the sprite's name, so the two must be renamed together.
  if (backImg) backImg->SetSpriteName(std::string(EnumName(product)));
  Refresh();
}

void UICardShopCell_Back::Refresh() {
  state = Player().GetDecoState(product);
  InitBtn(state);
}

void UICardShopCell_Back::RequestBuy() {
  state = Player().GetDecoState(product);
  // Backs have no card to show; End fills the place in the notice's parameters.
  BuyOrChoose(product, EShopTab::Back, ECard::End);
}

void UICardShopCell_Tableau::Init() {
  ShowPrice(priceLabel, Player().GetDecoPrice(product));
  // The felt's texture in the tableau's colour.
  if (tableauImg) tableauImg->SetSpriteName(std::string(EnumName(product)));
  if (tableauImg && UIManager::IsValid()) tableauImg->SetColor(UIManager::instance().GetTableauColor(product));
  Refresh();
}

void UICardShopCell_Tableau::Refresh() {
  state = Player().GetDecoState(product);
  InitBtn(state);
}

void UICardShopCell_Tableau::RequestBuy() {
  state = Player().GetDecoState(product);
  BuyOrChoose(product, EShopTab::Tableau, ECard::End);
}

// --- a decoration tab ---------------------------------------------------------------------------

void UICardShopContent::Prepare() {
  // Both Open and OnEnable come through here, and Open's SetActive can trigger the second. The
  // flag keeps the cells from being listed and initialised twice.
  if (!gathered_) {
    gathered_ = true;
    std::vector<engine::SceneObject*> stack{this};
    while (!stack.empty()) {
      engine::SceneObject* node = stack.back();
      stack.pop_back();
      // Testing before the decrement suits the unsigned index: three children give 2, 1, 0, and
      // none ends the loop at once.
      for (size_t i = node->childCount(); i-- > 0;) {
        engine::SceneObject* child = node->child(i);
        if (auto* cell = dynamic_cast<UICardShopCell*>(child)) {
          cells.push_back(cell);
          // The search does not go below a cell, so a cell nested in another would not be listed.
          continue;
        }
        stack.push_back(child);
      }
    }
    // Init runs once per cell, so fronts keep their drawn card when the tab is reopened; Open only
    // refreshes their state.
    for (UICardShopCell* cell : cells) cell->Init();
  }
  if (!explain) return;
  // Every tab other than the fronts uses the backs' points, tableaus included.
  const int points = shop == EShopTab::Front ? GameDefine::FrontDecoCollectPoint : GameDefine::BackDecoCollectPoint;
  explain->SetText(engine::FormatText(engine().localization().Get("Collecting_Explain"), {points}));
}

void UICardShopContent::OnEnable() {
  Prepare();
}

void UICardShopContent::Open() {
  Prepare();
  // Refreshing before activation makes the buttons match the player's current decorations when the
  // tab appears.
  for (UICardShopCell* cell : cells) cell->Refresh();
  SetActive(true);
}

void RefreshPopUpCardShop() {
  PopUpManager* popUps = PopUps();
  // A closed shop needs no redraw, as Open refreshes the cells of a tab when it is shown.
  if (!popUps || !popUps->IsOpen(EPopUp::CardShop)) return;
  if (auto* shop = dynamic_cast<PopUpShop*>(popUps->GetObject(EPopUp::CardShop, true))) shop->InitTab();
}
