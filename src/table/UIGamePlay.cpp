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

namespace {

UIDevelop* Develop() {
  return UIManager::IsValid() ? UIManager::instance().Develop : nullptr;
}

void ShowDevelopButton() {
  MapManager* map = GameManager::instance().MapMgr;
  if (UIDevelop* develop = Develop()) develop->ActiveDevelop(map ? map->GetDevelopScreenPoint() : engine::Vec3{});
}

}  // namespace

void UIGamePlay::Init() {
  if (extendBtn && gameBoard) extendBtn->ChangeColor(gameBoard->GetTabloColor());
  ShowExtend(false);
  if (menu) menu->Init();
}

engine::Routine UIGamePlay::StartPlay() {
  GameManager::instance().playerData.CheckDailyReward();
  co_await StartRoutine(ProcessChangeGameStep(EGameStep::Ready), "ProcessChangeGameStep");
}

engine::Routine UIGamePlay::TutorialPlay() {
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
  if (isChangeStep || (gameBoard && gameBoard->IsCardDrag())) return;
  if (step == EGameStep::Play)
    StartRoutine(ProcessChangeGameStep(EGameStep::Hide), "ProcessChangeGameStep");
  else if (step == EGameStep::Hide)
    StartRoutine(ProcessChangeGameStep(EGameStep::Play), "ProcessChangeGameStep");
}

void UIGamePlay::ClearForNewHand() {
  if (gameBoard) {
    gameBoard->CardPointClear();
    gameBoard->ClearAllObject();
    gameBoard->ClearPlayData();
  }
  if (time) time->Clear();
  if (currency) currency->RefreshCurrency(false);
}

void UIGamePlay::Play_NewGame() {
  ClearForNewHand();
  if (gameBoard) gameBoard->NewGame();
}

void UIGamePlay::Play_ReGame() {
  ClearForNewHand();
  if (gameBoard) gameBoard->ReGame();
}

void UIGamePlay::Play_StopGame() {
  // Stored as it stands before the pay-out, so a crash during it cannot pay the hand twice.
  if (gameBoard) gameBoard->FinishHand();
  if (time) time->Clear();
  GameManager::instance().CardGameComplete();
}

void UIGamePlay::CountFinishedHand() {
  if (!gameBoard) return;
  PlayerData& player = GameManager::instance().playerData;
  const LocalCardData& hand = player.GetPlayCardData();
  // The hand's own draw mode: the setting may have changed since it was dealt.
  player.GetStatistics(hand.threeCard).AddHand(gameBoard->IsFinishedHandWon(), hand.time, gameBoard->GetCardPoint());
}

void UIGamePlay::Prepare_ReGame() {
  StartRoutine(ProcessPrepareReGame(), "ProcessPrepareReGame");
}

engine::Routine UIGamePlay::ProcessPrepareReGame() {
  co_await StartRoutine(ProcessChangeGameStep(EGameStep::Play), "ProcessChangeGameStep");
  Play_ReGame();
}

// --- step changes ---------------------------------------------------------------------------------

engine::Routine UIGamePlay::ProcessChangeGameStep(EGameStep _changeStep) {
  isChangeStep = true;
  if (_changeStep == step) {
    isChangeStep = false;
    co_return;
  }
  co_await StartRoutine(PreUpdate(step, _changeStep), "PreUpdate");
  step = _changeStep;
  engine::Log::Infof("Play screen: {}", EnumName(step));
  co_await StartRoutine(CurUpdate(_changeStep), "CurUpdate");
  isChangeStep = false;
  LocalDataManager::instance().RequestSave();
  co_await engine::NextFrame();
}

engine::Routine UIGamePlay::PreUpdate(EGameStep _lastStep, EGameStep _newStep) {
  GameManager& game = GameManager::instance();
  if (_lastStep == EGameStep::Play && game.WorldCam) {
    if (_newStep == EGameStep::Clear) {
      game.WorldCam->Mini = false;
      game.WorldCam->CameraAniMove(game.MapMgr ? game.MapMgr->GetAltarPosition() : engine::Vec3{}, 3, 1);
    } else {
      game.WorldCam->ChangeMiniZoom(false);
    }
  }
  if (currency) currency->Hide(false);
  if (time) time->Hide(false);
  co_await Slide(EMenuState::Close);
  co_await engine::NextFrame();
}

void UIGamePlay::OpenCurrency(bool _owned) {
  if (!currency) return;
  currency->RefreshCurrency(_owned);
  currency->Open(false);
}

void UIGamePlay::ShowTable(bool _show) {
  if (gameBoard) gameBoard->SetActive(_show);
}

