#pragma once
// PurchaseManager: the product catalogue. Only what the start-up calls so far.

#include "engine/SceneObject.h"

class PurchaseManager : public engine::SceneObject {
 public:
  PurchaseManager() : engine::SceneObject("PurchaseManager") {}
  bool built = false;
  // Builds the catalogue. Placeholder: no products yet.
  void Init() { built = true; }
};
