#pragma once
// TutorialManager: the tutorial's scenes. Only what the table waits for exists
// so far; the tutorial fills it in.

#include "engine/Routine.h"
#include "engine/SceneObject.h"

class TutorialManager : public engine::SceneObject {
 public:
  TutorialManager() : engine::SceneObject("TutorialManager") {}

  // The scene that shows the skills on the tutorial's first hand.
  // Placeholder: ends at once.
  engine::Routine ProcessTutorial_Skill();
};
