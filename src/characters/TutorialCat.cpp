/*
 * Leads the cat through its rescue: Init starts it swimming, FallMove sorts out what lies under
 * it, and a landing handler decides what follows. A landing in water sends it back to
 * StartWorldPos; one on land sets dragComplete and starts the run whose arrival sets done. The
 * handlers are called directly when the cat is already down, or through the Callback members when
 * a fall has to finish first.
 */
#include "characters/TutorialCat.h"

#include "core/GameDefine.h"
#include "engine/Engine.h"
#include "island/MapManager.h"
#include "island/NaviNode.h"
#include "island/NaviRegion.h"
#include "island/PriestNode.h"
#include "island/SwimNode.h"

void TutorialCat::Init() {
  // The return point for every later swim, so the cat must be in place before Init.
  StartWorldPos = position();
  state = EState::Swimming;
  ChangeAnimState(EAnimation::Swim);
  ChangeTweenAni(false, true);
  Pool::Init();
  AttachEffect(EFx::WaterBubble);
}

void TutorialCat::FallMove() {
  // Objects are not looked at, and land below wins over water below whatever their heights.
  const Landing l = FindLanding(false);
  if (l.on) {
    OnFinishedNodeFall(this, EAction::Fall);
  } else if (l.water) {
    OnFinishedSwimFall(this, EAction::Fall);
  } else if (l.below) {
    Move(EAction::Fall, l.below->GetFallingPos(this), &onNodeFall_);
  } else if (l.waterBelow) {
    Move(EAction::Fall, l.waterBelow->GetFallingPos(this), &onSwimFall_);
  } else if (l.nearestWater) {
    // The nearest water need not lie below: a cat already under its surface has nothing to fall
    // through.
    if (position().y < l.nearestWater->GetHeight())
      OnFinishedSwimFall(this, EAction::Fall);
    else
      Move(EAction::Fall, l.nearestWater->GetFallingPos(this), &onSwimFall_);
  }
}

void TutorialCat::OnFinishedNodeFall(Cat* /*_cat*/, EAction _state) {
  if (_state != EAction::Fall) return;
  MapManager* map = Map();
  const std::vector<PriestNode*> priestNodes = map ? map->GetPriestNodes() : std::vector<PriestNode*>{};
  dragComplete = true;
  if (priestNodes.empty()) {
    GameDefine::Log(EDebugType::Warning, "TutorialCat: the land has no priest node to run to");
    // With no run to wait for, the tutorial counts as done at once.
    done = true;
    return;
  }
  state = EState::Moving;
  ChangeAnimState(EAnimation::Normal);
  // The run goes under EAction::Fall, the one action OnFinishedTutorial accepts as the arrival.
  OnEventActionEnd = &onTutorial_;
  StartRoutine(ProcessMove(EAction::Fall, priestNodes.front()->position()), "ProcessMove");
}

void TutorialCat::OnFinishedSwimFall(Cat* /*_cat*/, EAction _state) {
  if (_state != EAction::Fall) return;
  state = EState::Swimming;
  ChangeAnimState(EAnimation::Swim);
  AttachEffect(EFx::WaterBubble);
  ChangeTweenAni(false, true);
  // Cleared so that the end of this swim calls no handler.
  OnEventActionEnd = nullptr;
  StartRoutine(ProcessMove(EAction::Swim, StartWorldPos), "ProcessMove");
}

void TutorialCat::OnFinishedTutorial(Cat* /*_cat*/, EAction _state) {
  // A pick-up or a forced stop also ends the run, but only the arrival counts.
  if (_state != EAction::Fall) return;
  done = true;
}
