/*
 * Places a point relative to an element's circle, compares the element's step with the land's, and
 * shows the element at once or through the map's opening effect.
 */
#include "island/Navi.h"

#include <cmath>

#include "island/MapManager.h"
#include "island/NaviLand.h"

void Navi::Open(bool _bForce) {
  if (_bForce)
    Show(true);
  else
    OpenEffect();
}

bool Navi::IsIn(engine::Vec3 _vPos) const {
  return DistWith(_vPos) < range;
}

bool Navi::IsXLine(engine::Vec3 _vPos) const {
  const float x = position().x;
  return x - range <= _vPos.x && _vPos.x <= x + range;
}

float Navi::DistWith(engine::Vec3 _vPos) const {
  return (position().xy() - _vPos.xy()).Length();
}

float Navi::DistXWith(engine::Vec3 _vPos) const {
  return std::fabs(position().x - _vPos.x);
}

float Navi::GetHeight() const {
  return position().y + range;
}

// An element without area, land or map stays as it is: no effect starts, and nothing shows it
// here.
void Navi::OpenEffect() {
  if (range <= 0) return;
  if (land && land->map) land->map->StartOpening(this);
}

bool Navi::IsOpen() const {
  return land && land->LandStep() >= step;
}

// X_Up and X_Down mean outside the circle but within its width.
EFrom Navi::Is(engine::Vec3 _vPos) const {
  if (IsIn(_vPos)) return EFrom::In;
  if (!IsXLine(_vPos)) return EFrom::Far;
  return position().y < _vPos.y ? EFrom::X_Up : EFrom::X_Down;
}

void Navi::Show(bool _shown) {
  if (_shown) SetRenderersAlpha(1);
  SetActive(_shown);
}

void Navi::SetRenderersAlpha(float _alpha) {
  for (engine::WorldSprite* r : renderers) r->SetAlpha(_alpha);
}
