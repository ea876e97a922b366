/*
 * Carries a cat through water: a finished fall makes Drop send it swimming to the region's nearest
 * door, and the door's own handler passes it to the land node when the swim ends. A departing cat
 * takes the same door, but through DepartAction.
 */
#include "island/SwimNode.h"

#include "island/NaviNode.h"
#include "island/NaviRegion.h"

bool SwimNode::IsIn(engine::Vec3 _vPos) const {
  // The position is the rectangle's centre and the edges count as inside: y 2 with height 4 covers
  // 0 to 4, so GetHeight gives 4.
  const engine::Vec3 p = position();
  return IsXLine(_vPos) && p.y - size.y / 2 <= _vPos.y && _vPos.y <= p.y + size.y / 2;
}

bool SwimNode::IsXLine(engine::Vec3 _vPos) const {
  const engine::Vec3 p = position();
  return p.x - size.x / 2 <= _vPos.x && _vPos.x <= p.x + size.x / 2;
}

float SwimNode::GetHeight() const {
  return position().y + size.y / 2;
}

engine::Vec3 SwimNode::GetFallingPos(const NaviCat* _cat) const {
  const engine::Vec3 cat = _cat->CatPosition();
  return {cat.x, GetHeight(), cat.z};
}

void SwimNode::Drop(NaviCat* _cat) {
  _cat->ChangeSortingGroup(0);
  // Without a region there is no door to look up, so the cat gets its sorting group but no swim.
  if (!region) return;
  if (SwimDoor* door = region->GetNearestSwimDoor(_cat->CatPosition()))
    _cat->Move(EAction::Swim, door->position(), door);
}

void SwimNode::OnFinishedAction(NaviCat* _cat, EAction _state) {
  switch (_state) {
    case EAction::Fall:
      Drop(_cat);
      break;
    case EAction::Depart:
      if (region) {
        if (SwimDoor* door = region->GetNearestSwimDoor(_cat->CatPosition()))
          _cat->DepartAction(door->ToNode, door->position(), EAction::Swim);
      }
      break;
    default:
      break;
  }
}

float SwimDoor::DistWith(engine::Vec3 _vPos) const {
  return (position().xy() - _vPos.xy()).Length();
}

void SwimDoor::OnFinishedAction(NaviCat* _cat, EAction _state) {
  switch (_state) {
    case EAction::Swim:
      if (ToNode) ToNode->Comming(_cat, nullptr);
      break;
    case EAction::Depart:
      _cat->DepartAction(ToNode, position(), EAction::Swim);
      break;
    default:
      break;
  }
}
