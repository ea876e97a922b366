#pragma once
// PopNotification: the toast, a short notice that shows for `time` seconds.
// A second toast during the first restarts the wait and the animation.

#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace engine {
class TemplateRegistry;
class Tween;
}  // namespace engine
class UILabelFixedSize;

class PopNotification : public engine::SceneObject {
 public:
  explicit PopNotification(std::string name = "PopNotification") : engine::SceneObject(std::move(name)) {}

  float time = 1.5f;
  engine::SceneObject* NotiObj = nullptr;
  std::vector<engine::Tween*> tween;
  UILabelFixedSize* label = nullptr;

  // Hides the toast, scales it by the interface scale, and times its tweens to `time`.
  void Init();
  // Shows the (already localised) text.
  void PlayNoti(const std::string& _text);
  bool showing() const;

 private:
  engine::Routine ProcessHide();
  engine::RoutineHandle hide_;
};

// "Prefabs/UI/Toast": the toast as the pop-up manager holds it.
void RegisterToastTemplate(engine::TemplateRegistry& registry);
