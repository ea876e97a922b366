/*
 * Moves one orthographic camera by writing its position and size, then reporting the new values to
 * UIManager. Place and Resize only write, so the matching Tell calls have to follow them. Finger
 * input writes the camera directly, and its end starts a routine: a glide after a pan, a return to
 * the size limits after a zoom. Four flags settle who may write: isAni shuts out pan and zoom
 * input during a flight, and a free move starts only when all four are clear.
 */
#include "island/WorldCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "ui/UIManager.h"

namespace {

// A size this close to a limit counts as on it: the spring-back's approach never quite gets there.
constexpr float kSizeEpsilon = 1e-3f;
// A release later than this after the last pan step gives no glide.
constexpr float kPanGlideWindow = 0.2f;
// Tied to the factor 1 - 2 * t in ProcessMoveUpdate, which reaches 0 at t = 0.5; a longer time
// would make the glide run backwards.
constexpr float kGlideTime = 0.5f;

}  // namespace

engine::OrthoCamera& WorldCamera::Cam() {
  return cam ? *cam : engine().worldCamera();
}
const engine::OrthoCamera& WorldCamera::Cam() const {
  return cam ? *cam : engine().worldCamera();
}

float WorldCamera::MiniZoomConstant() const {
  const float scale = UIManager::IsValid() ? UIManager::instance().Scale.y : 1.0f;
  return miniZoomConstant * scale;
}

engine::Vec3 WorldCamera::Position() const {
  return {Cam().position(), 0};
}

float WorldCamera::Size() const {
  return Cam().orthographicSize();
}

void WorldCamera::TellPosition() {
  if (UIManager::IsValid()) UIManager::instance().Update3DCamera(Position());
}

void WorldCamera::TellSize() {
  if (UIManager::IsValid()) UIManager::instance().Update3DCamera(Size());
}

void WorldCamera::Place(engine::Vec3 _pos) {
  Cam().SetPosition(_pos.xy());
}

void WorldCamera::Resize(float _size) {
  Cam().SetOrthographicSize(_size);
}

void WorldCamera::SetView(engine::Vec3 _position, float _zoom) {
  Place(_position);
  Resize(_zoom);
  TellPosition();
  TellSize();
}

void WorldCamera::SetMoveRect(float _left, float _top, float _right, float _bottom) {
  MoveRect[0] = _left;
  MoveRect[1] = _top;
  MoveRect[2] = _right;
  MoveRect[3] = _bottom;
}

engine::Vec3 WorldCamera::CheckCamMoveRect(engine::Vec3 _pos) const {
  // The small view looks lower by this much, so both vertical limits move down with it. With size
  // 5 and a constant of 0.656 the shift is 3.28, and a top limit of 10 becomes 6.72.
  const float shift = Mini ? Size() * MiniZoomConstant() : 0;
  if (_pos.x < MoveRect[0]) _pos.x = MoveRect[0];
  if (_pos.y > MoveRect[1] - shift) _pos.y = MoveRect[1] - shift;
  if (_pos.x > MoveRect[2]) _pos.x = MoveRect[2];
  if (_pos.y < MoveRect[3] - shift) _pos.y = MoveRect[3] - shift;
  return _pos;
}

// --- zoom ---------------------------------------------------------------------------------------

void WorldCamera::Zoom(float _fVal) {
  if (isAni) return;
  isZoomUpdate = false;
  const float size = Size() + zoomSpeed * _fVal;
  // A step that would cross a limit is dropped whole, not cut to fit.
  if (size < MinSize || size > MaxSize) return;
  Resize(size);
  TellSize();
  TellPosition();
  if (Mini) MiniZoomMove(_fVal);
}

void WorldCamera::MiniZoomMove(float _fVal) {
  // The shift is proportional to size, so it must change along with it. A pinch value of 200 adds
  // 0.35 to the size and lowers the camera by about 0.23 at interface scale 1.
  const engine::Vec3 p = Position() + engine::Vec3{0, -MiniZoomConstant() * zoomSpeed * _fVal, 0};
  Place(CheckCamMoveRect(p));
  TellPosition();
}

