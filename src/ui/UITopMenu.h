#pragma once
// UITopMenu: a bar at the top of the screen that slides between a hidden
// (index 0) and a shown (index 1) position. On a screen narrower than the
// design the shown positions move down so the bar clears a camera notch.

#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

class UITopMenu : public engine::SceneObject {
 public:
  explicit UITopMenu(std::string name = "UITopMenu") : engine::SceneObject(std::move(name)) {}

  std::vector<engine::Vec3> TweenPositions;  // 0 hidden, 1 shown
  float Duration = 0.3f;
  float ScaledNotchSize = 40;
  int index = 0;  // the position last asked for

  // Fits the shown positions to the interface scale, then hides the bar at once.
  virtual void Init(float _scale);
  virtual void Open(bool _force) { ChangePos(1, _force); }
  virtual void Hide(bool _force) { ChangePos(0, _force); }
  void ChangePos(int _index, bool _force);
  engine::Vec3 GetTweenPos(int _index) const;
  void RefreshPos() { ChangePos(index, true); }

 private:
  engine::Routine ProcessSlide(engine::Vec3 goal);
  bool prepared_ = false;
};

// The linear slide shared by the bars and the bottom menu: `obj` from where it
// is to `goal` over `duration` seconds of frame time.
engine::Routine ProcessSlideTo(engine::SceneObject* obj, engine::Vec3 goal, float duration);
