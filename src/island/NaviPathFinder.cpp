/*
 * Finds routes with the fewest hops in two passes: BuildLayers spreads from the start until a
 * layer holds the end, then AppendReadBack walks the layers backwards to pick one element from
 * each. FindNodes uses this pair first on regions, then once per region on the route, joining the
 * pieces at the bridge nodes. The search buffers are members overwritten by each search, so one
 * finder can run only one search at a time.
 */
#include "island/NaviPathFinder.h"

#include <algorithm>

#include "island/NaviNode.h"
#include "island/NaviRegion.h"

namespace {

template <typename T>
using Layers = NaviPathFinder::Layers<T>;

template <typename T>
bool LastLayerHolds(const Layers<T>& layers, const T* e) {
  const auto first = layers.elements.begin() + static_cast<std::ptrdiff_t>(layers.starts.back());
  return std::find(first, layers.elements.end(), e) != layers.elements.end();
}

// Grows layers from `start` until one holds `end`; false when a new layer comes out empty.
// `links(e, out)` appends the elements one link away from e, in order. Afterwards
// `starts` also holds the end of the last layer.
template <typename T, typename Links>
bool BuildLayers(T* start, const T* end, Layers<T>& layers, Links links) {
  // Clearing keeps the capacity, which is what lets a reused finder search without allocating.
  layers.elements.clear();
  layers.starts.clear();
  layers.elements.push_back(start);
  layers.starts.push_back(0);
  while (!LastLayerHolds(layers, end)) {
    // Both bounds are fixed before the loop because append grows the same list; indexes stay valid
    // when it reallocates, where iterators would not.
    const size_t first = layers.starts.back(), last = layers.elements.size();
    for (size_t i = first; i < last; ++i)
      links(layers.elements[i], [&](T* n) {
        // The check covers all layers, not just the new one, so an element appears once, in the
        // earliest layer that reaches it, and cycles cannot keep the search running.
        if (std::find(layers.elements.begin(), layers.elements.end(), n) == layers.elements.end())
          layers.elements.push_back(n);
      });
    if (layers.elements.size() == last) return false;
    layers.starts.push_back(last);
  }
  layers.starts.push_back(layers.elements.size());
  return true;
}

// Appends the route read back: the last entry is `end`; layer k gives its first element
// connected to the entry chosen for layer k + 1. False (and `route` as it was) when a layer has none.
template <typename T, typename Connected>
bool AppendReadBack(const Layers<T>& layers, T* end, Connected connected, std::vector<T*>& route) {
  // One entry per layer: starts {0, 1, 3, 4} describe 3 layers, so 3 entries are added after the
  // base entries already in the route.
  const size_t count = layers.starts.size() - 1;
  const size_t base = route.size();
  route.resize(base + count, nullptr);
  route.back() = end;
  // Starts at the layer before the last and stops after layer 0. With a single layer, where start
  // and end are the same, the body does not run and the route gains just `end`.
  for (size_t k = count - 1; k-- > 0;) {
    for (size_t i = layers.starts[k]; i < layers.starts[k + 1]; ++i) {
      if (connected(layers.elements[i], route[base + k + 1])) {
        route[base + k] = layers.elements[i];
        break;
      }
    }
    if (!route[base + k]) {
      route.resize(base);
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<NaviRegion*> NaviPathFinder::GetPathRegionList(NaviNode* _start, NaviNode* _end) {
  std::vector<NaviRegion*> route;
  NaviPathFinder().FindRegions(_start, _end, route);
  return route;
}

std::vector<NaviNode*> NaviPathFinder::GetPathNodeList(NaviNode* _start, NaviNode* _end) {
  std::vector<NaviNode*> route;
  NaviPathFinder().FindNodes(_start, _end, route);
  return route;
}

// Each layer holds at least one element and `starts` gets one closing entry, so a chain of 5 nodes
// needs 6 starts.
void NaviPathFinder::Reserve(size_t _nodes, size_t _regions) {
  nodeLayers_.elements.reserve(_nodes);
  nodeLayers_.starts.reserve(_nodes + 1);
  regionLayers_.elements.reserve(_regions);
  regionLayers_.starts.reserve(_regions + 1);
  regions_.reserve(_regions);
}

// Two nodes of one region give false and an empty route, so FindNodes must deal with that case
// before calling this.
bool NaviPathFinder::FindRegions(NaviNode* _start, NaviNode* _end, std::vector<NaviRegion*>& _route) {
  _route.clear();
  if (!_start || !_end || _start->region == _end->region) return false;
  const bool found = BuildLayers(_start->region, _end->region, regionLayers_, [](NaviRegion* r, auto append) {
    for (NaviNode* entrance : r->EntranceNodes) append(entrance->region);
  });
  return found &&
         AppendReadBack(
             regionLayers_, _end->region, [](NaviRegion* a, NaviRegion* b) { return a->IsConnected(b); }, _route);
}

bool NaviPathFinder::AppendNodesInRegion(NaviNode* _start, NaviNode* _end, std::vector<NaviNode*>& _route) {
  const bool found = BuildLayers(_start, _end, nodeLayers_, [](NaviNode* n, auto append) {
    for (NaviNode* m : n->Nodes) append(m);
  });
  return found && AppendReadBack(
                      nodeLayers_, _end, [](NaviNode* a, NaviNode* b) { return a->IsConnected(b); }, _route);
}

bool NaviPathFinder::FindNodes(NaviNode* _start, NaviNode* _end, std::vector<NaviNode*>& _route) {
  _route.clear();
  if (!_start || !_end) return false;
  if (_start == _end) {
    _route.push_back(_start);
    return true;
  }
  if (_start->region == _end->region) return AppendNodesInRegion(_start, _end, _route);

  if (!FindRegions(_start, _end, regions_)) return false;
  // For regions A, B, C the pieces run from the start to A's bridge towards B, from B's bridge
  // towards A to its bridge towards C, and from C's bridge towards B to the end.
  for (size_t i = 0; i < regions_.size(); ++i) {
    NaviRegion* r = regions_[i];
    // Index i - 1 is not reached at i = 0, because the first region on the route is the start's
    // own.
    NaviNode* from = r == _start->region ? _start : r->GetRegionBridgeNode(regions_[i - 1], true);
    NaviNode* to = (r == _end->region && r != _start->region) ? _end
                   : i + 1 < regions_.size()                  ? r->GetRegionBridgeNode(regions_[i + 1], true)
                                                              : nullptr;
    // Pieces already appended are discarded on failure, so a caller never gets half a route.
    if (!from || !to || !AppendNodesInRegion(from, to, _route)) {
      _route.clear();
      return false;
    }
  }
  return true;
}
