/*
 * Keeps one region's element lists and answers questions about them by position, step or
 * neighbour. OnEditor_Restore rebuilds the lists from the scene tree and ends in OnEditor_Init,
 * which writes the back pointers, raises the steps and ties objects to nodes. IsConnected and
 * GetRegionBridgeNode rely on those region pointers, so the layout pass has to come first. Opening
 * runs from the region down to its nodes and objects. Lookups return null when nothing fits.
 */
#include "island/NaviRegion.h"

#include <algorithm>
#include <limits>

#include "island/NaviLand.h"
#include "island/NaviNode.h"
#include "island/NaviObject.h"
#include "island/NaviSit.h"
#include "island/SwimNode.h"

namespace {

// Depth first, a parent before its children; the root itself is not tested. A match is searched
// too, so nested elements are found. It only appends, so callers clear the list first.
template <typename T>
void CollectUnder(engine::SceneObject* node, std::vector<T*>& out) {
  for (size_t i = 0; i < node->childCount(); ++i) {
    engine::SceneObject* c = node->child(i);
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    CollectUnder(c, out);
  }
}

// Measures in x and y only and gives null for an empty list. Open state is not looked at, so a
// closed node can be the answer.
template <typename T>
T* Nearest(const std::vector<T*>& list, engine::Vec3 p) {
  T* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  for (T* e : list) {
    const float d = (e->position().xy() - p.xy()).Length();
    if (d < bestDist) {  // strict: the earlier one wins a tie
      best = e;
      bestDist = d;
    }
  }
  return best;
}

}  // namespace

void NaviRegion::Open(bool _bForce) {
  Navi::Open(_bForce);
  for (NaviNode* n : Nodes) n->Init();
  for (NaviObject* o : Objects) o->Init();
}

// An already open region goes through Open again, so its nodes and objects are initialised as
// well.
void NaviRegion::Init() {
  if (!IsOpen())
    Show(false);
  else
    Open(true);
}

bool NaviRegion::OpenRegion(int _step) {
  // The match is exact: a region of step 3 ignores 2 and 4 and changes nothing.
  if (_step != step) return false;
  // The region opens before the land step is raised: its elements compare with the new step.
  if (land) land->openingStep = _step;
  Open(false);
  // The override holds only while Open runs.
  if (land) land->openingStep = -1;
  return true;
}

bool NaviRegion::OpenObjects(int _step) {
  bool any = false;
  for (NaviObject* o : Objects) {
    if (o->step != _step) continue;
    o->Open(false);
    any = true;
  }
  return any;
}

std::vector<NaviNode*> NaviRegion::GetOpenNodeList(bool _bWithBridge) const {
  std::vector<NaviNode*> list;
  AppendOpenNodes(_bWithBridge, list);
  return list;
}

// Does not clear the list, so the nodes of several regions can be gathered in one.
void NaviRegion::AppendOpenNodes(bool _bWithBridge, std::vector<NaviNode*>& _list) const {
  for (NaviNode* n : Nodes)
    if (n->IsOpen() && (_bWithBridge || !n->isBredge)) _list.push_back(n);
}

// Where open nodes overlap, the first in list order wins.
NaviNode* NaviRegion::GetOnNode(engine::Vec3 _vPos) const {
  for (NaviNode* n : Nodes)
    if (n->IsOpen() && n->IsIn(_vPos)) return n;
  return nullptr;
}

// Water areas are tested by position alone, without the open check the nodes get.
SwimNode* NaviRegion::GetOnSwimNode(engine::Vec3 _vPos) const {
  for (SwimNode* s : swimNodes)
    if (s->IsIn(_vPos)) return s;
  return nullptr;
}

// Takes the first match in list order, not the closest one below the position.
NaviNode* NaviRegion::GetUpNode(engine::Vec3 _vPos) const {
  for (NaviNode* n : Nodes)
    if (n->IsOpen() && n->IsXLine(_vPos) && n->position().y < _vPos.y) return n;
  return nullptr;
}

SwimNode* NaviRegion::GetUpSwimNode(engine::Vec3 _vPos) const {
  for (SwimNode* s : swimNodes)
    if (s->IsXLine(_vPos) && s->position().y < _vPos.y) return s;
  return nullptr;
}

