#pragma once
// NaviNode: a walkable circle of the island. Its neighbours (possibly in other
// regions) are fixed by the layout tool; at run time it keeps the cats assigned
// to it and decides, after each of their actions, where they go next.

#include <vector>

#include "island/Navi.h"
#include "island/NaviCat.h"

class NaviRegion;
class NaviObject;

class NaviNode : public Navi, public NaviHandler {
 public:
  explicit NaviNode(std::string name = "NaviNode") : Navi(std::move(name)) {}

  // Room in `cats` for every cat the island holds at once: the largest step limit (40)
  // and the cats of a portal visit that are still on their way out.
  static constexpr size_t kCatsReserved = 64;

  NaviRegion* region = nullptr;
  int32_t MaxCount = 0;              // most cats before one is sent on; 0 = no limit
  std::vector<NaviNode*> Nodes;      // neighbours
  std::vector<NaviObject*> Objects;  // objects whose parent is this node
  bool isBredge = false;             // cats never linger or sit on a bridge
  std::vector<NaviCat*> cats;        // run time: the cats assigned here
  std::vector<NaviNode*> tempNode;   // run time: scratch of GetRandomNextNode
  NaviNode* lastNode = nullptr;      // run time: where the latest arrival came from

  // Shown when the land step allows it.
  void Init();

  engine::Vec3 GetRandomPos(bool _inSquare) const;
  engine::Vec3 GetFallingPos(const NaviCat* _cat) const;
  NaviObject* GetOnObject(engine::Vec3 _vPos) const;
  bool IsConnected(const NaviNode* _node) const;
  NaviNode* GetEntranceNode() const;
  NaviNode* GetRandomNextNode();
  bool IsOverCount() const;
  bool RequestUseObject(NaviCat* _cat);

  // Entry of cats.
  void Born(NaviCat* _cat);
  void Comming(NaviCat* _cat, NaviNode* _exitNode);
  void Exiting(NaviCat* _cat);
  void Drop(NaviCat* _cat);
  void RemoveCat(NaviCat* _cat);

  void OnFinishedAction(NaviCat* _cat, EAction _state) override;

  // Layout rule: the neighbours are the nodes whose circles touch this one.
  void OnEditor_ConnectingNodes(const std::vector<NaviNode*>& _landNodes);
};

// A uniformly drawn point of a circle (the angle in whole degrees, then the distance).
engine::Vec3 RandomPosInCircle(engine::Vec3 _center, float _range, bool _inSquare);
