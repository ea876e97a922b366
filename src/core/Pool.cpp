#include "core/Pool.h"

Pool::Pool(std::string name) : engine::SceneObject(std::move(name)) {}

void Pool::Init() {
  active = true;
  SetActive(true);
}

void Pool::Clear() {
  ReturnToParent();
  active = false;
  SetActive(false);
}

void Pool::ReturnToParent() {
  // The local transform is kept: the next Init places the object anyway, and
  // keeping the world position would divide by a parent scaled to 0 mid-flip.
  if (Parent) engine::SceneObject::SetParent(Parent, false);
}
