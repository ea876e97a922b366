#pragma once
// UIButtonGroup: the row of main buttons shown while the table is not in play
// (options, cards, shop, cats, island). It stands in one place in the Ready
// step and another in the Hide step, and is hidden in the others.

#include <array>

#include "core/GameEnums.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

class UIButtonGroup : public engine::SceneObject {
 public:
  explicit UIButtonGroup(std::string name = "UIButtonGroup") : engine::SceneObject(std::move(name)) {}

  std::array<engine::Vec3, 2> StepPos{};  // 0: Ready, 1: Hide

  void ChangeGameStep(EGameStep _step);

  void OnClick_MainOption();
  void OnClick_Card();
  void OnClick_Shop();
  // Cats and island are announced and not available yet.
  void OnClick_Cat();
  void OnClick_Island();

 private:
  void OpenPrepareBox();
};
