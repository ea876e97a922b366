/*
 * Applies a language choice and brings what is already on screen into line with it. Both buttons
 * lead to Choose, which stores the language, runs the localization check, refreshes the open
 * pop-ups and the start button, requests a save and closes. The UI steps are skipped when no
 * UIManager exists, yet the choice is still stored and a save requested.
 */
#include "ui/PopUpLanguage.h"

#include <memory>

#include "core/EnumNames.h"
#include "core/GameDefine.h"
#include "data/LocalDataManager.h"
#include "engine/TemplateRegistry.h"
#include "engine/Widget.h"
#include "game/GameManager.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpOption.h"
#include "ui/UIBasicButton.h"
#include "ui/UILabelButton.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace {
constexpr engine::Vec2 kWindow{520, 400};
}  // namespace

void PopUpLanguage::ChangeBGColor(engine::Color _color) {
  optionparts::TintBackgrounds(BG, _color);
}

void PopUpLanguage::OnClick_English() {
  Choose(ELanguage::English);
}

void PopUpLanguage::OnClick_Korea() {
  Choose(ELanguage::Korea);
}

void PopUpLanguage::Choose(ELanguage language) {
  // A second tap while the pop-up is already closing is ignored, so one opening applies one
  // choice.
  if (closing()) return;
  GameManager& game = GameManager::instance();
  // The language is stored first because CheckLocalization is passed no language, and the
  // refreshes below need the new texts in place.
  game.playerData.SetLanguage(language);
  game.CheckLocalization();
  GameDefine::Log(EDebugType::Normal, std::string("Language: ") + std::string(EnumName(language)));
  if (UIManager::IsValid()) {
    UIManager& ui = UIManager::instance();
    if (ui.PopUpMgr) ui.PopUpMgr->RefreshPopUps(this);
    // Shown again, the start button and every label of the play screen re-read their texts.
    if (ui.GamePlay && ui.GamePlay->Btn_Start && ui.GamePlay->Btn_Start->activeSelf()) {
      ui.GamePlay->Btn_Start->SetActive(false);
      ui.GamePlay->Btn_Start->SetActive(true);
    }
  }
  LocalDataManager::instance().RequestSave();
  Close();
}

// --- template ---------------------------------------------------------------------------------

namespace {

std::unique_ptr<engine::SceneObject> BuildLanguage() {
  auto popUp = std::make_unique<PopUpLanguage>("Language");
  // The handlers below keep this raw pointer, which stays valid after the return: moving the
  // unique_ptr hands over ownership without moving the pop-up.
  PopUpLanguage* p = popUp.get();
  p->type = EPopUp::Language;
  const PopUpFrame frame = BuildPopUpFrame(*p, kWindow);
  p->BG = {frame.frame, frame.band};
  engine::SceneObject* w = frame.window;
  optionparts::AddTitle(w, "Language", kWindow.y / 2 - 85, 360);
  optionparts::AddCloseButton(w, {kWindow.x / 2 - 46, kWindow.y / 2 - 46})->Init([p] { p->Close(); });
  // Each language is named in itself, so a player who cannot read the other finds their own.
  optionparts::AddButton(w, "English", uistyle::kButtonSea, "Language_English", {0, 10}, {340, 84})->Init([p] {
    p->OnClick_English();
  });
  optionparts::AddButton(w, "Korea", uistyle::kButtonSea, "Language_Korea", {0, -100}, {340, 84})->Init([p] {
    p->OnClick_Korea();
  });
  return popUp;
}

}  // namespace

void RegisterLanguageTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/PopUp/Language", BuildLanguage);
}
