#pragma once
// TutorialPointer: the tutorial's pointing hand. It taps on the spot it is
// placed at or, given two points, shows a drag from one to the other. The
// interface kinds draw on the interface; the heart pointer hangs over a cat
// in the world.

#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace engine {
class TemplateRegistry;
}

class TutorialPointer : public engine::SceneObject {
 public:
  static constexpr float kDragTime = 1.4f;  // one drag, then a short rest

  explicit TutorialPointer(std::string name = "TutorialPointer") : engine::SceneObject(std::move(name)) {}

  engine::SceneObject* hand = nullptr;  // the drawing, fingertip at its parent's origin when tapping
  bool drag = false;                    // shows a drag from `from` to `to` (the parent's units)
  engine::Vec3 from, to;

  // A drag between two points of the parent.
  void SetDrag(engine::Vec3 _from, engine::Vec3 _to);
  void Update() override;

 private:
  float clock_ = 0;
};

// "Prefabs/Tutorial/…": the tutorial cat and the four pointers, in the tutorial's order.
void RegisterTutorialTemplates(engine::TemplateRegistry& registry);
