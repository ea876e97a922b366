#include "game/GameManager.h"

#include <cstdlib>
#include <string_view>

#include "audiovisual/SoundManager.h"
#include "characters/CharacterManager.h"
#include "data/LocalDataManager.h"
#include "engine/Engine.h"
#include "island/InputManager.h"
#include "island/MapManager.h"
#include "island/Potal.h"
#include "island/UIDevelop.h"
#include "island/WorldCamera.h"
#include "services/AdvertisementManager.h"
#include "services/AndroidAppUpdate.h"
#include "services/AndroidReview.h"
#include "services/LocalNotification.h"
#include "services/PurchaseManager.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "ui/LanguageTables.h"
#include "ui/PopUpManager.h"
#include "ui/TutorialManager.h"
#include "ui/UILogo.h"
#include "ui/UIManager.h"
#include "ui/UIMenu.h"

using GameDefine::Required;

namespace {

// The interface root with its play screen: absent in the title scene and before a scene is built.
UIGamePlay* GamePlay() {
  return UIManager::IsValid() ? UIManager::instance().GamePlay : nullptr;
}
// The game scene's develop button (the sequences below run only in the game scene).
UIDevelop* Develop() {
  UIDevelop* develop = UIManager::IsValid() ? UIManager::instance().Develop : nullptr;
  return Required(develop, "the develop button") ? develop : nullptr;
}
UIGamePlay* RequiredGamePlay() {
  UIGamePlay* gamePlay = GamePlay();
  return Required(gamePlay, "the play screen") ? gamePlay : nullptr;
}

// Steps 3 and 1 of start-up and reload: the table shown, the bottom menu open, the develop button.
void PrepareMenus(CardManager* table) {
  if (Required(table, "the card table")) static_cast<engine::SceneObject*>(table)->SetActive(true);
  if (UIGamePlay* gamePlay = RequiredGamePlay(); gamePlay && Required(gamePlay->menu, "the bottom menu"))
    gamePlay->menu->ForceChangePos(static_cast<int>(EMenuState::Open));
  if (UIDevelop* develop = Develop()) develop->Init();
}

}  // namespace

bool IsKoreanLocale(const char* locale) {
  return locale && std::string_view(locale).starts_with("ko");
}

ELanguage SystemLanguage(engine::Engine& engine) {
  // --lang stands in for the system's language (a first start follows it).
  const std::string lang = engine.settings().GetString("app.lang");
  if (!lang.empty()) return lang == "ko" ? ELanguage::Korea : ELanguage::English;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return IsKoreanLocale(value) ? ELanguage::Korea : ELanguage::English;
  }
  return ELanguage::English;
}

GameManager::GameManager()
    : DBMgr(std::make_unique<DataBaseManager>()), LoginSystem(std::make_unique<GameLoginSystem>()) {}

bool GameManager::HasManagers() const {
  return Required(CardMgr, "the card table") && Required(CharMgr, "the character manager") &&
         Required(MapMgr, "the island map") && Required(WorldCam, "the world camera") &&
         Required(InputMgr, "the input manager") && Required(TutorialMgr, "the tutorial manager");
}

float GameManager::Now() const {
  return static_cast<float>(engine().time().realtimeSinceStartup());
}

UILogo* GameManager::Intro() const {
  UILogo* intro = UIManager::IsValid() ? UIManager::instance().Intro : nullptr;
  return Required(intro, "the intro") ? intro : nullptr;
}

void GameManager::StartGame() {
  // The engine runs at its own fixed 60 frames and never lets the screen sleep on a desktop.
  if (UILogo* intro = Intro()) intro->Ready();
  StartRoutine(ProcessStart(), "ProcessStart");
}

void GameManager::ReloadSystem() {
  StopAllRoutines();
  load = false;
  if (UILogo* intro = Intro()) intro->Ready();
  StartRoutine(ProcessReload(), "ProcessReload");
}

bool GameManager::CanSave() const {
  // A finished hand stays stored as it stood when it ended, unpaid, until its
  // pay-out is over: a save in between would keep the raised streak or part of
  // the fish beside a hand that the next start pays again.
  if (!load) return false;
  return Required(CardMgr, "the card table") && !CardMgr->IsFinishedHandUnpaid();
}

void GameManager::PauseSave() {
  if (!CanSave()) return;
  CardMgr->SavePlayData();
  playerData.SavePlayerData();
}

void GameManager::SaveIslandRecords() {
  if (CanSave()) {
    playerData.SavePlayerData();
  } else {
    // Writing every record now would store a pay-out's first rows beside the
    // hand it still owes: the held save writes the cats with the rest.
    LocalDataManager::instance().RequestSave();
  }
}

void GameManager::CheckLocalization() {
  ELanguage language = playerData.Language();
  if (language == ELanguage::None) {
    language = SystemLanguage(engine());
    playerData.SetLanguage(language);
  }
  LanguageTables::Select(engine(), language == ELanguage::Korea ? ELanguage::Korea : ELanguage::English);
  // The intro showed before the language was known.
  if (UILogo* intro = Intro()) intro->RefreshTexts();
}

void GameManager::ResetScreenSaverTime() {
  screenSaverTime = Now();
}

