#pragma once
// NaviCat: what the navigation graph asks of a cat. The cat figure implements
// it; the graph's handlers decide the cat's next action through these calls.
// NaviHandler: an element of the graph that a cat calls back when its current
// action ends (the cat's action-end callback).

#include "core/GameEnums.h"
#include "engine/Math.h"

class NaviCat;
class NaviNode;

class NaviHandler {
 public:
  virtual ~NaviHandler() = default;
  // The cat's action `_state` has ended; the element chooses what comes next.
  virtual void OnFinishedAction(NaviCat* _cat, EAction _state) = 0;
};

class NaviCat {
 public:
  virtual ~NaviCat() = default;
  virtual engine::Vec3 CatPosition() const = 0;
  // Places the cat at once (no move).
  virtual void PlaceAt(engine::Vec3 _pos) = 0;
  // Idles in a random pose, then calls `_callback` with Normal.
  virtual void PlayRandomState(NaviHandler* _callback) = 0;
  // Moves in a straight line to `_goal`, then calls `_callback` with `_action`.
  virtual void Move(EAction _action, engine::Vec3 _goal, NaviHandler* _callback) = 0;
  // Stops the current action and calls the current callback with Force.
  virtual void ForceStopAction() = 0;
  // Leaves the island from `_start`.
  virtual void DepartAction(NaviNode* _start) = 0;
  // Leaves the island from `_start`, first moving to `_startPos` with `_action`.
  virtual void DepartAction(NaviNode* _start, engine::Vec3 _startPos, EAction _action) = 0;
  // 1 while held over the other cats, 0 otherwise.
  virtual void ChangeSortingGroup(int _iOrder) = 0;

  // The player's hand on the cat (island input).
  virtual bool IsTouchable() const = 0;
  virtual void TouchAction() = 0;
  // Carries a held cat by a world-space movement.
  virtual void TouchMove(engine::Vec3 _addVector) = 0;
  // Releases a held cat.
  virtual void FallMove() = 0;
};
