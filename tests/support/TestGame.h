#pragma once
// TestGame: the whole game booted headless on the test engine (fixed seed,
// manual wall clock, temporary data directory): the game scene as the app
// builds it, stepped frame by frame.

#include "support/EngineFixture.h"

class GameManager;
class UIGamePlay;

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
};

}  // namespace testsupport
