/*
 * Adds new game, retry, stop and help buttons to the option pop-up and guards the ways out of a
 * running hand. CanLeaveHand is the common test, and a refusal shows a toast and leaves everything
 * as it was. New game and stop go through AskAboutStreak, which asks first when there are wins to
 * lose; retry goes ahead without a question. The leaving methods use GamePlay() unchecked, so they
 * may run only after CanLeaveHand has returned true.
 */
#include "ui/PopUpGameOption.h"

#include <memory>

#include "core/GameDefine.h"
#include "engine/Engine.h"
#include "engine/TemplateRegistry.h"
#include "game/GameManager.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpManager.h"
#include "ui/UILabelButton.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"
#include "ui/UISwitchButton.h"

namespace {

constexpr engine::Vec2 kWindow{600, 580};
constexpr float kTop = kWindow.y / 2;
constexpr engine::Vec2 kCell{256, 80};
// Cells 256 wide centred at -136 and 136 leave a gap of 16 between the columns and 36 to each edge
// of the 600 wide window.
constexpr float kLeft = -136, kRight = 136;

UIGamePlay* GamePlay() {
  return UIManager::IsValid() ? UIManager::instance().GamePlay : nullptr;
}

PopUpManager* PopUps() {
  return UIManager::IsValid() ? UIManager::instance().PopUpMgr : nullptr;
}

void RefuseToLeave() {
  GameDefine::Log(EDebugType::Warning, "The hand cannot be left while the table is busy");
  if (PopUpManager* popUps = PopUps())
    popUps->PopNoti(engine::Engine::Get().localization().Get("NotAvailableCondition"));
}

}  // namespace

void PopUpGameOption::Init(const PopUpParams& _params) {
  // The callbacks are set before the base Init opens the pop-up, so the buttons are ready when it
  // appears.
  HowToPlay->Init([this] { OnClick_HowToPlay(); });
  NewGame->Init([this] { OnClick_NewGame(); });
  Retry->Init([this] { OnClick_ReGame(); });
  EndGame->Init([this] { OnClick_StopGame(); });
  PopUpOption::Init(_params);
}

void PopUpGameOption::OnClick_NewGame() {
  AskAboutStreak(false, &PopUpGameOption::LeaveForNewGame);
}

void PopUpGameOption::OnClick_ReGame() {
  if (closing()) return;
  if (!CanLeaveHand()) {
    RefuseToLeave();
    return;
  }
  GamePlay()->Play_ReGame();
  Close();
}

bool PopUpGameOption::CanLeaveHand() {
  const UIGamePlay* play = GamePlay();
  // The hand must be in its play step, with no step change under way and a board present.
  if (!play || play->step != EGameStep::Play || play->isChangeStep || !play->gameBoard) return false;
  const CardManager& table = *play->gameBoard;
  // A running table routine, a card being dragged or a completed table also forbids leaving.
  return !table.IsRoutineRunning() && !table.IsCardDrag() && !table.IsComplete();
}

void PopUpGameOption::OnClick_StopGame() {
  AskAboutStreak(true, &PopUpGameOption::LeaveForStop);
}

void PopUpGameOption::AskAboutStreak(bool stop, void (PopUpGameOption::*leave)()) {
  if (closing()) return;
  if (!CanLeaveHand()) {
    RefuseToLeave();
    return;
  }
  // With no wins there is no streak to ask about, so the hand is left at once.
  if (Player().Wins() == 0) {
    (this->*leave)();
    return;
  }
  PopUpManager* popUps = PopUps();
  if (!popUps) return;
  // Closing the question leaves the options open and the hand untouched.
  popUps->OpenStopBoxPopUp(stop, [this, leave](bool go) {
    // The answer comes later, when this pop-up may have been closed or be closing; a yes then has
    // no effect.
    if (!go || !Active() || closing()) return;
    // The table is tested again, since its state may have changed while the question was open.
    if (!CanLeaveHand()) {
      RefuseToLeave();
      return;
    }
    (this->*leave)();
  });
}

void PopUpGameOption::LeaveForNewGame() {
  GamePlay()->Play_NewGame();
  Close();
}

void PopUpGameOption::LeaveForStop() {
  GamePlay()->Play_StopGame();
  Close();
}

// Restarts the hand but keeps the options open, unlike OnClick_ReGame.
void PopUpGameOption::ReplayNow() {
  // A busy table keeps its hand; the new count applies from the next deal.
  if (!CanLeaveHand()) {
    RefuseToLeave();
    return;
  }
  GamePlay()->Play_ReGame();
}

// --- template ---------------------------------------------------------------------------------

namespace {

std::unique_ptr<engine::SceneObject> BuildGameOption() {
  auto popUp = std::make_unique<PopUpGameOption>("Option_game");
  PopUpGameOption* p = popUp.get();
  p->type = EPopUp::Option_game;
  const PopUpFrame frame = BuildPopUpFrame(*p, kWindow);
  // Both the frame and the band are listed, so a recolouring reaches the whole window and not just
  // the band, as in PopUpBox.
  p->BG = {frame.frame, frame.band};
  engine::SceneObject* w = frame.window;

  optionparts::AddTitle(w, "Option", kTop - 85, 400);
  optionparts::AddCloseButton(w, {254, kTop - 46})->Init([p] { p->Close(); });
  optionparts::AddSwitches(*p, w, 110, kCell, kRight);

  using optionparts::AddButton;
  p->NewGame = AddButton(w, "NewGame", uistyle::kButtonYes, "NewGame", {kLeft, -120}, kCell);
  p->Retry = AddButton(w, "Retry", uistyle::kButtonYes, "Retry", {kRight, -120}, kCell);
  p->EndGame = AddButton(w, "EndGame", uistyle::kButtonNo, "EndGame", {kLeft, -215}, kCell);
  p->HowToPlay = AddButton(w, "HowToPlay", uistyle::kButtonSea, "HowToPlay", {kRight, -215}, kCell);
  return popUp;
}

}  // namespace

void RegisterGameOptionTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/PopUp/Option_game", BuildGameOption);
}
