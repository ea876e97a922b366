#include "island/PresentBox.h"

#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "game/GameManager.h"
#include "island/PresentBalloon.h"

PresentBox::PresentBox() : engine::SceneObject("PresentBox") {
  balloon = AddChild<PresentBalloon>();
}

void PresentBox::Init() {
  balloon->Close();
  StopAllRoutines();
  StartRoutine(ProcessDrop(), "ProcessDrop");
}

bool PresentBox::IsUsable() const {
  return GameManager::IsValid() && GameManager::instance().playerData.TutorialStep() > 5;
}

bool PresentBox::IsTime() {
  const int64_t now = engine().localClock().NowTicks();
  const int64_t minutes = now / engine::ticks::kPerMinute;
  if (minutes % kMinutesPerSlot != 0) return false;
  const int64_t slot = minutes / kMinutesPerSlot;
  if (slot == Time) return false;
  Time = slot;
  return true;
}

engine::Routine PresentBox::ProcessDrop() {
  while (true) {
    co_await engine::WaitSeconds(kCheckSeconds);
    if (IsUsable() && (ForceMode || IsTime())) {
      if (!balloon->IsActive()) balloon->PlayBalloon();
      ForceMode = false;
    }
  }
}
