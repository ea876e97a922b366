/*
 * Times the presents and lets one out at a time. Init restores a recorded present and starts the
 * loop. The record outlasts the tap, so it holds back the next drop until Settle clears it.
 */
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
  // Ends an earlier drop loop, so a repeated Init does not leave two running.
  StopAllRoutines();
  if (GameManager::IsValid()) {
    const std::vector<PresentData>& kept = GameManager::instance().playerData.Present;
    if (!kept.empty()) balloon->PlaceLanded({kept.front().x, kept.front().y, 0});
  }
  StartRoutine(ProcessDrop(), "ProcessDrop");
}

bool PresentBox::IsWaiting() const {
  return balloon->IsActive() || (GameManager::IsValid() && !GameManager::instance().playerData.Present.empty());
}

void PresentBox::Settle() {
  if (GameManager::IsValid()) GameManager::instance().playerData.Present.clear();
}

bool PresentBox::IsUsable() const {
  return GameManager::IsValid() && GameManager::instance().playerData.TutorialStep() > 5;
}

// A true answer uses up the slot: minute 600 gives slot 200 once, 601 and 602 give false, and 603
// opens slot 201.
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
    // A forced drop skips IsTime and leaves the slot unused.
    if (IsUsable() && (ForceMode || IsTime())) {
      if (!IsWaiting()) balloon->PlayBalloon();
      // The request is spent even when a waiting present blocked the drop.
      ForceMode = false;
    }
  }
}
