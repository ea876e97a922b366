#pragma once
// UICurrency: one currency display of the top bar (fish or hearts). Only its
// currency so far; flying currency effects aim at its position.

#include "core/GameEnums.h"
#include "engine/SceneObject.h"

class UICurrency : public engine::SceneObject {
 public:
  explicit UICurrency(std::string name = "UICurrency") : engine::SceneObject(std::move(name)) {}
  ECurrency currency = ECurrency::Fish;
};
