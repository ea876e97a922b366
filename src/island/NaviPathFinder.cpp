#include "island/NaviPathFinder.h"

#include <algorithm>

#include "island/NaviNode.h"
#include "island/NaviRegion.h"

namespace {

template <typename T>
using Layers = std::vector<std::vector<T*>>;

template <typename T>
bool InAnyLayer(const Layers<T>& layers, const T* e) {
  for (const auto& layer : layers)
    if (std::find(layer.begin(), layer.end(), e) != layer.end()) return true;
  return false;
}

// Grows layers from `start` until one holds `end`; false when a new layer comes out empty.
// `links(e, out)` appends the elements one link away from e, in order.
template <typename T, typename Links>
bool BuildLayers(T* start, const T* end, Layers<T>& layers, Links links) {
  layers.push_back({start});
  std::vector<T*> next;
  while (std::find(layers.back().begin(), layers.back().end(), end) == layers.back().end()) {
    next.clear();
    for (T* e : layers.back())
      links(e, [&](T* n) {
        if (!InAnyLayer(layers, n)) next.push_back(n);
      });
    if (next.empty()) return false;
    layers.push_back(next);
  }
  return true;
}

// Reads the route back: the last entry is `end`; layer k gives its first element
// connected to the entry chosen for layer k + 1.
template <typename T, typename Connected>
std::vector<T*> ReadBack(const Layers<T>& layers, T* end, Connected connected) {
  std::vector<T*> route(layers.size());
  route.back() = end;
  for (size_t k = layers.size() - 1; k-- > 0;) {
    for (T* e : layers[k]) {
      if (connected(e, route[k + 1])) {
        route[k] = e;
        break;
      }
    }
    if (!route[k]) return {};
  }
  return route;
}

std::vector<NaviNode*> NodeRouteInRegion(NaviNode* start, NaviNode* end) {
  Layers<NaviNode> layers;
  const bool found = BuildLayers(start, end, layers, [](NaviNode* n, auto append) {
    for (NaviNode* m : n->Nodes) append(m);
  });
  if (!found) return {};
  return ReadBack(layers, end, [](NaviNode* a, NaviNode* b) { return a->IsConnected(b); });
}

}  // namespace

std::vector<NaviRegion*> NaviPathFinder::GetPathRegionList(NaviNode* _start, NaviNode* _end) {
  if (!_start || !_end || _start->region == _end->region) return {};
  Layers<NaviRegion> layers;
  const bool found = BuildLayers(_start->region, _end->region, layers, [](NaviRegion* r, auto append) {
    for (NaviNode* entrance : r->EntranceNodes) append(entrance->region);
  });
  if (!found) return {};
  return ReadBack(layers, _end->region, [](NaviRegion* a, NaviRegion* b) { return a->IsConnected(b); });
}

std::vector<NaviNode*> NaviPathFinder::GetPathNodeList(NaviNode* _start, NaviNode* _end) {
  if (!_start || !_end) return {};
  if (_start == _end) return {_start};
  if (_start->region == _end->region) return NodeRouteInRegion(_start, _end);

  const std::vector<NaviRegion*> regions = GetPathRegionList(_start, _end);
  if (regions.empty()) return {};
  std::vector<NaviNode*> route;
  for (size_t i = 0; i < regions.size(); ++i) {
    NaviRegion* r = regions[i];
    NaviNode* from = r == _start->region ? _start : r->GetRegionBridgeNode(regions[i - 1], true);
    NaviNode* to = (r == _end->region && r != _start->region) ? _end
                   : i + 1 < regions.size()                   ? r->GetRegionBridgeNode(regions[i + 1], true)
                                                              : nullptr;
    if (!from || !to) return {};
    std::vector<NaviNode*> segment = NodeRouteInRegion(from, to);
    if (segment.empty()) return {};
    route.insert(route.end(), segment.begin(), segment.end());
  }
  return route;
}
