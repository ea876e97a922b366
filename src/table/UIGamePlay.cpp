/*
 * Runs the play screen as a set of steps (Ready, Play, Hide, Clear) and builds its parts. Each
 * step change goes through ProcessChangeGameStep, which lets PreUpdate slide the old step away,
 * sets step, and lets CurUpdate bring the new one in; isChangeStep is set meanwhile, and the start
 * and extend buttons ignore taps. LayOut has to come first, as it makes the parts that Init and
 * the step changes check for. A finished hand is stored in Play_StopGame, while the Clear step
 * counts and wipes it.
 */
#include "table/UIGamePlay.h"

#include "core/EnumNames.h"
#include "core/GameDefine.h"
#include "data/LocalDataManager.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "island/MapManager.h"
#include "island/UIDevelop.h"
#include "island/WorldCamera.h"
#include "table/CardManager.h"
#include "ui/PopUpParts.h"
#include "ui/UIBasicButton.h"
#include "ui/UIButtonGroup.h"
#include "ui/UICurrencyTopMenu.h"
#include "ui/UIDepth.h"
#include "ui/UIExtendButton.h"
#include "ui/UIGameClear.h"
#include "ui/UIManager.h"
#include "ui/UIMenu.h"
#include "ui/UIStyle.h"
#include "ui/UITimeTopMenu.h"

using GameDefine::Required;

namespace {

// The game scene's develop button; the play screen's steps run only there.
UIDevelop* Develop() {
  UIDevelop* develop = UIManager::IsValid() ? UIManager::instance().Develop : nullptr;
  return Required(develop, "the develop button") ? develop : nullptr;
}

void ShowDevelopButton() {
  MapManager* map = GameManager::instance().MapMgr;
  UIDevelop* develop = Develop();
  if (develop && Required(map, "the island map")) develop->ActiveDevelop(map->GetDevelopScreenPoint());
}

}  // namespace

// Stops at the first part that is missing; Init and each step change then do nothing.
bool UIGamePlay::HasParts() const {
  return Required(gameBoard, "the card table") && Required(time, "the timer bar") &&
         Required(currency, "the fish bar") && Required(menu, "the bottom menu") &&
         Required(btnGroup, "the bottom menu's buttons") && Required(Btn_Start, "the start button") &&
         Required(extendBtn, "the extend button") && Required(gameClear, "the clear panel");
}

void UIGamePlay::Init() {
  if (!HasParts()) return;
  extendBtn->ChangeColor(gameBoard->GetTabloColor());
  ShowExtend(false);
  menu->Init();
}

engine::Routine UIGamePlay::StartPlay() {
  GameManager::instance().playerData.CheckDailyReward();
  co_await StartRoutine(ProcessChangeGameStep(EGameStep::Ready), "ProcessChangeGameStep");
}

engine::Routine UIGamePlay::TutorialPlay() {
  // Of the steps, only Ready shows the develop button, and the tutorial goes straight to Play.
  ShowDevelopButton();
  co_await StartRoutine(ProcessChangeGameStep(EGameStep::Play), "ProcessChangeGameStep");
}

engine::Routine UIGamePlay::EndPlay() {
  co_await StartRoutine(ProcessChangeGameStep(EGameStep::Clear), "ProcessChangeGameStep");
}

void UIGamePlay::OnBtnEvent_StartPlay() {
  // A second tap while the first change runs would land in the middle of it.
  if (isChangeStep) return;
  StartRoutine(ProcessChangeGameStep(EGameStep::Play), "ProcessChangeGameStep");
}

void UIGamePlay::OnBtnEvent_Extend() {
  // The button toggles between Play and Hide; in Ready and Clear it does nothing. The table is not
  // hidden while a card is in the drag state.
  if (isChangeStep || !Required(gameBoard, "the card table") || gameBoard->IsCardDrag()) return;
  if (step == EGameStep::Play)
    StartRoutine(ProcessChangeGameStep(EGameStep::Hide), "ProcessChangeGameStep");
  else if (step == EGameStep::Hide)
    StartRoutine(ProcessChangeGameStep(EGameStep::Play), "ProcessChangeGameStep");
}

// The hand operations below also serve the table demo's screen, which has the table and the top bars.
bool UIGamePlay::HasTable() const {
  return Required(gameBoard, "the card table") && Required(time, "the timer bar") && Required(currency, "the fish bar");
}

