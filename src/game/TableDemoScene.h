#pragma once
// The table demo: until the play screen exists, the app can start a hand
// directly (--table-demo) so that a person can play with the mouse. It builds
// the card table with the interface root, effects and sound, resumes the saved
// hand or deals one, saves the hand when the app is paused or closed, and
// stands in for the play screen's clear step: a finished hand is counted,
// cleared and the next one dealt. Two buttons above the table deal a new hand
// or replay.

#include "engine/Engine.h"
#include "engine/SceneObject.h"

class CardManager;
class TableButton;
class UIGamePlay;

namespace game {

class TableDemoScene : public engine::SceneObject {
 public:
  TableDemoScene() : engine::SceneObject("TableDemoScene") {}

  CardManager* table = nullptr;
  UIGamePlay* gamePlay = nullptr;

  // The play screen's new-hand operations: clear the table, then deal or replay.
  void NewHand(bool replay);
};

// Puts the table scene under the engine's roots and starts the hand.
void BuildTableDemoScene(engine::Engine& engine);

}  // namespace game
