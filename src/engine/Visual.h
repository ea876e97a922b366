#pragma once
// Visual: a scene object with a colour and an alpha that multiply into every
// visual below it (a panel's alpha fades its whole pop-up).

#include "engine/SceneObject.h"

namespace engine {

class Visual : public SceneObject {
 public:
  using SceneObject::SceneObject;
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  // Colour with the alphas of all visual parents multiplied in.
  Color finalColor() const;

 private:
  Color color_ = Color::White();
};

}  // namespace engine
