#pragma once
// NaviObject: a thing on the island that cats can sit on (a bench, a boat, a
// tree house). It hangs off the nearest node of its region and owns its seats;
// cats enter and leave it through its door.

#include <vector>

#include "island/Navi.h"
#include "island/NaviCat.h"

class NaviNode;
class NaviSit;

class NaviObject : public Navi, public NaviHandler {
 public:
  explicit NaviObject(std::string name = "NaviObject") : Navi(std::move(name)) {}

  NaviNode* parentNode = nullptr;
  engine::SceneObject* door = nullptr;  // where cats enter and leave; none = the object's position
  std::vector<NaviSit*> Seats;

  void Init();
  engine::Vec3 DoorPosition() const;

  bool IsUseable() const;
  bool IsDropAble(engine::Vec3 _vPos) const;
  NaviSit* GetUseableSeat() const;
  NaviSit* GetUsedSeat(const NaviCat* _cat) const;
  NaviSit* GetDropAbleSeat(engine::Vec3 _vPos) const;
  NaviSit* GetRandomSeat() const;
  bool Use(NaviCat* _cat);
  // Gives back the seat `_cat` holds, if any.
  void FreeSeat(const NaviCat* _cat);
  void Drop(NaviCat* _cat);

  void OnFinishedAction(NaviCat* _cat, EAction _state) override;
};
