#pragma once
// UISubtitle: the tutorial's subtitle box. Only its object so far, which the
// interface root scales on narrow screens (the tutorial's own work fills it in).

#include "engine/SceneObject.h"

class UISubtitle : public engine::SceneObject {
 public:
  UISubtitle() : engine::SceneObject("UISubtitle") {}
};
