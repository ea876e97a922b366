/*
 * Routes touch events from the TouchObserver to a cat, the interactive objects or the camera.
 * OnPress decides the target: while touchCat is set, drags go to the cat instead of the camera.
 * Otherwise zoom and move record what the touch did to the camera, and OnRelease uses them to send
 * the matching end calls before clearing them. SetTouchEvent has to run after touch exists, as
 * without it nothing is connected.
 */
#include "island/InputManager.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "game/GameManager.h"
#include "island/InteractiveObject.h"
#include "island/NaviCat.h"
#include "island/TouchObserver.h"
#include "island/WorldCamera.h"

void InputManager::Awake() {
  if (!touch) touch = AddChild<TouchObserver>();
}

void InputManager::SetTouchEvent() {
  touchEvent = true;
  if (!touch) return;
  touch->SetEvent([this](ETouchState s) { OnTouchEvent(s); });
  touch->onWheel = [this](float notches, engine::Vec2 screen) { OnWheel(notches, screen); };
  touch->Connect();
}

engine::Vec2 InputManager::WorldPoint(engine::Vec2 _screen) const {
  return engine().worldCamera().ScreenToWorld(_screen);
}

void InputManager::OnTouchEvent(ETouchState _state) {
  if (GameManager::IsValid()) GameManager::instance().ResetScreenSaverTime();
  const engine::Vec2 screen = touch ? touch->ScreenPosition() : lastScreenPos;
  switch (_state) {
    case ETouchState::Press:
      OnPress(screen);
      break;
    case ETouchState::Drag:
      OnDrag(screen);
      break;
    case ETouchState::Release:
      OnRelease();
      break;
  }
}

void InputManager::OnPress(engine::Vec2 _screen) {
  lastScreenPos = _screen;
  // Any touch ends the screen saver's slow flight.
  if (worldCam) worldCam->StopFreeMove();
  const engine::Vec2 world = WorldPoint(_screen);
  engine::Physics& physics = engine().physics();
  touchCat = nullptr;
  physics.RaycastPoint(world, kCatLayer, hits_);
  for (engine::Collider* hit : hits_) {
    // The collider may be a child of the cat or the cat itself, so the parent is tried first and
    // then the collider.
    auto* cat = dynamic_cast<NaviCat*>(hit->parent() ? hit->parent() : hit);
    if (!cat) cat = dynamic_cast<NaviCat*>(hit);
    if (cat && cat->IsTouchable()) {
      touchCat = cat;
      cat->TouchAction();
      break;
    }
  }
  // This pass runs even when a cat was taken, and it has no break, so each interactive object hit
  // reacts. It reuses hits_, so the cat loop must be finished first.
  physics.RaycastPoint(world, kInteractionLayer, hits_);
  for (engine::Collider* hit : hits_) {
    auto* object = dynamic_cast<InteractiveObject*>(hit->parent() ? hit->parent() : hit);
    if (!object) object = dynamic_cast<InteractiveObject*>(hit);
    if (object) object->OnInteraction();
  }
}

void InputManager::OnDrag(engine::Vec2 _screen) {
  if (touchCat) {
    const engine::Vec2 d = WorldPoint(_screen) - WorldPoint(lastScreenPos);
    touchCat->TouchMove({d, 0});
  } else if (touch && touch->TouchCount() == 2) {
    const float d = (touch->TouchScreen(0) - touch->TouchScreen(1)).Length();
    // The first two-finger event only stores the distance, as zoom is still 0. If the fingers then
    // go from 200 to 240 apart, the camera gets 200 - 240 = -40.
    if (zoom != 0 && worldCam) worldCam->Zoom(zoom - d);  // fingers moving apart zoom in
    zoom = d;
  } else if (zoom == 0 && worldCam) {
    // After a pinch the finger left behind does not pan until the touch ends.
    worldCam->Move({_screen - lastScreenPos, 0});
    move = true;
  }
  lastScreenPos = _screen;
}

void InputManager::OnRelease() {
  if (touchCat) {
    touchCat->FallMove();
    touchCat = nullptr;
  }
  if (zoom != 0) {
    zoom = 0;
    if (worldCam) worldCam->ZoomEnd();
  }
  if (move) {
    move = false;
    if (worldCam) worldCam->MoveEnd();
  }
}

void InputManager::OnWheel(float _notches, engine::Vec2 _screen) {
  if (GameManager::IsValid()) GameManager::instance().ResetScreenSaverTime();
  if (touchCat || !worldCam) return;
  worldCam->WheelZoom(_notches, _screen);
}
