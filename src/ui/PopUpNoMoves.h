#pragma once
// PopUpNoMoves: the gentle notice that the hand in play can no longer be won
// (the solver proved it). It offers the revert skill, a replay of the same
// deal or a new hand; closing it leaves the hand as it is.

#include "ui/PopUp.h"

namespace engine {
class TemplateRegistry;
}
class UILabelFixedSize;

class PopUpNoMoves : public PopUp {
 public:
  explicit PopUpNoMoves(std::string name = "PopUpNoMoves") : PopUp(std::move(name)) {}

  std::vector<engine::Sprite*> BG;
  UILabelFixedSize* labelContent = nullptr;

  void ChangeBGColor(engine::Color _color) override;
  // Undoes the last move with the revert skill (paid as the skill button pays; the shop when none is left).
  void OnClick_Revert();
  // Deals the same hand again.
  void OnClick_Retry();
  // A new hand, after the streak question when there is a streak to lose.
  void OnClick_NewGame();
};

void RegisterNoMovesTemplate(engine::TemplateRegistry& registry);
