#pragma once
// The calls PlayerData makes into subsystems that live above it (the
// interface, the table, the game services). The game manager fills them in
// when it builds the game; an empty one is skipped.

#include <functional>

#include "core/GameEnums.h"

class GameLoginSystem;

struct PlayerDataHooks {
  // PopUpManager: open a pop-up by kind (the daily reward).
  std::function<void(EPopUp)> OpenPopUp;
  // CardManager.RefreshSkillCount: redraw the skill buttons' counts.
  std::function<void()> RefreshSkillCount;
  // The sign-in system that takes leaderboard scores; not owned.
  GameLoginSystem* LoginSystem = nullptr;
};
