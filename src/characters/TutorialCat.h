#pragma once
// TutorialCat: the cat the player rescues from the water in the first
// tutorial. It starts swimming where it was placed, swims back there when it
// is dropped into water, and once dropped on land runs to the first priest node.

#include "characters/Cat.h"

class TutorialCat : public Cat {
 public:
  explicit TutorialCat(std::string name = "TutorialCat") : Cat(std::move(name)) {}

  engine::Vec3 StartWorldPos;
  bool dragComplete = false;
  bool done = false;

  void Init() override;
  void FallMove() override;

  void OnFinishedNodeFall(Cat* _cat, EAction _state);
  void OnFinishedSwimFall(Cat* _cat, EAction _state);
  void OnFinishedTutorial(Cat* _cat, EAction _state);
  bool IsDragComplete() const { return dragComplete; }
  bool IsDone() const { return done; }

 protected:
  bool KeepsBubbles() const override { return true; }

 private:
  // The cat's own callbacks, as graph elements would be.
  struct Callback : NaviHandler {
    using Handler = void (TutorialCat::*)(Cat*, EAction);
    Callback(TutorialCat* _cat, Handler _handler) : cat(_cat), handler(_handler) {}
    TutorialCat* cat;
    Handler handler;
    void OnFinishedAction(NaviCat*, EAction _state) override { (cat->*handler)(cat, _state); }
  };
  Callback onNodeFall_{this, &TutorialCat::OnFinishedNodeFall};
  Callback onSwimFall_{this, &TutorialCat::OnFinishedSwimFall};
  Callback onTutorial_{this, &TutorialCat::OnFinishedTutorial};
};
