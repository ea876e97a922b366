/*
 * Rewinds and replays every listed tween on each call.
 */
#include "ui/UICurrency.h"

#include "engine/Tween.h"

void UICurrency::PlayEffect() {
  for (engine::Tween* t : fxTweens) {
    t->ResetToBeginning();
    t->PlayForward();
  }
}
