#pragma once
// NaviPathFinder: the chain of nodes a cat walks through to cross the island
// in one go. A breadth-first search held as layers, first over regions (through
// their entrance nodes), then inside each region over node neighbours; it
// counts hops, not distances, and ties go to list order.
//
// A finder object keeps its search buffers, so a cat that walks again and
// again searches without allocating once they have grown; the static calls
// search with a finder of their own.

#include <cstddef>
#include <vector>

class NaviNode;
class NaviRegion;

class NaviPathFinder {
 public:
  // The regions from `_start`'s to `_end`'s, inclusive; empty when they are the same or not joined.
  static std::vector<NaviRegion*> GetPathRegionList(NaviNode* _start, NaviNode* _end);
  // The nodes from `_start` to `_end`, both included; empty when there is no route.
  static std::vector<NaviNode*> GetPathNodeList(NaviNode* _start, NaviNode* _end);

  // The same searches into `_route` (cleared first); false when it stays empty.
  bool FindRegions(NaviNode* _start, NaviNode* _end, std::vector<NaviRegion*>& _route);
  bool FindNodes(NaviNode* _start, NaviNode* _end, std::vector<NaviNode*>& _route);
  // Room for searches over a land of this size, so none grows a buffer later.
  void Reserve(size_t _nodes, size_t _regions);

  // Layers of a breadth-first search, all in one list: layer k is [starts[k], starts[k + 1]).
  template <typename T>
  struct Layers {
    std::vector<T*> elements;
    std::vector<size_t> starts;
  };

 private:
  // Appends the route inside one region from `_start` to `_end`; false when there is none.
  bool AppendNodesInRegion(NaviNode* _start, NaviNode* _end, std::vector<NaviNode*>& _route);

  Layers<NaviNode> nodeLayers_;
  Layers<NaviRegion> regionLayers_;
  std::vector<NaviRegion*> regions_;
};
