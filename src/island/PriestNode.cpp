/*
 * Picks the priest's random point around the node's position, with `range` as the radius.
 */
#include "island/PriestNode.h"

#include "island/NaviNode.h"

engine::Vec3 PriestNode::GetRandomPos(bool _inSquare) const {
  return RandomPosInCircle(position(), range, _inSquare);
}
