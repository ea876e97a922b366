#include "ui/UIIn3D.h"

#include "engine/Engine.h"

void UIIn3D::UpdateTarget(engine::Vec3 _worldScreenPoint) {
  const engine::Vec2 ui = engine().interfaceCamera().ScreenToInterface(_worldScreenPoint.xy());
  SetPosition({ui, 0});
}

void UIIn3D::UpdateScale(float _zoom) {
  if (_zoom <= 0) return;  // a camera never has no size; keep the last scale
  const float s = basicZoom / _zoom;
  SetLocalScale({s, s, 1});
}
