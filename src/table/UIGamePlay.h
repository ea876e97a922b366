#pragma once
// UIGamePlay: the play screen. Only what the table, the interface root and the
// pop-ups use so far (the play screen's own work fills in the rest).

#include "core/GameEnums.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "ui/UITimeTopMenu.h"

class CardManager;
class UICurrencyTopMenu;

class UIGamePlay : public engine::SceneObject {
 public:
  UIGamePlay() : engine::SceneObject("UIGamePlay") {}
  EGameStep step = EGameStep::Initialize;  // the current step
  CardManager* gameBoard = nullptr;        // the table
  UICurrencyTopMenu* currency = nullptr;   // the currency top menu
  UITimeTopMenu* time = nullptr;           // the play-time top menu

  // The table holds a hand that the pause save may write.
  bool IsSaveAble() const { return step == EGameStep::Play || step == EGameStep::Hide; }
  // The end of a hand. Placeholder: moves to the Clear step at once.
  engine::Routine EndPlay();
};
