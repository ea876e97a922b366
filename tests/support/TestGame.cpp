/*
 * Drives the booted game the way a player would, by touches and script commands, with the engine
 * stepped between them. Boot must come first, because the accessors dereference objects that the
 * built scene provides. The waiting methods poll a condition once a frame until a deadline on the
 * engine's clock and report whether it was met. PlayFirstScene and PlayFirstScenes chain these
 * steps, and the first one that fails ends the chain with false.
 */
#include "support/TestGame.h"

#include <string>

#include "app/GameCommands.h"
#include "app/ScriptPlayer.h"
#include "characters/TutorialCat.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "island/MapManager.h"
#include "island/NaviNode.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpManager.h"
#include "ui/TutorialManager.h"
#include "ui/UIBasicButton.h"
#include "ui/UIManager.h"
#include "ui/UISubtitle.h"

namespace testsupport {

void TestGame::SetUp() {
  EngineFixture::SetUp();
  engine().SetScreenSize({720, 1280});
}

void TestGame::Boot() {
  game::BuildGameScene(engine());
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
UISubtitle& TestGame::subtitle() {
  return *UIManager::instance().Subtitle;
}

bool TestGame::TapSubtitle() {
  if (!subtitle().IsShown()) return false;
  // Taken before the touch, since the tap itself changes it; it selects which of the two waits
  // below runs.
  const bool complete = subtitle().IsLineComplete();
  const engine::Vec3 at = subtitle().catcher->position();
  const engine::Vec2 pixels = engine().interfaceCamera().InterfaceToScreen({at.x, at.y});
  engine().input().PushTouch(0, engine::TouchPhase::Began, pixels);
  Step();
  engine().input().PushTouch(0, engine::TouchPhase::Ended, pixels);
  Step();
  // Until the box has taken the tap: a printing line completes; a complete one gives way to
  // the next line or to whatever follows the box.
  for (int i = 0; i < 10 && !complete && subtitle().IsShown() && !subtitle().IsLineComplete(); ++i) Step();
  // Ends when the box hides or a new line starts printing. After 10 frames it gives up, and the
  // tap still counts as made.
  for (int i = 0; i < 10 && complete && subtitle().IsShown() && subtitle().IsLineComplete(); ++i) Step();
  if (complete) Step(3);
  return true;
}

bool TestGame::ReadSubtitles(double maxSeconds) {
  const double end = engine().time().realtimeSinceStartup() + maxSeconds;
  while (subtitle().IsShown() && engine().time().realtimeSinceStartup() < end) {
    // A tap on a line still printing would only complete it, so such a line is left to print out
    // by itself.
    if (subtitle().IsLineComplete())
      TapSubtitle();
    else
      Step();
  }
  return !subtitle().IsShown();
}

bool TestGame::StepUntilSubtitle(double maxSeconds) {
  const double end = engine().time().realtimeSinceStartup() + maxSeconds;
  while (!subtitle().IsShown() && engine().time().realtimeSinceStartup() < end) Step();
  return subtitle().IsShown();
}

bool TestGame::RunScript(std::string_view text, int maxFrames) {
  app::ScriptPlayer script;
  app::RegisterGameCommands(script);
  if (!script.LoadText(text, "test")) return false;
  // The script ticks before the frame is stepped, so the frame already sees what the command did.
  for (int i = 0; i < maxFrames && !script.finished() && !script.failed(); ++i) {
    script.Tick(engine());
    Step();
  }
  // A script cut off by `maxFrames` has neither finished nor failed, and so counts as false too.
  return script.finished() && !script.failed();
}

bool TestGame::PlayFirstScene() {
  if (!StepUntilLoaded() || !StepUntilSubtitle() || !ReadSubtitles()) return false;
  // Out of the water onto the beach's nearest node.
  TutorialManager& tutorial = *game().TutorialMgr;
  if (!tutorial.tutorialCat) return false;
  const engine::Vec3 cat = tutorial.tutorialCat->position();
  NaviNode* land = nullptr;
  // Keeps the node with the shortest distance to the kitten; of two equally near nodes the first
  // in the list stays.
  for (NaviNode* node : game().MapMgr->FirstRegionNodeList(false))
    if (!land || (node->position() - cat).Length() < (land->position() - cat).Length()) land = node;
  if (!land) return false;
  // The target is passed as script text, so the drag runs through the same command a written
  // script would use.
  const std::string drag =
      "drag-cat tutorial " + std::to_string(land->position().x) + " " + std::to_string(land->position().y) + "\n";
  if (!RunScript(drag) || !StepUntilSubtitle() || !ReadSubtitles()) return false;
  // The guide, closed by the player.
  PopUpManager& popUps = *UIManager::instance().PopUpMgr;
  // Running out of these 10 seconds does not return by itself; the result of the closing script
  // decides.
  const double end = engine().time().realtimeSinceStartup() + 10;
  while (!popUps.IsOpen(EPopUp::HowToPlay) && engine().time().realtimeSinceStartup() < end) Step();
  return RunScript("wait 0.5\ntap-button BtnClose\n");
}

bool TestGame::PlayFirstScenes() {
  // The tutorial hand, and the skill scene on it.
  return PlayFirstScene() && StepUntilSubtitle() && ReadSubtitles() && play().step == EGameStep::Play;
}

}  // namespace testsupport
