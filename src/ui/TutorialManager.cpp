#include "ui/TutorialManager.h"

engine::Routine TutorialManager::ProcessTutorial_Skill() {
  co_return;
}