void GameManager::CardGameComplete() {
  ResetScreenSaverTime();
  if (UIGamePlay* gamePlay = RequiredGamePlay()) StartRoutine(gamePlay->EndPlay(), "EndPlay");
}

void GameManager::RequestReview(bool _withWeb) {
  if (!review) review = AddChild<AndroidReview>();
  review->DoReview(_withWeb);
}

void GameManager::OnPause(bool paused) {
  // Any scene pauses; only a play screen has a timer to hold.
  UIGamePlay* gamePlay = GamePlay();
  if (gamePlay && Required(gamePlay->time, "the timer bar")) gamePlay->time->TimeHold(paused);
}

// --- the sequences -----------------------------------------------------------------------------------

engine::Routine GameManager::ProcessStart() {
  // 1. The app-update check.
  auto* update = AddChild<AndroidAppUpdate>();
  co_await update->StartRoutine(update->CheckForUpdate(), "CheckForUpdate");

  // 2. Records, language, tables, sign-in, advertising.
  playerData.LoadPlayerData();
  CheckLocalization();
  if (Required(DBMgr.get(), "the static tables")) DBMgr->LoadDB();
  if (Required(LoginSystem.get(), "the sign-in system")) LoginSystem->Init();
  co_await AdvertisementManager::instance().InitAdvertisement();

  // 3. Catalogue, the table's object, the bottom menu, the develop button.
  if (Required(PurchaseMgr, "the purchase manager")) PurchaseMgr->Init();
  PrepareMenus(CardMgr);
  co_await engine::NextFrame();

  // 4. Reminders, table, island, cats, the priest once the tutorial has begun.
  LocalNotification::instance().SetupNotification();
  if (!HasManagers()) co_return;
  CardMgr->Init();
  MapMgr->Init();
  CharMgr->Init();
  if (playerData.TutorialStep() != 0) CharMgr->CreatePriest(-1);
  co_await GameDefine::WaitTime02;

  // 5. The play screen.
  UIGamePlay* gamePlay = RequiredGamePlay();
  if (!gamePlay) co_return;
  gamePlay->Init();
  co_await engine::NextFrame();

  // 6. Portal, music, intro.
  if (LandPotal) LandPotal->StartPotalReady();
  SoundManager::instance().PlayBGM(ESound_BGM::main);
  if (UILogo* intro = Intro()) co_await intro->StartRoutine(intro->Play(), "Play");

  // 7. The card game, or the first tutorial scene (not waited for).
  if (playerData.TutorialStep() != 0) {
    InputMgr->SetTouchEvent();
    // The menu scene follows the heart scene at once; a game left between the two picks it up here.
    if (playerData.TutorialStep() == 6)
      TutorialMgr->StartRoutine(TutorialMgr->ProcessTutorial_Menu(), "ProcessTutorial_Menu");
    co_await gamePlay->StartRoutine(gamePlay->StartPlay(), "StartPlay");
  } else {
    StartRoutine(TutorialMgr->ProcessTutorial_First(), "ProcessTutorial_First");
  }

  // 8. Free hearts, the screen saver, done.
  CharMgr->StartFreeHeart();
  StartRoutine(ProcessScreenSaver(), "ProcessScreenSaver");
  load = true;
}

engine::Routine GameManager::ProcessReload() {
  UIGamePlay* gamePlay = RequiredGamePlay();
  PopUpManager* popUps = UIManager::IsValid() ? UIManager::instance().PopUpMgr : nullptr;
  if (!gamePlay || !HasManagers() || !Required(popUps, "the pop-up manager")) co_return;
  popUps->ClearAllPopup();
  CharMgr->Clear();
  MapMgr->Clear();
  PrepareMenus(CardMgr);
  co_await engine::NextFrame();

  playerData.LoadPlayerData();
  CardMgr->Reload();
  MapMgr->Init();
  CharMgr->Init();
  CharMgr->CreatePriest(-1);
  co_await GameDefine::WaitTime02;

  gamePlay->Init();
  co_await engine::NextFrame();

  if (LandPotal) LandPotal->StartPotalReady();
  if (UILogo* intro = Intro()) co_await intro->StartRoutine(intro->Play(), "Play");

  InputMgr->SetTouchEvent();
  co_await gamePlay->StartRoutine(gamePlay->StartPlay(), "StartPlay");
  // A reload from the main screen finds the play screen already there, so it does not show
  // the develop button that the menus' preparation hid: the new island's gauge is shown here.
  UIDevelop* develop = Develop();
  if (develop && gamePlay->step == EGameStep::Ready) develop->ActiveDevelop(MapMgr->GetDevelopScreenPoint());

  CharMgr->StartFreeHeart();
  StartRoutine(ProcessScreenSaver(), "ProcessScreenSaver");
  load = true;
  co_await engine::NextFrame();
}

engine::Routine GameManager::ProcessScreenSaver() {
  if (!HasManagers()) co_return;
  screenSaverTime = Now();
  co_await GameDefine::WaitTime30Sec;
  while (true) {
    co_await GameDefine::WaitTime30Sec;
    if (Now() - screenSaverTime <= 15) continue;
    screenSaverTime = Now();
    const auto& cats = CharMgr->GetRandomNormalCats(1);
    if (!cats.empty()) WorldCam->CameraFreeMove(cats.front()->position(), 10);
  }
}
