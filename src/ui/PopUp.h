#pragma once
// PopUp: the base of every pop-up. It is pooled by the pop-up manager: opened
// with Init (depth above every open pop-up, the opening tweens, the opening
// sound, the play timer held), closed by the close routine (the opening tweens
// run back, then Clear), and reused by the next opening of its kind.

#include <vector>

#include "core/GameEnums.h"
#include "core/Pool.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "ui/PopUpParam.h"

namespace engine {
class Panel;
class Sprite;
class Tween;
}  // namespace engine
class PopUpManager;

class PopUp : public Pool {
 public:
  explicit PopUp(std::string name = "PopUp");

  EPopUp type = EPopUp::None;
  ESound_FX sound = ESound_FX::Pop;
  engine::Panel* panel = nullptr;   // orders the pop-ups: higher is drawn on top
  engine::Sprite* cover = nullptr;  // the dim behind the pop-up, sized to cover the screen
  std::vector<engine::Tween*> StartTweens;

  // The manager whose pool holds this pop-up; set when it is created.
  void SetManager(PopUpManager* manager) { manager_ = manager; }

  bool Is(EPopUp _type) const { return type == _type; }
  // The panel's depth; 0 without a panel.
  int Depth() const;

  using Pool::Init;
  // The base opening; every pop-up's own Init ends with it.
  virtual void Init(const PopUpParams& _params);
  virtual void ChangeDepth(int _depth);
  // Does nothing here; pop-ups recolour their backgrounds with it.
  virtual void ChangeBGColor(engine::Color _color);
  virtual void ResetToStart();
  void PlayStartTween();

  // Starts the close routine; plain close buttons call it.
  void Close();
  engine::Routine ProcessClose();
  void Clear() override;
  bool closing() const { return closing_; }

  void OnEnable() override;

 private:
  void FindPanel();
  void HoldTimer(bool hold);

  PopUpManager* manager_ = nullptr;
  bool firstEnabled_ = false;
  bool closing_ = false;
};