NaviObject* NaviRegion::GetOnObject(engine::Vec3 _vPos) const {
  for (NaviNode* n : Nodes) {
    if (!n->IsOpen()) continue;
    if (NaviObject* o = n->GetOnObject(_vPos)) return o;
  }
  return nullptr;
}

NaviNode* NaviRegion::GetNearestNode(engine::Vec3 _vPos) const {
  return Nearest(Nodes, _vPos);
}

SwimNode* NaviRegion::GetNearestSwimNode(engine::Vec3 _vPos) const {
  return Nearest(swimNodes, _vPos);
}

SwimDoor* NaviRegion::GetNearestSwimDoor(engine::Vec3 _vPos) const {
  return Nearest(swimDoors, _vPos);
}

// Sees direct neighbours only, through the region pointers that the other region's OnEditor_Init
// sets.
bool NaviRegion::IsConnected(const NaviRegion* _region) const {
  for (NaviNode* n : EntranceNodes)
    if (n->region == _region) return true;
  return false;
}

NaviNode* NaviRegion::GetRegionBridgeNode(const NaviRegion* _region, bool _in) const {
  for (NaviNode* entrance : EntranceNodes) {
    if (entrance->region != _region) continue;
    if (!_in) return entrance;
    // Steps back from the far side of the crossing to a linked node of this region. If this
    // entrance has none, the next entrance is tried.
    for (NaviNode* n : entrance->Nodes)
      if (n->region == this) return n;
  }
  return nullptr;
}

// --- layout rules ---------------------------------------------------------------------------

void NaviRegion::OnEditor_ConnectingNode(const std::vector<NaviNode*>& _landNodes) {
  for (NaviNode* n : Nodes) n->OnEditor_ConnectingNodes(_landNodes);
}

void NaviRegion::OnEditor_Restore() {
  Nodes.clear();
  swimNodes.clear();
  swimDoors.clear();
  Objects.clear();
  CollectUnder(this, Nodes);
  CollectUnder(this, swimNodes);
  CollectUnder(this, swimDoors);
  CollectUnder(this, Objects);
  EntranceNodes.clear();
  for (NaviNode* n : Nodes) {
    NaviNode* entrance = n->GetEntranceNode();
    // Several nodes can share one entrance node, which is listed once.
    if (entrance && std::find(EntranceNodes.begin(), EntranceNodes.end(), entrance) == EntranceNodes.end())
      EntranceNodes.push_back(entrance);
  }
  OnEditor_Init();
}

void NaviRegion::OnEditor_Init() {
  for (NaviNode* n : Nodes) {
    n->region = this;
    // An element cannot open before its region: with region step 3, a node at 1 becomes 3 and one
    // at 5 stays 5. Running this again changes nothing more.
    n->step = std::max(n->step, step);
    // The object loop below fills this again; without the clear, a second run would list objects
    // twice.
    n->Objects.clear();
  }
  for (SwimNode* s : swimNodes) {
    s->region = this;
    s->step = std::max(s->step, step);
  }
  for (SwimDoor* d : swimDoors) {
    d->step = std::max(d->step, step);
    NaviNode* best = nullptr;
    float bestValue = std::numeric_limits<float>::max();
    for (NaviNode* n : Nodes) {
      // Measured from the edge of the node's range: distance 3 with range 2 gives 1 and beats
      // distance 2 with range 0.5, which gives 1.5.
      const float v = d->DistWith(n->position()) - n->range;
      if (v < bestValue) {
        best = n;
        bestValue = v;
      }
    }
    d->ToNode = best;
  }
  for (NaviObject* o : Objects) {
    // Must follow the node loop: the parent's step is already raised, so the object inherits at
    // least the region's step. Without nodes the parent is null and the object keeps its own step.
    o->parentNode = GetNearestNode(o->position());
    if (o->parentNode) {
      o->step = std::max(o->step, o->parentNode->step);
      o->parentNode->Objects.push_back(o);
    }
    o->Seats.clear();
    CollectUnder(o, o->Seats);
    for (NaviSit* s : o->Seats) s->parentObj = o;
  }
}
