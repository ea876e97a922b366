/*
 * Runs a per-frame timer that asks the table for a playable card once it passes
 * GameDefine::HintTime, while starting or stopping it also takes down the current marker.
 */
#include "table/CardHint.h"

#include "audiovisual/HintEffect.h"
#include "core/GameDefine.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "table/CardManager.h"
#include "table/TableServices.h"
#include "table/UIGamePlay.h"

void CardHint::StartHint() {
  HintEffectInactive();
  time = 0;
  // The old routine must end first, or two loops would add to the same time.
  StopRoutine(routine_);
  routine_ = StartRoutine(ProcessHint(), "ProcessHint");
}

void CardHint::StopHint() {
  HintEffectInactive();
  StopRoutine(routine_);
  routine_ = {};
}

void CardHint::HintEffectInactive() {
  if (!marked_) return;
  marked_ = nullptr;
  if (hintFX) hintFX->SetActive(false);
}

void CardHint::CheckHint() {
  if (IsShowing() || !manager_->player().Hint()) return;
  const UIGamePlay* gamePlay = manager_->services().GamePlay();
  if (!gamePlay || gamePlay->step != EGameStep::Play) return;
  manager_->CheckHint();
}

void CardHint::HintEffect(Card* _card) {
  marked_ = _card;
  if (hintFX) hintFX->SetActive(_card);
}

engine::Routine CardHint::ProcessHint() {
  for (;;) {
    time += engine().time().deltaTime();
    if (time > GameDefine::HintTime) {
      // Reset before checking, so a refused check is retried after another interval.
      time = 0;
      CheckHint();
    }
    co_await engine::NextFrame();
  }
}
