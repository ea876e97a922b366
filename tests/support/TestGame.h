#pragma once
// TestGame: the whole game booted headless on the test engine (fixed seed,
// manual wall clock, temporary data directory): the game scene as the app
// builds it, stepped frame by frame.

#include <string_view>

#include "support/EngineFixture.h"

class GameManager;
class UIGamePlay;
class UISubtitle;

namespace testsupport {

class TestGame : public EngineFixture {
 protected:
  void SetUp() override;
  // Builds the game scene; its start-up begins on the next frame.
  void Boot();
  // Steps until the start-up has ended (false after `maxSeconds`).
  bool StepUntilLoaded(double maxSeconds = 30);

  GameManager& game();
  UIGamePlay& play();
  UISubtitle& subtitle();

  // A finger on the priest's subtitle box, lifted on the next frame; false while it is hidden.
  bool TapSubtitle();
  // Reads the priest's lines while the box is up: each line printed to its end, then a tap goes
  // on. False when the box is still up after `maxSeconds`.
  bool ReadSubtitles(double maxSeconds = 60);
  // Steps until the subtitle box shows (false after `maxSeconds`).
  bool StepUntilSubtitle(double maxSeconds = 60);
  // Plays script commands (tap-button, drag-cat, …) as the app does, one tick a frame; false
  // when one fails or they have not ended after `maxFrames`.
  bool RunScript(std::string_view text, int maxFrames = 3000);
  // A booted new player's first scene, from the start-up's end to the tutorial hand's deal:
  // the priest's lines read, the kitten dragged out of the water, the guide closed.
  bool PlayFirstScene();
  // The same, then the skill scene on the tutorial hand read: the hand in play at step 3.
  bool PlayFirstScenes();
};

}  // namespace testsupport
