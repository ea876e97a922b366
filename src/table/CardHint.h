#pragma once
// CardHint: after 5 seconds of game time without a move or a draw, marks one
// card that can be played (when the player has hints on and the play screen is
// in its Play step). The marker stays until the next move or draw.

#include "engine/Routine.h"
#include "engine/SceneObject.h"

class Card;
class CardManager;
class HintEffect;

class CardHint : public engine::SceneObject {
 public:
  explicit CardHint(CardManager* manager) : engine::SceneObject("CardHint"), manager_(manager) {}

  void StartHint();
  void StopHint();
  // Back to 0 seconds (a move or draw happened).
  void TimeClear() { time = 0; }
  void HintEffectInactive();
  void CheckHint();
  // Shows the marker on the card.
  void HintEffect(Card* _card);

  bool IsShowing() const { return marked_ != nullptr; }
  Card* markedCard() const { return marked_; }

  ::HintEffect* hintFX = nullptr;  // the marker; set by the table (the member function shares its name)
  float time = 0;

 private:
  engine::Routine ProcessHint();

  CardManager* manager_;
  Card* marked_ = nullptr;  // cards are pooled, never destroyed
  engine::RoutineHandle routine_;
};