// Uses gameBoard and time unchecked, so callers pass HasTable or HasParts first. Whoever needs the
// hand's points or play data has to read them before this call.
void UIGamePlay::WipeTable() {
  gameBoard->CardPointClear();
  gameBoard->ClearAllObject();
  gameBoard->ClearPlayData();
  time->Clear();
}

void UIGamePlay::Play_NewGame() {
  if (!HasTable()) return;
  WipeTable();
  currency->RefreshCurrency(false);
  gameBoard->NewGame();
}

void UIGamePlay::Play_ReGame() {
  if (!HasTable()) return;
  WipeTable();
  currency->RefreshCurrency(false);
  gameBoard->ReGame();
}

void UIGamePlay::Play_StopGame() {
  if (!HasTable()) return;
  // Stored as it stands before the pay-out, so a crash during it cannot pay the hand twice.
  gameBoard->FinishHand();
  time->Clear();
  GameManager::instance().CardGameComplete();
}

void UIGamePlay::CountFinishedHand() {
  // hand refers to the stored play data, so this has to run before WipeTable clears it. The time
  // comes from there too, not from the timer bar, which Play_StopGame has already cleared.
  PlayerData& player = GameManager::instance().playerData;
  const LocalCardData& hand = player.GetPlayCardData();
  // The hand's own draw mode: the setting may have changed since it was dealt.
  player.GetStatistics(hand.threeCard).AddHand(gameBoard->IsFinishedHandWon(), hand.time, gameBoard->GetCardPoint());
}

void UIGamePlay::Prepare_ReGame() {
  StartRoutine(ProcessPrepareReGame(), "ProcessPrepareReGame");
}

engine::Routine UIGamePlay::ProcessPrepareReGame() {
  // Already in Play, the step change returns at once and the redeal follows directly; from another
  // step the table is brought up first.
  co_await StartRoutine(ProcessChangeGameStep(EGameStep::Play), "ProcessChangeGameStep");
  Play_ReGame();
}

// --- step changes ---------------------------------------------------------------------------------

engine::Routine UIGamePlay::ProcessChangeGameStep(EGameStep _changeStep) {
  isChangeStep = true;
  // Both ways out clear isChangeStep again; left set, it would block the start and extend buttons
  // for good. A change to the current step ends here, without a slide or a save.
  if (_changeStep == step || !HasParts()) {
    isChangeStep = false;
    co_return;
  }
  co_await StartRoutine(PreUpdate(step, _changeStep), "PreUpdate");
  // PreUpdate has run with the old value still in step; CurUpdate runs with the new one.
  step = _changeStep;
  engine::Log::Infof("Play screen: {}", EnumName(step));
  co_await StartRoutine(CurUpdate(_changeStep), "CurUpdate");
  isChangeStep = false;
  LocalDataManager::instance().RequestSave();
  co_await engine::NextFrame();
}

engine::Routine UIGamePlay::PreUpdate(EGameStep _lastStep, EGameStep _newStep) {
  GameManager& game = GameManager::instance();
  // Here only leaving Play moves the camera: for Clear it travels to the altar, for another step
  // it leaves the mini zoom.
  if (_lastStep == EGameStep::Play && Required(game.WorldCam, "the world camera")) {
    if (_newStep != EGameStep::Clear) {
      game.WorldCam->ChangeMiniZoom(false);
    } else if (Required(game.MapMgr, "the island map")) {
      game.WorldCam->Mini = false;
      game.WorldCam->CameraAniMove(game.MapMgr->GetAltarPosition(), 3, 1);
    }
  }
  currency->Hide(false);
  time->Hide(false);
  // CurUpdate swaps the buttons and panels only once the menu has slid shut.
  co_await Slide(EMenuState::Close);
  co_await engine::NextFrame();
}

void UIGamePlay::OpenCurrency(bool _owned) {
  currency->RefreshCurrency(_owned);
  currency->Open(false);
}

void UIGamePlay::ShowTable(bool _show) {
  gameBoard->SetActive(_show);
}

void UIGamePlay::ShowExtend(bool _show) {
  extendBtn->SetActive(_show);
}

void UIGamePlay::ShowClear(bool _show) {
  gameClear->SetActive(_show);
}

engine::Routine UIGamePlay::Slide(EMenuState _state) {
  co_await StartRoutine(menu->ProcessTween(_state), "ProcessTween");
}

