#pragma once
// TutorialManager: the tutorial's scenes. Until the tutorial's own scenes
// exist, the first scene only does its last step (the player gets the
// tutorial step, five items of each skill and the tutorial hand), and the
// skill scene only marks the skills as shown.

#include "engine/Routine.h"
#include "engine/SceneObject.h"

class TutorialManager : public engine::SceneObject {
 public:
  static constexpr int kFirstSkillItems = 5;

  TutorialManager() : engine::SceneObject("TutorialManager") {}

  // A new player's first scene: ends on the play screen with the tutorial hand.
  engine::Routine ProcessTutorial_First();
  // The scene that shows the skills on the tutorial's first hand.
  engine::Routine ProcessTutorial_Skill();
};