void UIGamePlay::ShowExtend(bool _show) {
  if (extendBtn) extendBtn->SetActive(_show);
}

void UIGamePlay::ShowClear(bool _show) {
  if (gameClear) gameClear->SetActive(_show);
}

engine::Routine UIGamePlay::Slide(EMenuState _state) {
  if (menu) co_await StartRoutine(menu->ProcessTween(_state), "ProcessTween");
}

engine::Routine UIGamePlay::CurUpdate(EGameStep _curStep) {
  GameManager& game = GameManager::instance();
  switch (_curStep) {
    case EGameStep::Ready:
      ShowClear(false);
      if (Btn_Start) Btn_Start->SetActive(true);
      if (btnGroup) btnGroup->ChangeGameStep(EGameStep::Ready);
      ShowExtend(false);
      ShowTable(false);
      OpenCurrency(true);
      ShowDevelopButton();
      co_await Slide(EMenuState::ReadyToStart);
      break;
    case EGameStep::Play:
      ShowClear(false);
      if (Btn_Start) Btn_Start->SetActive(false);
      if (btnGroup) btnGroup->ChangeGameStep(EGameStep::Play);
      ShowExtend(true);
      if (extendBtn) extendBtn->ChangeDirection(false);
      ShowTable(true);
      if (game.WorldCam) game.WorldCam->ChangeMiniZoom(true);
      OpenCurrency(false);
      if (time) time->Open(false);
      co_await Slide(EMenuState::Open);
      if (gameBoard) gameBoard->Play();
      break;
    case EGameStep::Hide:
      if (btnGroup) btnGroup->ChangeGameStep(EGameStep::Hide);
      ShowExtend(true);
      if (extendBtn) extendBtn->ChangeDirection(true);
      ShowTable(false);
      OpenCurrency(true);
      co_await Slide(EMenuState::Hide);
      break;
    case EGameStep::Clear:
      if (gameClear) gameClear->Init();
      OpenCurrency(true);
      ShowExtend(false);
      if (btnGroup) btnGroup->ChangeGameStep(EGameStep::Clear);
      ShowTable(false);
      ShowClear(true);
      co_await Slide(EMenuState::GameClear);
      if (gameClear) co_await gameClear->StartRoutine(gameClear->ProcessClearPoint(), "ProcessClearPoint");
      CountFinishedHand();
      if (gameBoard) {
        gameBoard->CardPointClear();
        gameBoard->ClearAllObject();
        gameBoard->ClearPlayData();
      }
      if (time) time->Clear();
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

UIGamePlay* UIGamePlay::Build(engine::Engine& engine, CardManager* table) {
  // The interface root scales the play screen down on a narrow screen: lay it
  // out for the width and height it has before that scale, so it fills the
  // screen once scaled.
  const float scale = UIManager::ScaleFor(engine.interfaceCamera().logicalWidth());
  const float width = engine.interfaceCamera().logicalWidth() / scale;
  const float top = engine.interfaceCamera().logicalHeight() / 2 / scale;
  auto* play = engine.uiRoot().AddChild<UIGamePlay>();
  play->gameBoard = table;
  auto* screen = play->AddChild<engine::Panel>("Screen");
  screen->SetDepth(UIDepth::PlayScreen);

  play->currency = UICurrencyTopMenu::Build(screen, top, width);
  play->time = UITimeTopMenu::Build(screen, top, width);
  play->menu = UIMenu::Build(screen, -top, width);
  play->btnGroup = play->menu->FindInChildren<UIButtonGroup>();

  auto* start = screen->AddChild<UIBasicButton>("Btn_Start", "menu_start");
  start->SetSize({300, 120});
  start->SetLocalPosition({0, -top + 330, 0});
  start->SetDepth(20);
  start->Init([play] { play->OnBtnEvent_StartPlay(); });
  start->SetActive(false);
  play->Btn_Start = start;

  auto* extend = screen->AddChild<UIExtendButton>("extendBtn", "menu_extend");
  extend->SetSize({76, 76});
  // In the row of the top bars, which clear the notch of a narrow screen (UITopMenu::Init).
  const float notch = scale < 1 ? GameDefine::NotchSize / scale : 0;
  extend->SetLocalPosition({width / 2 - 210, top - 50 - notch, 0});
  extend->SetDepth(20);
  extend->background = extend;
  extend->directionImg = popupparts::AddSprite(extend, "direction", uistyle::kArrow, {36, 36}, {0, 0}, 21);
  extend->Init([play] { play->OnBtnEvent_Extend(); });
  play->extendBtn = extend;

  play->gameClear = UIGameClear::Build(screen);
  return play;
}
