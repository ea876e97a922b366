#pragma once
// GameManager: the root of the game's own logic. It owns the player's data and
// the sign-in system and holds the managers of the game; the scene layout sets
// the references.
//
// Only what the table, the interface and the effects reach through it exists
// so far; the start-up sequence and the rest arrive with the game manager's own work.

#include <memory>

#include "core/MonoSingleton.h"
#include "data/GameLoginSystem.h"
#include "data/PlayerData.h"

class CardManager;
class EffectManager;
class MapManager;
class TutorialManager;

class GameManager : public MonoSingleton<GameManager> {
 public:
  GameManager();

  PlayerData playerData;                   // the player's aggregate, owned here
  CardManager* CardMgr = nullptr;          // the card table (set by the scene layout)
  EffectManager* EffectMgr = nullptr;      // effects (set by the scene layout)
  MapManager* MapMgr = nullptr;            // the island (set by the scene layout)
  TutorialManager* TutorialMgr = nullptr;  // tutorial scenes (set by the scene layout)
  std::unique_ptr<GameLoginSystem> LoginSystem;
  // Real time since start (s) of the last player input or finished hand.
  float screenSaverTime = 0;

  // A hand is over: the play screen's end routine runs on the game manager.
  void CardGameComplete();
};
