#pragma once
// The real game booted headless for the option pop-ups: a returning player at
// the island, touches on buttons by their widget names, the pooled pop-ups.

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "game/GameManager.h"
#include "support/TestGame.h"
#include "table/UIGamePlay.h"
#include "ui/PopUp.h"
#include "ui/PopUpManager.h"
#include "ui/UIBasicButton.h"
#include "ui/UIManager.h"

namespace optionstest {

// The active button of that name, top-most pop-up first; none when none is shown.
inline UIBasicButton* FindButton(engine::SceneObject& node, const std::string& name) {
  if (!node.activeInHierarchy()) return nullptr;
  if (auto* b = dynamic_cast<UIBasicButton*>(&node); b && node.name() == name) return b;
  for (size_t i = 0; i < node.childCount(); ++i)
    if (UIBasicButton* found = FindButton(*node.child(i), name)) return found;
  return nullptr;
}

// The first object of that name under `node`, shown or not.
inline engine::SceneObject* Find(engine::SceneObject& node, const std::string& name) {
  if (node.name() == name) return &node;
  for (size_t i = 0; i < node.childCount(); ++i)
    if (engine::SceneObject* found = Find(*node.child(i), name)) return found;
  return nullptr;
}

class OptionsGame : public testsupport::TestGame {
 protected:
  void BootReturningPlayer(int wins = 0) {
    PlayerData& p = GameManager::instance().playerData;
    p.LoadPlayerData();
    p.SetTutorialStep(7);  // the whole tutorial behind them: no scene of the priest's comes up
    p.SetWins(wins);
    p.SavePlayerData();
    engine().prefs().Flush();
    Boot();
    ASSERT_TRUE(StepUntilLoaded());
    // The day's gift greets a returning player first; it takes taps after a moment.
    ASSERT_TRUE(popUps().IsOpen(EPopUp::DailyReward));
    StepSeconds(0.5);
    TapButton("Daily_Close");
    ASSERT_EQ(popUps().GetPopUpActiveCount(), 0);
    ASSERT_EQ(play().step, EGameStep::Ready);
  }
  void StartHand() {
    TapButton("Btn_Start");
    StepUntil(EGameStep::Play);
    StepSeconds(4);  // the deal's flights
    ASSERT_EQ(play().step, EGameStep::Play);
  }
  void StepUntil(EGameStep step, double seconds = 15) {
    const double end = engine().time().realtimeSinceStartup() + seconds;
    while ((play().step != step || play().isChangeStep) && engine().time().realtimeSinceStartup() < end) Step();
  }
  // A real touch: pressed on the button, released there a frame later; the
  // top-most pop-up's button when several of the name are shown.
  void TapButton(const std::string& name) {
    engine::SceneObject* root = &engine().uiRoot();
    if (PopUp* top = popUps().GetLastPopUp(); top && FindButton(*top, name)) root = top;
    UIBasicButton* button = FindButton(*root, name);
    ASSERT_NE(button, nullptr) << "no button " << name << " on screen";
    TapAt(button->position());
    StepSeconds(0.5);  // the opening or closing tweens
  }
  void TapAt(engine::Vec3 ui) {
    const engine::Vec2 at = engine().interfaceCamera().InterfaceToScreen({ui.x, ui.y});
    engine().input().PushTouch(0, engine::TouchPhase::Began, at);
    Step();
    engine().input().PushTouch(0, engine::TouchPhase::Ended, at);
    Step();
  }
  PopUpManager& popUps() { return *UIManager::instance().PopUpMgr; }
  template <typename T>
  T* Open(EPopUp kind) {
    if (!popUps().IsOpen(kind)) return nullptr;
    for (PopUp* p : popUps().pool)
      if (p->Is(kind) && p->Active()) return dynamic_cast<T*>(p);
    return nullptr;
  }
  PlayerData& player() { return GameManager::instance().playerData; }
};

}  // namespace optionstest
