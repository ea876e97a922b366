#include "support/TestGame.h"

#include "game/GameManager.h"
#include "game/GameScene.h"
#include "table/UIGamePlay.h"
#include "ui/UIManager.h"

namespace testsupport {

void TestGame::SetUp() {
  EngineFixture::SetUp();
  engine().SetScreenSize({720, 1280});
}

void TestGame::Boot() {
  app::BuildGameScene(engine());
}

bool TestGame::StepUntilLoaded(double maxSeconds) {
  const double end = engine().time().realtimeSinceStartup() + maxSeconds;
  while (!game().load && engine().time().realtimeSinceStartup() < end) Step();
  return game().load;
}

GameManager& TestGame::game() {
  return GameManager::instance();
}
UIGamePlay& TestGame::play() {
  return *UIManager::instance().GamePlay;
}

}  // namespace testsupport
