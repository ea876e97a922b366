#pragma once
// UiAddPoint: one bonus row of the game-clear panel: a title, a fish amount
// and, on the streak row, a heart amount. Amounts that are not positive are
// stored and shown as 0.

#include <cstdint>

#include "engine/SceneObject.h"

class UILabelFixedSize;

class UiAddPoint : public engine::SceneObject {
 public:
  // A row of the clear panel at height `y`: its title, a fish amount and, with `withHeart`, hearts.
  static UiAddPoint* Build(engine::SceneObject* panel, const char* name, float y, bool withHeart);

  explicit UiAddPoint(std::string name = "UiAddPoint") : engine::SceneObject(std::move(name)) {}

  UILabelFixedSize* title = nullptr;
  UILabelFixedSize* point = nullptr;
  int64_t addPoint = 0;
  UILabelFixedSize* heart = nullptr;  // may be absent
  int64_t addHeart = 0;

  void SetPoint(int64_t _point);
  // Ignored by a row without a heart label.
  void SetHeart(int64_t _heart);
};
