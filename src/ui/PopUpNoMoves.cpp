/*
 * Builds the no-moves window and turns its three buttons into actions on the table. Each handler
 * first makes sure that the window is not already closing and that MayLeave agrees, then acts and
 * closes. After that check the handlers use GamePlay() without a null test, so they count on
 * CanLeaveHand being true only with a table in play. BuildNoMoves is registered as the template
 * under the pop-up's prefab path.
 */
#include "ui/PopUpNoMoves.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/TemplateRegistry.h"
#include "engine/Widget.h"
#include "game/GameManager.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "table/UISkillGroup.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpGameOption.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpParts.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace {

UIGamePlay* GamePlay() {
  return UIManager::IsValid() ? UIManager::instance().GamePlay : nullptr;
}

// The hand can be left now; otherwise the player is told so.
bool MayLeave() {
  if (PopUpGameOption::CanLeaveHand()) return true;
  if (UIManager::IsValid() && UIManager::instance().PopUpMgr)
    UIManager::instance().PopUpMgr->PopNoti(engine::Engine::Get().localization().Get("NotAvailableCondition"));
  return false;
}

}  // namespace

// BG holds just the frame's band, so the table's colour reaches the band and not the window behind
// the text.
void PopUpNoMoves::ChangeBGColor(engine::Color _color) {
  for (engine::Sprite* s : BG) s->SetColor(_color);
}

void PopUpNoMoves::OnClick_Revert() {
  // The closing() test swallows a second tap during the close, so one notice leads to one action.
  if (closing() || !MayLeave()) return;
  CardManager* table = GamePlay()->gameBoard;
  // The skill button pays for the undo, or opens the item shop when no item is left.
  for (UISkillButton* b : table->skillGroup->skills) {
    // The button is found by its skill, not by its place, and empty slots are skipped. The loop
    // stops at the first match so that the skill is used once.
    if (b && b->skill == ECardSkill::Revert) {
      b->OnClick_Skill();
      break;
    }
  }
  Close();
}

void PopUpNoMoves::OnClick_Retry() {
  if (closing() || !MayLeave()) return;
  GamePlay()->Play_ReGame();
  Close();
}

void PopUpNoMoves::OnClick_NewGame() {
  if (closing() || !MayLeave()) return;
  if (GameManager::instance().playerData.Wins() == 0) {
    GamePlay()->Play_NewGame();
    Close();
    return;
  }
  // Closing the streak question leaves this notice and the hand as they are.
  UIManager::instance().PopUpMgr->OpenStopBoxPopUp(false, [this](bool go) {
    // The answer comes later, when this notice may have closed or the hand may be busy, so every
    // condition is tested again before the hand is given up.
    if (!go || !Active() || closing() || !MayLeave()) return;
    GamePlay()->Play_NewGame();
    Close();
  });
}

namespace {

std::unique_ptr<engine::SceneObject> BuildNoMoves() {
  using namespace popupparts;
  auto p = std::make_unique<PopUpNoMoves>("NoMoves");
  p->type = EPopUp::NoMoves;
  constexpr engine::Vec2 kWindow{540, 560};
  const PopUpFrame frame = BuildPopUpFrame(*p, kWindow);
  p->BG = {frame.band};
  // The click handlers keep this plain pointer because `p` is moved out on return; the object
  // itself stays at the same address.
  PopUpNoMoves* raw = p.get();
  engine::SceneObject* w = frame.window;
  UILabelFixedSize* title = AddTitle(w, kWindow, 440);
  title->SetLocalize("NoMoves_Title");
  AddCloseButton(w, "NoMoves_Close", kWindow, [raw] { raw->Close(); });
  p->labelContent = AddWrappedText(w, "labelContent", uistyle::kTextSize, uistyle::kText, {0, 90}, 5, 440);
  p->labelContent->SetLocalize("NoMoves_Explain");
  constexpr engine::Vec2 kButton{400, 76};
  // The three buttons are 76 high and 88 apart (-20, -108, -196), which leaves 12 units between
  // them. A change of height needs new positions.
  AddButton(
      w, "NoMoves_Revert", uistyle::kButtonYes, kButton, {0, -20}, 6, "NoMoves_Revert",
      [raw] { raw->OnClick_Revert(); }, engine::Color::White());
  AddButton(
      w, "NoMoves_Retry", uistyle::kButtonSea, kButton, {0, -108}, 6, "NoMoves_Retry", [raw] { raw->OnClick_Retry(); },
      engine::Color::White());
  AddButton(
      w, "NoMoves_NewGame", uistyle::kButtonNo, kButton, {0, -196}, 6, "NoMoves_NewGame",
      [raw] { raw->OnClick_NewGame(); }, uistyle::kText);
  return p;
}

}  // namespace

void RegisterNoMovesTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/PopUp/NoMoves", BuildNoMoves);
}
