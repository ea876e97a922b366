/*
 * Shows and places the button row by game step, and turns its clicks into pop-ups. Each click
 * looks the pop-up manager up afresh through the UI manager, so without one the click does
 * nothing.
 */
#include "ui/UIButtonGroup.h"

#include "engine/Engine.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {
PopUpManager* Popups() {
  return UIManager::IsValid() ? UIManager::instance().PopUpMgr : nullptr;
}
}  // namespace

void UIButtonGroup::ChangeGameStep(EGameStep _step) {
  if (_step == EGameStep::Ready || _step == EGameStep::Hide) {
    // The position is set before the row is activated, so it does not appear at the other step's
    // place first.
    SetLocalPosition(StepPos[_step == EGameStep::Ready ? 0 : 1]);
    SetActive(true);
  } else {
    SetActive(false);
  }
}

void UIButtonGroup::OnClick_MainOption() {
  if (PopUpManager* p = Popups()) p->OpenPopUp(EPopUp::Option_main);
}

void UIButtonGroup::OnClick_Card() {
  if (PopUpManager* p = Popups()) p->OpenPopUp(EPopUp::CardShop, {EShopTab::Front});
}

void UIButtonGroup::OnClick_Shop() {
  if (PopUpManager* p = Popups()) p->OpenPopUp(EPopUp::Shop);
}

void UIButtonGroup::OnClick_Cat() {
  OpenPrepareBox();
}
void UIButtonGroup::OnClick_Island() {
  OpenPrepareBox();
}

void UIButtonGroup::OpenPrepareBox() {
  PopUpManager* p = Popups();
  if (!p) return;
  const engine::Localization& text = engine().localization();
  p->OpenBox(text.Get("PrepareUpdate"), text.Get("Confirm"), "", nullptr);
}