void WorldCamera::ZoomEnd() {
  isZoomUpdate = true;
  StopRoutine(zoomRoutine_);
  zoomRoutine_ = StartRoutine(ProcessZoomUpdate(), "ProcessZoomUpdate");
}

engine::Routine WorldCamera::ProcessZoomUpdate() {
  while (isZoomUpdate) {
    float size = Size();
    const float dt = engine().time().deltaTime();
    // Each pass closes only a dt-sized share of the gap, so the approach slows down: at size 9
    // with a limit of 7 and a 0.02 s frame, the next size is 8.96. Within the epsilon it snaps to
    // the limit. A size already in range passes here at once, which clears isZoomUpdate and lets
    // free moves start again.
    if (size >= MinSize - kSizeEpsilon && size <= MaxSize + kSizeEpsilon) {
      size = std::clamp(size, MinSize, MaxSize);
      isZoomUpdate = false;
    } else if (size < MinSize) {
      size += dt * (MinSize - size);
    } else {
      size -= dt * (size - MaxSize);
    }
    Resize(size);
    TellSize();
    if (!isZoomUpdate) break;
    co_await engine::NextFrame();
  }
}

void WorldCamera::WheelZoom(float _notches, engine::Vec2 _screen) {
  if (isAni || _notches == 0) return;
  isZoomUpdate = false;
  const float size = std::clamp(Size() - wheelZoomStep * _notches, MinSize, MaxSize);
  // Already at the limit: nothing to move or report.
  if (size == Size()) return;
  // The world point under the pointer stays there: move the camera towards it by the size's change.
  const engine::Vec2 before = Cam().ScreenToWorld(_screen);
  Resize(size);
  const engine::Vec2 after = Cam().ScreenToWorld(_screen);
  // The move rectangle has the last word, so near its edge the point under the pointer can slip.
  Place(CheckCamMoveRect(Position() + engine::Vec3{before - after, 0}));
  TellSize();
  TellPosition();
}

// --- pan ----------------------------------------------------------------------------------------

void WorldCamera::Move(engine::Vec3 _vDir) {
  if (isAni) return;
  isMoveUpdate = false;
  const float length = std::sqrt(_vDir.x * _vDir.x + _vDir.y * _vDir.y);
  // A resting finger leaves moveTime alone, so holding still before letting go uses up the glide
  // window.
  if (length < 1e-5f) return;
  // World units per pixel are the same on both axes: the island stays under the finger.
  const float unitsPerPixel = 2 * Size() / Cam().viewport().y;
  // Screen y grows downwards, world y upwards.
  lastMove = engine::Vec3{-_vDir.x, _vDir.y, 0} * unitsPerPixel;
  // At size 5 on a viewport 1000 pixels high a pixel is 0.01 units, so a drag of 30 pixels to the
  // right moves the camera 0.3 to the left. lastMove keeps the step as it was before clamping, for
  // the glide to repeat.
  Place(CheckCamMoveRect(Position() + lastMove));
  TellPosition();
  moveTime = static_cast<float>(engine().time().time());
}

void WorldCamera::MoveEnd() {
  isMoveUpdate = true;
  StopRoutine(moveRoutine_);
  moveRoutine_ = StartRoutine(ProcessMoveUpdate(), "ProcessMoveUpdate");
}

engine::Routine WorldCamera::ProcessMoveUpdate() {
  if (static_cast<float>(engine().time().time()) - moveTime > kPanGlideWindow) {
    isMoveUpdate = false;
    co_return;
  }
  float t = 0;
  while (isMoveUpdate) {
    t += engine().time().deltaTime();
    if (t >= kGlideTime) {
      isMoveUpdate = false;
      break;
    }
    // Repeats the last pan step each frame with fading strength: full at t = 0, half at 0.25.
    // Clamping on every step keeps the glide inside the move rectangle.
    Place(CheckCamMoveRect(Position() + lastMove * (1 - 2 * t)));
    TellPosition();
    co_await engine::NextFrame();
  }
}

// --- flights ------------------------------------------------------------------------------------

