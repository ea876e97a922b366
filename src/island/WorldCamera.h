#pragma once
// WorldCamera: the island camera. The player pans it by dragging and zooms it
// by pinching (or with the wheel); the game flies it to places of interest.
// While the card table is on the screen it keeps a small view, shifted so the
// island stays visible above the cards. Every change is passed to the
// interface so that widgets over the island follow.

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

class WorldCamera : public engine::SceneObject {
 public:
  WorldCamera() : engine::SceneObject("WorldCamera") {}

  engine::OrthoCamera* cam = nullptr;  // the engine's world camera when left empty
  float MinSize = 1;
  float MaxSize = 7;
  float MoveRect[4] = {0, 0, 0, 0};  // left, top, right, bottom
  float zoomSpeed = 0.00175f;        // size per pixel of pinch
  float miniZoomConstant = 0.656f;   // vertical shift of the small view per unit of size
  bool isZoomUpdate = false;
  engine::Vec3 lastMove;
  bool isMoveUpdate = false;
  bool isAni = false;
  bool Mini = false;
  bool isFreeMove = false;
  float moveTime = -1000;  // game time of the last pan step
  // Size change of one wheel notch, zooming around the pointer.
  float wheelZoomStep = 0.35f;

  // The small view's shift per unit of size, in the interface's vertical scale.
  float MiniZoomConstant() const;
  engine::Vec3 Position() const;
  float Size() const;

  // Looks at `_position` with orthographic size `_zoom` at once.
  virtual void SetView(engine::Vec3 _position, float _zoom);
  void Zoom(float _fVal);
  void ZoomEnd();
  // Pans by a finger movement of `_vDir` screen pixels (y down): the world follows the finger.
  void Move(engine::Vec3 _vDir);
  void MoveEnd();
  // One wheel notch (`_notches` > 0 zooms in) around a screen point, which stays under the pointer.
  void WheelZoom(float _notches, engine::Vec2 _screen);
  virtual void ChangeMiniZoom(bool _active);
  // An animated flight to `_goal` with size `_zoom`; a new flight replaces one under way.
  virtual void CameraAniMove(engine::Vec3 _goal, float _zoom, float _aniTime);
  // A slow flight that gives way to any other camera movement or touch.
  virtual void CameraFreeMove(engine::Vec3 _goal, float _aniTime);
  void StopFreeMove();
  void SetMoveRect(float _left, float _top, float _right, float _bottom);
  void MiniZoomMove(float _fVal);
  engine::Vec3 CheckCamMoveRect(engine::Vec3 _pos) const;

  // The easing of flights: 0 at 0, 1 at 1.
  static float AniCurve(float _t);

  engine::Routine ProcessZoomUpdate();
  engine::Routine ProcessMoveUpdate();
  engine::Routine ProcessAniMove(engine::Vec3 _goal, float _zoom, float _aniTime);
  engine::Routine ProcessFreeMove(engine::Vec3 _goal, float _aniTime);

 private:
  engine::OrthoCamera& Cam();
  const engine::OrthoCamera& Cam() const;
  void Place(engine::Vec3 _pos);
  void Resize(float _size);
  void TellPosition();
  void TellSize();

  engine::RoutineHandle zoomRoutine_, moveRoutine_, aniRoutine_, freeRoutine_;
};
