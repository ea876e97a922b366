#pragma once
// UICurrency: one currency display of the top bar (fish or hearts): its
// number and the tweens of its "changed" effect. Flying currency effects aim
// at its position.

#include <vector>

#include "core/GameEnums.h"
#include "engine/SceneObject.h"

namespace engine {
class Tween;
}
class UILabelFixedSize;

class UICurrency : public engine::SceneObject {
 public:
  explicit UICurrency(std::string name = "UICurrency") : engine::SceneObject(std::move(name)) {}
  ECurrency currency = ECurrency::Fish;
  UILabelFixedSize* label = nullptr;
  std::vector<engine::Tween*> fxTweens;

  // Every tween of the effect from its beginning, forward.
  void PlayEffect();
};