float WorldCamera::AniCurve(float _t) {
  const float t = engine::Clamp01(_t);
  // Smoothstep, flat at both ends so flights start and stop softly: 0.25 gives about 0.16 and 0.5
  // gives 0.5.
  return t * t * (3 - 2 * t);
}

void WorldCamera::ChangeMiniZoom(bool _active) {
  if (Mini == _active) return;
  // Switched before the goal is worked out, because CheckCamMoveRect reads Mini to choose the
  // limits.
  Mini = _active;
  const float shift = Size() * MiniZoomConstant();
  const engine::Vec3 goal = CheckCamMoveRect(Position() + engine::Vec3{0, _active ? -shift : shift, 0});
  isAni = true;
  isZoomUpdate = isMoveUpdate = false;
  StopRoutine(aniRoutine_);
  aniRoutine_ = StartRoutine(ProcessAniMove(goal, Size(), 1.4f), "ProcessAniMove");
}

void WorldCamera::CameraAniMove(engine::Vec3 _goal, float _zoom, float _aniTime) {
  // Uses the size at arrival, not the present one, since the shift must fit the view the flight
  // ends in. The goal is not clamped to the move rectangle.
  if (Mini) _goal.y -= MiniZoomConstant() * _zoom;
  isAni = true;
  isZoomUpdate = isMoveUpdate = false;
  // One flight at a time: two would both write the camera.
  StopRoutine(aniRoutine_);
  aniRoutine_ = StartRoutine(ProcessAniMove(_goal, _zoom, _aniTime), "ProcessAniMove");
}

engine::Routine WorldCamera::ProcessAniMove(engine::Vec3 _goal, float _zoom, float _aniTime) {
  isAni = true;
  const engine::Vec3 start = Position();
  const float startSize = Size();
  Place(start);
  Resize(startSize);
  float elapsed = 0;
  while (true) {
    elapsed += engine().time().deltaTime();
    // A time of zero or less gives 2, which leaves the loop at once and jumps to the goal.
    const float f = _aniTime > 0 ? elapsed / _aniTime : 2;
    if (f > 1) break;
    const float p = AniCurve(f);
    Place(start + (_goal - start) * p);
    Resize(startSize + (_zoom - startSize) * p);
    TellPosition();
    TellSize();
    co_await engine::NextFrame();
  }
  // The loop ends past f = 1 without drawing that frame, so the exact goal is written here.
  Place(_goal);
  Resize(_zoom);
  TellPosition();
  TellSize();
  // isAni stays set for one more frame after landing, so input in that frame is still ignored.
  co_await engine::NextFrame();
  isAni = false;
}

void WorldCamera::CameraFreeMove(engine::Vec3 _goal, float _aniTime) {
  // A request made during another movement is dropped, not queued.
  if (isAni || isMoveUpdate || isZoomUpdate || isFreeMove) return;
  if (Mini) _goal.y -= Size() * MiniZoomConstant();
  const engine::Vec3 d = _goal - Position();
  if (d.x * d.x + d.y * d.y < 1e-10f) return;
  isFreeMove = true;
  freeRoutine_ = StartRoutine(ProcessFreeMove(CheckCamMoveRect(_goal), _aniTime), "ProcessFreeMove");
}

void WorldCamera::StopFreeMove() {
  if (!isFreeMove) return;
  StopRoutine(freeRoutine_);
  // The stopped routine can no longer clear the flag itself, and a flag left set would block later
  // free moves.
  isFreeMove = false;
}

engine::Routine WorldCamera::ProcessFreeMove(engine::Vec3 _goal, float _aniTime) {
  const engine::Vec3 start = Position();
  float elapsed = 0;
  while (true) {
    // Checked before each write, so a flight, glide or zoom return that has begun takes the camera
    // over from where it is.
    if (isAni || isMoveUpdate || isZoomUpdate) {
      isFreeMove = false;
      co_return;
    }
    elapsed += engine().time().deltaTime();
    const float f = _aniTime > 0 ? elapsed / _aniTime : 2;
    if (f > 1) break;
    Place(start + (_goal - start) * AniCurve(f));
    TellPosition();
    co_await engine::NextFrame();
  }
  Place(_goal);
  TellPosition();
  co_await engine::NextFrame();
  isFreeMove = false;
}
