/*
 * Pools pop-ups and opens them along one path: GetObject takes an instance from the pool or makes
 * one, Init passes it its parameters, and Decorate tints it with the table's colour. An opener
 * answers null when no instance of the expected class can be had, so callers check the result. The
 * queries walk the same pool and tell open pop-ups from resting ones by Active(). DailyReward is
 * the one kind that may be put off: a routine waits for the tutorial scene to end and then goes
 * through OpenPopUp again.
 */
#include "ui/PopUpManager.h"

#include <algorithm>

#include "core/ResourcesManager.h"
#include "engine/Engine.h"
#include "game/GameManager.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "ui/PopNotification.h"
#include "ui/PopUp.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpRequestPurchase.h"
#include "ui/PopUpRequestPurchase_Explain.h"
#include "ui/PopUpRetryBox.h"
#include "ui/PopUpShop.h"
#include "ui/PopUpStopBox.h"
#include "ui/TutorialManager.h"
#include "ui/UIManager.h"

// --- openers ----------------------------------------------------------------------------

PopUp* PopUpManager::OpenPopUp(EPopUp _popup, const PopUpParams& _params) {
  // Checked before the pool is touched, so a held gift makes no instance. The null answered here
  // means "later"; IsGiftHeld tells it apart from a failed opening.
  if (_popup == EPopUp::DailyReward && HoldGift()) return nullptr;
  PopUp* popUp = GetObject(_popup, false);
  if (!popUp) return nullptr;
  popUp->Init(_params);
  Decorate(popUp);
  return popUp;
}

namespace {

// Null without a game manager or without a tutorial in it; both users below take that as "no scene
// is running".
TutorialManager* Tutorial() {
  return GameManager::IsValid() ? GameManager::instance().TutorialMgr : nullptr;
}

}  // namespace

bool PopUpManager::HoldGift() {
  if (giftHeld_) return true;  // one gift a day: the one already waiting
  const TutorialManager* tutorial = Tutorial();
  if (!tutorial || !tutorial->InScene()) return false;
  // Raised before the routine starts. If the routine cannot start, the flag is taken back and the
  // false answer lets OpenPopUp show the gift at once instead of losing it.
  giftHeld_ = true;
  if (!StartRoutine(ProcessHeldGift(), "ProcessHeldGift").valid()) giftHeld_ = false;
  return giftHeld_;
}

engine::Routine PopUpManager::ProcessHeldGift() {
  // The flag falls with the routine, also when a reload stops it.
  struct Release {
    bool& held;
    ~Release() { held = false; }
  } release{giftHeld_};
  // The tutorial is looked up anew at each check instead of being captured, so a tutorial that
  // goes away during the wait ends it too.
  co_await engine::WaitUntil([] {
    const TutorialManager* tutorial = Tutorial();
    return !tutorial || !tutorial->InScene();
  });
  // The release object is still alive here, so the flag is lowered by hand first: with it up,
  // HoldGift would answer true and OpenPopUp would drop the gift.
  giftHeld_ = false;
  OpenPopUp(EPopUp::DailyReward);
}

PopUpBox* PopUpManager::OpenBox(const std::string& _content, const std::string& _yes, const std::string& _no,
                                std::function<void(bool)> _result) {
  // A template of another class fails the cast, and the opener answers null before Init.
  auto* box = dynamic_cast<PopUpBox*>(GetObject(EPopUp::Box, false));
  if (!box) return nullptr;
  box->Init(_content, _yes, _no, std::move(_result));
  Decorate(box);
  return box;
}

PopUp* PopUpManager::OpenRequestPurchase(std::function<void(bool)> _result, const PopUpParams& _params) {
  auto* popUp = dynamic_cast<PopUpRequestPurchase*>(GetObject(EPopUp::RequestPurchase, false));
  if (!popUp) return nullptr;
  // Replaces any callback left on a pooled instance by an earlier opening, and does so before Init
  // runs.
  popUp->result = std::move(_result);
  popUp->Init(_params);
  Decorate(popUp);
  return popUp;
}

PopUp* PopUpManager::OpenRequestPurchase_Explain(std::function<void(bool)> _result, const PopUpParams& _params) {
  auto* popUp = dynamic_cast<PopUpRequestPurchase_Explain*>(GetObject(EPopUp::RequestPurchase_Explain, false));
  if (!popUp) return nullptr;
  popUp->result = std::move(_result);
  popUp->Init(_params);
  Decorate(popUp);
  return popUp;
}

