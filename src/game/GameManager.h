#pragma once
// GameManager: the root of the game's own logic. It owns the player's data and
// the sign-in system, holds the managers of the game (the scene builder sets
// them), runs the start-up and reload sequences, the idle screen saver and the
// pause save, chooses the interface language, and hands a finished hand to the
// play screen.

#include <memory>

#include "core/MonoSingleton.h"
#include "data/DataBaseManager.h"
#include "data/GameLoginSystem.h"
#include "data/PlayerData.h"
#include "engine/Routine.h"

class CardManager;
class CharacterManager;
class EffectManager;
class InputManager;
class AndroidReview;
class MapManager;
class Potal;
class PurchaseManager;
class TutorialManager;
class UILogo;
class WorldCamera;

class GameManager : public MonoSingleton<GameManager> {
 public:
  GameManager();

  PlayerData playerData;  // the player's aggregate, owned here
  // The managers below are set by the game scene's builder; the start-up, the reload and the
  // screen saver need each one. The table demo sets only the table and the effects, the
  // title scene none.
  CardManager* CardMgr = nullptr;
  CharacterManager* CharMgr = nullptr;
  MapManager* MapMgr = nullptr;
  WorldCamera* WorldCam = nullptr;
  EffectManager* EffectMgr = nullptr;
  InputManager* InputMgr = nullptr;
  std::unique_ptr<DataBaseManager> DBMgr;  // static tables, owned here
  TutorialManager* TutorialMgr = nullptr;
  PurchaseManager* PurchaseMgr = nullptr;
  // The land's portal: absent until the map has loaded a land, and when the land's file
  // does not load (the game then plays on without an island).
  Potal* LandPotal = nullptr;
  std::unique_ptr<GameLoginSystem> LoginSystem;  // owned here; a test may put its own in
  AndroidReview* review = nullptr;               // the review requester, made on first use
  bool load = false;                             // a start-up or reload has finished
  // Real time since start (s) of the last player input or finished hand.
  float screenSaverTime = 0;

  // When the game's scene starts: the intro ready, then the start-up.
  void StartGame();
  // After a cloud load replaced the player's data.
  void ReloadSystem();
  // The hand in progress and every record to storage, once start-up has ended
  // (nothing while a finished hand waits for the end of its pay-out).
  void PauseSave();
  // Island records (cats, hearts) that must survive a quit at any frame: stored at
  // once when the game may save, otherwise as soon as it may (after a pay-out).
  void SaveIslandRecords();
  // Start-up has ended and no finished hand waits for its pay-out.
  bool CanSave() const;
  // The interface language from the player's setting (the system's when unset).
  void CheckLocalization();
  void ResetScreenSaverTime();
  // A hand is over: the play screen's end routine runs on the game manager.
  void CardGameComplete();
  // Asks for the in-app review (the development panel does, every third step).
  void RequestReview(bool _withWeb);
  // The app going to the background holds the play timer; coming back tries to release it.
  void OnPause(bool paused) override;

  engine::Routine ProcessStart();
  engine::Routine ProcessReload();
  engine::Routine ProcessScreenSaver();

 private:
  // Each manager the sequences use is there (a missing one is a wiring mistake, logged).
  bool HasManagers() const;
  UILogo* Intro() const;
  float Now() const;
};

// True when a locale name ("ko_KR.UTF-8") is Korean.
bool IsKoreanLocale(const char* locale);
// The system's language: the app's "app.lang" setting when given, else the environment's locale.
ELanguage SystemLanguage(engine::Engine& engine);
