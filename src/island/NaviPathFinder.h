#pragma once
// NaviPathFinder: the chain of nodes a cat walks through to cross the island
// in one go. A breadth-first search held as layers, first over regions (through
// their entrance nodes), then inside each region over node neighbours; it
// counts hops, not distances, and ties go to list order.

#include <vector>

class NaviNode;
class NaviRegion;

class NaviPathFinder {
 public:
  // The regions from `_start`'s to `_end`'s, inclusive; empty when they are the same or not joined.
  static std::vector<NaviRegion*> GetPathRegionList(NaviNode* _start, NaviNode* _end);
  // The nodes from `_start` to `_end`, both included; empty when there is no route.
  static std::vector<NaviNode*> GetPathNodeList(NaviNode* _start, NaviNode* _end);
};
