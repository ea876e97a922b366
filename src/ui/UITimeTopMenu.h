#pragma once
// UITimeTopMenu: the play timer bar. The hand's running total is the play time
// of the saved hand (so it survives closing the app); `time` only paces the
// label's redraw to about once a second. Open pop-ups, a hidden table and a
// paused app hold the timer.

#include <string>

#include "ui/UITopMenu.h"

class UILabelFixedSize;

class UITimeTopMenu : public UITopMenu {
 public:
  // The play timer at the top right of the play screen `screen` (`top` its top edge, `width` its width).
  static UITimeTopMenu* Build(engine::SceneObject* screen, float top, float width);

  UITimeTopMenu() : UITopMenu("UITimeTopMenu") {}

  float time = 0;
  bool start = false;
  bool hold = false;
  UILabelFixedSize* timeLabel = nullptr;

  // Shows the bar and tries to release the hold.
  void Open(bool _force) override;
  // Hides the bar and holds the timer.
  void Hide(bool _force) override;
  // Releasing needs no open pop-up and the play screen in its Play step.
  virtual void TimeHold(bool _hold);
  // Starts a fresh hand's timer at its first move.
  void CheckTimer();
  void Clear();
  void DrowTime(float _time);
  // "{0:00}:{1:00}": whole minutes and whole seconds.
  static std::string FormatTime(float _time);

  void Update() override;
};