engine::Routine UIGamePlay::CurUpdate(EGameStep _curStep) {
  GameManager& game = GameManager::instance();
  switch (_curStep) {
    case EGameStep::Ready:
      ShowClear(false);
      Btn_Start->SetActive(true);
      btnGroup->ChangeGameStep(EGameStep::Ready);
      ShowExtend(false);
      ShowTable(false);
      OpenCurrency(true);
      ShowDevelopButton();
      co_await Slide(EMenuState::ReadyToStart);
      break;
    case EGameStep::Play:
      ShowClear(false);
      Btn_Start->SetActive(false);
      btnGroup->ChangeGameStep(EGameStep::Play);
      ShowExtend(true);
      extendBtn->ChangeDirection(false);
      ShowTable(true);
      if (Required(game.WorldCam, "the world camera")) game.WorldCam->ChangeMiniZoom(true);
      OpenCurrency(false);
      time->Open(false);
      co_await Slide(EMenuState::Open);
      // The table is started only after the menu has slid in.
      gameBoard->Play();
      break;
    case EGameStep::Hide:
      btnGroup->ChangeGameStep(EGameStep::Hide);
      ShowExtend(true);
      extendBtn->ChangeDirection(true);
      ShowTable(false);
      OpenCurrency(true);
      co_await Slide(EMenuState::Hide);
      break;
    case EGameStep::Clear:
      gameClear->Init();
      OpenCurrency(true);
      ShowExtend(false);
      btnGroup->ChangeGameStep(EGameStep::Clear);
      ShowTable(false);
      ShowClear(true);
      co_await Slide(EMenuState::GameClear);
      // The clear panel runs to its end while the table still holds its points; then they are
      // counted, then wiped. Wiping earlier would count an empty hand.
      co_await gameClear->StartRoutine(gameClear->ProcessClearPoint(), "ProcessClearPoint");
      CountFinishedHand();
      WipeTable();
      // The paid fish, the streak, the statistics and the wiped hand go to the store in one save.
      LocalDataManager::instance().RequestSave();
      if (UIDevelop* develop = Develop()) develop->ChangeGauge();
      break;
    case EGameStep::Initialize:
      break;
  }
  co_await engine::NextFrame();
}

// --- layout --------------------------------------------------------------------------------

void UIGamePlay::LayOut(engine::Engine& engine, CardManager* table) {
  // The interface root scales the play screen down on a narrow screen: lay it
  // out for the width and height it has before that scale, so it fills the
  // screen once scaled.
  const float scale = UIManager::ScaleFor(engine.interfaceCamera().logicalWidth());
  // Dividing by the scale cancels it: at a scale of 0.5 a screen 320 wide is laid out 640 wide and
  // shown at 320.
  const float width = engine.interfaceCamera().logicalWidth() / scale;
  // The origin is the centre of the screen, so top is half the height and -top the lower edge.
  const float top = engine.interfaceCamera().logicalHeight() / 2 / scale;
  UIGamePlay* play = this;
  play->gameBoard = table;
  auto* screen = play->AddChild<engine::Panel>("Screen");
  screen->SetDepth(UIDepth::PlayScreen);

  play->currency = UICurrencyTopMenu::Build(screen, top, width);
  play->time = UITimeTopMenu::Build(screen, top, width);
  play->menu = UIMenu::Build(screen, -top, width);
  // The group is looked up among the menu's children, so the menu has to be built first; HasParts
  // catches a null result.
  play->btnGroup = play->menu->FindInChildren<UIButtonGroup>();

  auto* start = screen->AddChild<UIBasicButton>("Btn_Start", "menu_start");
  start->SetSize({300, 120});
  start->SetLocalPosition({0, -top + 330, 0});
  start->SetDepth(20);
  start->Init([play] { play->OnBtnEvent_StartPlay(); });
  // Hidden until the Ready step shows it.
  start->SetActive(false);
  play->Btn_Start = start;

  auto* extend = screen->AddChild<UIExtendButton>("extendBtn", "menu_extend");
  extend->SetSize({76, 76});
  // In the row of the top bars, which clear the notch of a narrow screen (UITopMenu::Init).
  const float notch = scale < 1 ? GameDefine::NotchSize / scale : 0;
  // On a 640 by 1280 layout without a notch this gives x 110 and y 590.
  extend->SetLocalPosition({width / 2 - 210, top - 50 - notch, 0});
  extend->SetDepth(20);
  extend->background = extend;
  extend->directionImg = popupparts::AddSprite(extend, "direction", uistyle::kArrow, {36, 36}, {0, 0}, 21);
  extend->Init([play] { play->OnBtnEvent_Extend(); });
  play->extendBtn = extend;

  play->gameClear = UIGameClear::Build(screen);
}
