#include "ui/TutorialManager.h"

#include "game/GameManager.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "ui/UIManager.h"

engine::Routine TutorialManager::ProcessTutorial_First() {
  GameManager& game = GameManager::instance();
  PlayerData& player = game.playerData;
  player.SetTutorialStep(1);
  for (ECurrency skill : {ECurrency::Skill_Revert, ECurrency::Skill_BottomDeal, ECurrency::Skill_Shuffle})
    player.AddCurrency(skill, kFirstSkillItems);
  if (game.CardMgr) game.CardMgr->RefreshSkillCount();
  UIGamePlay* gamePlay = UIManager::IsValid() ? UIManager::instance().GamePlay : nullptr;
  if (gamePlay) co_await gamePlay->StartRoutine(gamePlay->TutorialPlay(), "TutorialPlay");
}

engine::Routine TutorialManager::ProcessTutorial_Skill() {
  GameManager::instance().playerData.SetTutorialStep(3);
  if (GameManager::instance().CardMgr) GameManager::instance().CardMgr->RefreshSkillCount();
  co_return;
}