PopUp* PopUpManager::OpenRetryBoxPopUp(std::function<void(bool)> _result) {
  auto* popUp = dynamic_cast<PopUpRetryBox*>(GetObject(EPopUp::RetryBox, false));
  if (!popUp) return nullptr;
  popUp->Init(std::move(_result));
  Decorate(popUp);
  return popUp;
}

PopUp* PopUpManager::OpenStopBoxPopUp(bool _isStopBox, std::function<void(bool)> _result) {
  auto* popUp = dynamic_cast<PopUpStopBox*>(GetObject(EPopUp::StopBox, false));
  if (!popUp) return nullptr;
  popUp->Init(_isStopBox, std::move(_result));
  Decorate(popUp);
  return popUp;
}

PopUp* PopUpManager::OpenHeartShop() {
  // OpenPopUp passes over open instances and would stack a second shop, so an open one is handled
  // first. InitTab runs only when the tab really changes.
  if (IsOpen(EPopUp::Shop)) {
    PopUp* open = GetObject(EPopUp::Shop, true);
    if (auto* shop = dynamic_cast<PopUpShop*>(open); shop && shop->selected != EShopTab::Heart) {
      shop->selected = EShopTab::Heart;
      shop->InitTab();
    }
    return open;
  }
  return OpenPopUp(EPopUp::Shop, {EShopTab::Heart});
}

void PopUpManager::Decorate(PopUp* popUp) const {
  popUp->ChangeBGColor(CurrentBGColor());
}

engine::Color PopUpManager::CurrentBGColor() const {
  if (!UIManager::IsValid()) return engine::Color::White();
  const UIGamePlay* gamePlay = UIManager::instance().GamePlay;
  if (!gamePlay || !gamePlay->gameBoard) return engine::Color::White();
  return gamePlay->gameBoard->GetTabloColor();
}

// --- the pool ---------------------------------------------------------------------------------

bool PopUpManager::IsOpen(EPopUp _popup) const {
  for (const PopUp* p : pool)
    if (p->Is(_popup) && p->Active()) return true;
  return false;
}

PopUp* PopUpManager::GetObject(EPopUp _ePopUp, bool _withInactive) {
  // The first match in creation order wins. With two boxes open and `_withInactive` false, both
  // are passed over and a third is made; once one closes, it is taken instead.
  for (PopUp* p : pool) {
    if (!p->Is(_ePopUp)) continue;
    if (_withInactive || !p->Active()) return p;
  }
  PopUp* made = ResourcesManager::instance().GetPopUpPrefab<PopUp>(_ePopUp).Instantiate(this);
  if (!made) return nullptr;
  // A template that forgot its kind would never be found again and be made anew at every opening.
  if (made->type == EPopUp::None) made->type = _ePopUp;
  // The pool keeps plain pointers and nothing here takes one out, so a pooled pop-up has to stay
  // alive as long as the pool is walked.
  made->SetPoolParent(this);
  made->SetManager(this);
  pool.push_back(made);
  return made;
}

int PopUpManager::GetPopUpDepth() const {
  // With pop-ups open at depths 300 and 310 the answer is 320. An open pop-up whose depth is still
  // 0 counts as not placed yet, so alone it gives StartDepth and not 10.
  int highest = 0;
  bool any = false;
  for (const PopUp* p : pool) {
    if (!p->Active()) continue;
    any = true;
    highest = std::max(highest, p->Depth());
  }
  if (!any || highest == 0) return StartDepth;
  return highest + DepthStep;
}

int PopUpManager::GetPopUpActiveCount() const {
  int n = 0;
  for (const PopUp* p : pool) n += p->Active();
  return n;
}

PopUp* PopUpManager::GetLastPopUp() const {
  PopUp* last = nullptr;
  for (PopUp* p : pool) {
    if (!p->Active()) continue;
    if (!last || p->Depth() > last->Depth()) last = p;
  }
  return last;
}

void PopUpManager::ClearAllPopup() {
  for (PopUp* p : pool)
    if (p->Active()) p->Clear();
}

void PopUpManager::RefreshPopUps(PopUp* _except) {
  for (PopUp* p : pool) {
    // Hiding stops routines: a pop-up that is closing would stay open for good.
    if (p == _except || !p->Active() || p->closing()) continue;
    p->SetActive(false);
    p->SetActive(true);
  }
}

void PopUpManager::PopNoti(const std::string& _str) {
  // Without a toast the text is dropped silently.
  if (noti) noti->PlayNoti(_str);
}
