#pragma once
// PriestNode: a place the priest walks between.

#include "island/Navi.h"

class PriestNode : public Navi {
 public:
  explicit PriestNode(std::string name = "PriestNode") : Navi(std::move(name)) {}
  // The same rule as a node's random point.
  engine::Vec3 GetRandomPos(bool _inSquare) const;
};
