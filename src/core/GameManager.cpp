/*
 * Creates the sign-in system at construction; a finished hand always records its time, but starts
 * the end routine only when the play screen exists.
 */
#include "core/GameManager.h"

#include "table/UIGamePlay.h"
#include "ui/UIManager.h"

GameManager::GameManager() : LoginSystem(std::make_unique<GameLoginSystem>()) {}

void GameManager::CardGameComplete() {
  screenSaverTime = static_cast<float>(engine().time().realtimeSinceStartup());
  if (!UIManager::IsValid()) return;
  if (UIGamePlay* gamePlay = UIManager::instance().GamePlay) StartRoutine(gamePlay->EndPlay(), "EndPlay");
}
