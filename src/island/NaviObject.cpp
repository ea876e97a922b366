/*
 * Takes a cat from its parent node to a seat and hands it back when it is done. Use claims a seat
 * first and then sends the cat to the door; on arrival OnFinishedAction finds the claimed seat and
 * makes the cat jump there, with the seat as the next handler. Most endings are passed to the
 * parent node, which decides what the cat does next.
 */
#include "island/NaviObject.h"

#include "engine/Engine.h"
#include "island/NaviNode.h"
#include "island/NaviSit.h"

void NaviObject::Init() {
  Show(IsOpen());
}

engine::Vec3 NaviObject::DoorPosition() const {
  return door ? door->position() : position();
}

bool NaviObject::IsUseable() const {
  return IsOpen() && GetUseableSeat() != nullptr;
}

bool NaviObject::IsDropAble(engine::Vec3 _vPos) const {
  return GetDropAbleSeat(_vPos) != nullptr;
}

NaviSit* NaviObject::GetUseableSeat() const {
  for (NaviSit* s : Seats)
    if (s->IsUseable()) return s;
  return nullptr;
}

NaviSit* NaviObject::GetUsedSeat(const NaviCat* _cat) const {
  for (NaviSit* s : Seats)
    if (s->IsUsed(_cat)) return s;
  return nullptr;
}

// Takes the first seat in list order whose range holds the point, not the nearest; a point exactly
// at the range is outside.
NaviSit* NaviObject::GetDropAbleSeat(engine::Vec3 _vPos) const {
  for (NaviSit* s : Seats)
    if (s->DistWith(_vPos) < s->range) return s;
  return nullptr;
}

NaviSit* NaviObject::GetRandomSeat() const {
  if (Seats.empty()) return nullptr;
  return Seats[engine::Engine::Get().random().Range(0, static_cast<int>(Seats.size()))];
}

void NaviObject::FreeSeat(const NaviCat* _cat) {
  if (NaviSit* seat = GetUsedSeat(_cat)) seat->cat = nullptr;
}

// The seat must be claimed before the walk: the Move case looks it up with GetUsedSeat, and a cat
// without one is returned to the parent node at the door.
bool NaviObject::Use(NaviCat* _cat) {
  NaviSit* seat = GetUseableSeat();
  if (!seat || !seat->Use(_cat)) return false;
  _cat->Move(EAction::Move, DoorPosition(), this);
  return true;
}

// The cat joins the parent's list first, because later events expect to find it there. With no
// seat under it, it jumps to the door, and the Jump case then passes it to the node.
void NaviObject::Drop(NaviCat* _cat) {
  if (parentNode) parentNode->cats.push_back(_cat);
  _cat->ChangeSortingGroup(0);
  NaviSit* seat = GetDropAbleSeat(_cat->CatPosition());
  if (!seat) {
    OnFinishedAction(_cat, EAction::Exit);
    return;
  }
  // The seat is vacated before the new cat is set down, since GetDropAbleSeat also returns
  // occupied seats.
  seat->ExitCat();
  seat->Drop(_cat);
}

void NaviObject::OnFinishedAction(NaviCat* _cat, EAction _state) {
  switch (_state) {
    case EAction::Move:
      if (NaviSit* seat = GetUsedSeat(_cat))
        _cat->Move(EAction::Jump, seat->position(), seat);
      else if (parentNode)
        parentNode->OnFinishedAction(_cat, EAction::Object);
      break;
    case EAction::Jump:
      if (parentNode) parentNode->OnFinishedAction(_cat, EAction::Object);
      break;
    case EAction::Touch:
      // A cat picked up on its way to the door gives its seat back.
      FreeSeat(_cat);
      if (parentNode) parentNode->OnFinishedAction(_cat, EAction::Touch);
      break;
    case EAction::Force:
      if (parentNode) parentNode->OnFinishedAction(_cat, EAction::Move);
      break;
    case EAction::Exit:
      _cat->Move(EAction::Jump, DoorPosition(), this);
      break;
    case EAction::Depart:
      // Without this the seat would go on being held by a cat that has left.
      FreeSeat(_cat);
      if (parentNode) {
        parentNode->RemoveCat(_cat);
        _cat->DepartAction(parentNode);
      }
      break;
    default:
      break;
  }
}
