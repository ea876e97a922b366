/*
 * Holds one cat at a time and decides what follows when its action ends. Use and Drop refuse a
 * taken seat; OnFinishedAction then keeps the cat playing states here or hands it on to the parent
 * object.
 */
#include "island/NaviSit.h"

#include "core/GameDefine.h"
#include "island/NaviNode.h"
#include "island/NaviObject.h"

float NaviSit::DistWith(engine::Vec3 _vPos) const {
  return (position().xy() - _vPos.xy()).Length();
}

bool NaviSit::Use(NaviCat* _cat) {
  if (cat) return false;
  cat = _cat;
  return true;
}

void NaviSit::ExitCat() {
  if (!cat) return;
  NaviCat* seated = cat;
  // The seat stays taken while the action is stopped; the Force case does not free it, so that is
  // done afterwards.
  seated->ForceStopAction();
  cat = nullptr;
}

void NaviSit::Drop(NaviCat* _cat) {
  if (cat) return;
  cat = _cat;
  // Reuses the Fall case, which puts the cat on the seat and starts a state.
  OnFinishedAction(_cat, EAction::Fall);
}

void NaviSit::OnFinishedAction(NaviCat* _cat, EAction _state) {
  switch (_state) {
    case EAction::Normal:
      // At 70 percent the cat stays for another state; otherwise it leaves as an Exit.
      if (GameDefine::RandomPercent(70)) {
        _cat->PlayRandomState(this);
      } else {
        cat = nullptr;
        if (parentObj) parentObj->OnFinishedAction(_cat, EAction::Exit);
      }
      break;
    case EAction::Move:
    case EAction::Fall:
    case EAction::Jump:
      _cat->PlaceAt(position());
      _cat->PlayRandomState(this);
      break;
    case EAction::Touch:
      cat = nullptr;
      if (parentObj) parentObj->OnFinishedAction(_cat, EAction::Touch);
      break;
    case EAction::Force:
      if (parentObj) parentObj->OnFinishedAction(_cat, EAction::Exit);
      break;
    case EAction::Depart:
      cat = nullptr;
      if (parentObj) {
        if (NaviNode* node = parentObj->parentNode) {
          node->RemoveCat(_cat);
          _cat->DepartAction(node, parentObj->DoorPosition(), EAction::Jump);
        }
      }
      break;
    default:
      break;
  }
}
