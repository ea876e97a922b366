#pragma once
// PopUpAchievement: the game services' achievement screen, drawn by the game.
// The game defines no achievements, and the screen says so.

#include "ui/PopUp.h"

namespace engine {
class TemplateRegistry;
}

class PopUpAchievement : public PopUp {
 public:
  explicit PopUpAchievement(std::string name = "PopUpAchievement") : PopUp(std::move(name)) {}
};

// "Prefabs/PopUp/Achievement".
void RegisterAchievementTemplate(engine::TemplateRegistry& registry);
