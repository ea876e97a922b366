/*
 * Runs the loop that keeps cats moving over the island: a cat enters a node's list through Born,
 * Comming or Drop, is given an action, and the end of that action comes back through
 * OnFinishedAction, which picks the next one. Leaving goes through Exiting, which hands the cat to
 * an open neighbour's Comming. The choices come from random draws, the crowd limit, the bridge
 * flag and the objects hanging on the node.
 */
#include "island/NaviNode.h"

#include <algorithm>
#include <cmath>

#include "core/GameDefine.h"
#include "engine/Engine.h"
#include "island/NaviObject.h"
#include "island/NaviRegion.h"

// A zero range returns before any draw, so it leaves the random sequence untouched. In square mode
// the distance stops at 0.7 of the range, which keeps the point inside the square inscribed in the
// circle, whose half side is about 0.707 of the range.
engine::Vec3 RandomPosInCircle(engine::Vec3 _center, float _range, bool _inSquare) {
  if (_range == 0) return _center;
  engine::Random& random = engine::Engine::Get().random();
  const float angle = static_cast<float>(random.Range(0, 360)) * engine::kDegToRad;
  const float distance = random.Range(0.0f, _inSquare ? 0.7f * _range : _range);
  return _center + engine::Vec3{std::cos(angle), std::sin(angle), 0} * distance;
}

void NaviNode::Init() {
  // The run-time lists grow here once, not while cats walk in and out.
  cats.reserve(kCatsReserved);
  // GetRandomNextNode adds at most one entry per neighbour, so this capacity is enough.
  tempNode.reserve(Nodes.size());
  Show(IsOpen());
}

engine::Vec3 NaviNode::GetRandomPos(bool _inSquare) const {
  return RandomPosInCircle(position(), range, _inSquare);
}

engine::Vec3 NaviNode::GetFallingPos(const NaviCat* _cat) const {
  const engine::Vec3 cat = _cat->CatPosition();
  return {cat.x, GetRandomPos(true).y, cat.z};
}

NaviObject* NaviNode::GetOnObject(engine::Vec3 _vPos) const {
  for (NaviObject* o : Objects)
    if (o->IsOpen() && o->IsDropAble(_vPos)) return o;
  return nullptr;
}

bool NaviNode::IsConnected(const NaviNode* _node) const {
  return std::find(Nodes.begin(), Nodes.end(), _node) != Nodes.end();
}

NaviNode* NaviNode::GetEntranceNode() const {
  for (NaviNode* n : Nodes)
    if (n->region != region) return n;
  return nullptr;
}

NaviNode* NaviNode::GetRandomNextNode() {
  tempNode.clear();
  for (NaviNode* n : Nodes)
    if (n->IsOpen()) tempNode.push_back(n);
  // The node of the latest arrival is dropped only when another open one remains, so a dead end
  // still sends the cat back. lastNode belongs to the node, not to a cat: a later arrival changes
  // it for the cats already here.
  if (tempNode.size() > 1) {
    auto last = std::find(tempNode.begin(), tempNode.end(), lastNode);
    if (last != tempNode.end()) tempNode.erase(last);
  }
  if (tempNode.empty()) return nullptr;
  return tempNode[engine::Engine::Get().random().Range(0, static_cast<int>(tempNode.size()))];
}

// The asking cat is already in the list, so with MaxCount 3 the fourth cat is the first to be
// over.
bool NaviNode::IsOverCount() const {
  return MaxCount != 0 && static_cast<int32_t>(cats.size()) > MaxCount;
}

bool NaviNode::RequestUseObject(NaviCat* _cat) {
  for (NaviObject* o : Objects)
    if (o->IsUseable()) return o->Use(_cat);
  return false;
}

void NaviNode::Born(NaviCat* _cat) {
  cats.push_back(_cat);
  lastNode = nullptr;
  _cat->PlaceAt(GetRandomPos(false));
  OnFinishedAction(_cat, EAction::Normal);
}

// The cat is listed before it walks, so it counts towards the limit while still on its way. On a
// bridge the test stops before the draw. When an object takes the cat, that object has already
// ordered the walk to its door.
void NaviNode::Comming(NaviCat* _cat, NaviNode* _exitNode) {
  cats.push_back(_cat);
  lastNode = _exitNode;
  if (!isBredge && GameDefine::RandomPercent(70) && RequestUseObject(_cat)) return;
  _cat->Move(EAction::Move, GetRandomPos(false), this);
}

void NaviNode::Exiting(NaviCat* _cat) {
  RemoveCat(_cat);
  if (NaviNode* next = GetRandomNextNode()) next->Comming(_cat, this);
}

void NaviNode::Drop(NaviCat* _cat) {
  _cat->ChangeSortingGroup(0);
  cats.push_back(_cat);
  OnFinishedAction(_cat, EAction::Move);
}

void NaviNode::RemoveCat(NaviCat* _cat) {
  auto it = std::find(cats.begin(), cats.end(), _cat);
  if (it != cats.end()) cats.erase(it);
}

// On a node that is neither a bridge nor over its limit, 30 % of cats leave. If no object takes
// the others, 70 % of them (49 % of all) play a state and 21 % stroll within the circle.
void NaviNode::OnFinishedAction(NaviCat* _cat, EAction _state) {
  switch (_state) {
    case EAction::Normal:
    case EAction::Move:
      // The 30 % draw is made first, always.
      if (GameDefine::RandomPercent(30) || IsOverCount() || isBredge) {
        Exiting(_cat);
      } else if (!RequestUseObject(_cat)) {
        if (GameDefine::RandomPercent(70))
          _cat->PlayRandomState(this);
        else
          _cat->Move(EAction::Move, GetRandomPos(false), this);
      }
      break;
    case EAction::Fall:
      Drop(_cat);
      break;
    // No object is requested here, so a cat coming from one first walks or leaves instead of
    // sitting straight down again.
    case EAction::Object:
      if (GameDefine::RandomPercent(30) || IsOverCount())
        Exiting(_cat);
      else
        _cat->Move(EAction::Move, GetRandomPos(false), this);
      break;
    case EAction::Touch:
      RemoveCat(_cat);
      break;
    case EAction::Depart:
      RemoveCat(_cat);
      _cat->DepartAction(this);
      break;
    default:
      break;
  }
}

// Circles that just touch count: ranges 2 and 3 link at distance 5. Depth is ignored, and
// IsConnected keeps a node listed twice from being linked twice.
void NaviNode::OnEditor_ConnectingNodes(const std::vector<NaviNode*>& _landNodes) {
  Nodes.clear();
  for (NaviNode* n : _landNodes) {
    if (n == this || IsConnected(n)) continue;
    if ((position().xy() - n->position().xy()).Length() <= range + n->range) Nodes.push_back(n);
  }
}
