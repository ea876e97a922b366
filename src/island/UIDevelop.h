#pragma once
// UIDevelop: the develop button that floats over the altar on the main
// screen. Its gauge shows how much of the next step's price the player owns;
// a full gauge lights the button, and a press pays the price and develops the
// island by one step.

#include <string>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

class UIBasicButton;
class UIIn3D;
class UILabelFixedSize;
namespace engine {
class ProgressBar;
}

class UIDevelop : public engine::SceneObject {
 public:
  UIDevelop() : engine::SceneObject("UIDevelop") {}

  // The depth of the button's widgets (up to 3 more): under the table, its felt included (-100000),
  // so that during a hand the board covers the button and whatever points at it.
  static constexpr int kDepth = -200000;

  UIIn3D* developObj = nullptr;  // the floating button, kept over the altar
  engine::ProgressBar* slider = nullptr;
  UILabelFixedSize* label = nullptr;         // the percentage
  UIBasicButton* collider = nullptr;         // the touch area; scripts name it "developObj"
  engine::SceneObject* effectObj = nullptr;  // the glow while the button can be pressed
  float gaugeUpdateTime = 1;
  engine::SceneObject* pointer = nullptr;  // the tutorial's hand on the button, until it is pressed

  // Makes the button's widgets (once).
  void Build();
  // Hidden, not pressable.
  virtual void Init();
  // Shows the gauge for the next step over `_target` (screen pixels), or hides the button.
  virtual void ActiveDevelop(engine::Vec3 _target);
  // False when the gauge is full (and the button pressable).
  bool GaugeSet(float _fPercent);
  // Runs the gauge to the player's fish.
  virtual void ChangeGauge();
  void EnableClick();
  void DisableClick();
  void OnButtonEvent_Develop();
  void NeedUpdate();
  virtual void OnUpdateTarge(engine::Vec3 _target);
  virtual void OnUpdateCamZoom(float _zoom);

  bool IsClickable() const;
  // On the screen: wanted there and clear of the start button.
  bool IsShown() const;
  // The start button of the main screen lies over the island: while any part of the button would
  // meet it, the button gives way (hidden), so it never covers the start button or takes its taps.
  bool MeetsStartButton() const;
  void Update() override;
  // A develop routine is under way (the button cannot start another).
  bool IsDeveloping() const { return developing_; }
  float GaugeValue() const;
  std::string LabelText() const;

  engine::Routine ProcessGauge();
  engine::Routine ProcessDevelop();
  engine::Routine ProcessBuildingTutorial();

  // The gauge value for a balance and a price; 0 when there is no price to pay.
  static float GaugeOf(int64_t _balance, int64_t _price);

 private:
  void ShowButton(bool _show);
  // Shows or hides the button as it is wanted and the start button allows.
  void RefreshShown();
  void RemovePointer();
  bool wanted_ = false;  // the button has a step to offer (the gauge's ActiveDevelop / NeedUpdate)
  engine::RoutineHandle gaugeRoutine_;
  bool developing_ = false;
  int shownPercent_ = -1;
};
