#pragma once
// The island's development in the booted game: a saved player at a chosen
// land step and tutorial step, the develop button pressed by a real touch.

#include "engine/Engine.h"
#include "game/GameManager.h"
#include "island/MapManager.h"
#include "island/UIDevelop.h"
#include "support/TestGame.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpManager.h"
#include "ui/UIBasicButton.h"
#include "ui/UIManager.h"
#include "ui/UISubtitle.h"

namespace testsupport {

class IslandDevelopGame : public TestGame {
 protected:
  // A returning player with `fish` fish at `landStep`, booted onto the main screen.
  void BootPlayer(int landStep, int64_t fish, int tutorialStep = 6) {
    PlayerData& p = GameManager::instance().playerData;
    p.LoadPlayerData();
    p.SetTutorialStep(tutorialStep);
    p.SetCurrentLandStep(landStep);
    p.AddCurrency(ECurrency::Fish, fish);
    p.SavePlayerData();
    engine().prefs().Flush();
    Boot();
    ASSERT_TRUE(StepUntilLoaded());
    StepUntilReady();
    // The first start of a day brings the day's gift over the island; the player closes it.
    PopUpManager& popUps = *UIManager::instance().PopUpMgr;
    if (popUps.IsOpen(EPopUp::DailyReward)) popUps.ClearAllPopup();
  }
  void StepUntilReady(double maxSeconds = 10) {
    const double end = engine().time().realtimeSinceStartup() + maxSeconds;
    while (play().step != EGameStep::Ready && engine().time().realtimeSinceStartup() < end) Step();
    StepSeconds(0.2);
  }
  // A finger on the develop button, lifted on the next frame.
  void TapDevelop() {
    const engine::Vec3 at = develop().collider->position();
    const engine::Vec2 pixels = engine().interfaceCamera().InterfaceToScreen({at.x, at.y});
    engine().input().PushTouch(0, engine::TouchPhase::Began, pixels);
    Step();
    engine().input().PushTouch(0, engine::TouchPhase::Ended, pixels);
    Step();
  }
  // Steps until the develop routine has ended, the player reading the priest's lines on the way.
  bool StepUntilDeveloped(double maxSeconds = 20) {
    const double end = engine().time().realtimeSinceStartup() + maxSeconds;
    while (develop().IsDeveloping() && engine().time().realtimeSinceStartup() < end) {
      if (subtitle().IsShown() && subtitle().IsLineComplete())
        TapSubtitle();
      else
        Step();
    }
    return !develop().IsDeveloping();
  }
  int64_t Fish() { return game().playerData.GetCurrency(ECurrency::Fish); }
  int LandStep() { return game().playerData.CurrentLandStep(); }
  MapManager& map() { return *game().MapMgr; }
  UIDevelop& develop() { return *UIManager::instance().Develop; }
};

}  // namespace testsupport
