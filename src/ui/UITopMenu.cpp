/*
 * Moves a bar between its stored positions, at once when forced or outside the active hierarchy,
 * otherwise by a routine run over frames. Init must follow the filling of TweenPositions, since it
 * shifts them.
 */
#include "ui/UITopMenu.h"

#include <algorithm>

#include "core/GameDefine.h"
#include "engine/Engine.h"

void UITopMenu::Init(float _scale) {
  // The interface root may fit again after a resize; the notch offset is applied once.
  if (_scale < 1 && !prepared_) {
    ScaledNotchSize = GameDefine::NotchSize / _scale;
    // Index 0 keeps its hidden place. At scale 0.8 the others drop by 1.25 times NotchSize.
    for (size_t i = 1; i < TweenPositions.size(); ++i) TweenPositions[i].y -= ScaledNotchSize;
  }
  prepared_ = true;
  // Hide is virtual, so a derived bar's own hiding work runs here too.
  Hide(true);
}

void UITopMenu::ChangePos(int _index, bool _force) {
  index = _index;
  if (_force) {
    SetLocalPosition(GetTweenPos(_index));
    return;
  }
  if (activeInHierarchy())
    StartRoutine(ProcessSlide(GetTweenPos(_index)), "ProcessSlide");
  else
    SetLocalPosition(GetTweenPos(_index));
}

engine::Vec3 UITopMenu::GetTweenPos(int _index) const {
  if (_index < 0 || static_cast<size_t>(_index) >= TweenPositions.size()) return {0, 0, 0};
  return TweenPositions[_index];
}

engine::Routine UITopMenu::ProcessSlide(engine::Vec3 goal) {
  co_await ProcessSlideTo(this, goal, Duration);
}

engine::Routine ProcessSlideTo(engine::SceneObject* obj, engine::Vec3 goal, float duration) {
  const engine::Vec3 start = obj->localPosition();
  float elapsed = 0;
  // A zero duration skips the loop, and so the division, and lands on goal directly.
  while (elapsed < duration) {
    elapsed += obj->engine().time().deltaTime();
    const float k = std::min(elapsed / duration, 1.0f);
    obj->SetLocalPosition(start + (goal - start) * k);
    co_await engine::NextFrame();
  }
  obj->SetLocalPosition(goal);
}
