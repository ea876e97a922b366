/*
 * Converts points between pixels and the two logical spaces, each pair of methods being inverses,
 * with y turned over.
 */
#include "engine/Camera.h"

namespace engine {

Vec2 OrthoCamera::ScreenToWorld(Vec2 screen) const {
  const float ppu = pixelsPerUnit();
  // With the default 540 x 960 viewport and size 5 a unit is 96 pixels, so pixel (270, 0) lies 5
  // units above the camera.
  return {position_.x + (screen.x - viewport_.x / 2) / ppu, position_.y - (screen.y - viewport_.y / 2) / ppu};
}

Vec2 OrthoCamera::WorldToScreen(Vec2 world) const {
  const float ppu = pixelsPerUnit();
  return {viewport_.x / 2 + (world.x - position_.x) * ppu, viewport_.y / 2 - (world.y - position_.y) * ppu};
}

Vec2 InterfaceCamera::ScreenToInterface(Vec2 screen) const {
  const float ppu = pixelsPerUnit();
  return {(screen.x - viewport_.x / 2) / ppu, -(screen.y - viewport_.y / 2) / ppu};
}

Vec2 InterfaceCamera::InterfaceToScreen(Vec2 ui) const {
  const float ppu = pixelsPerUnit();
  return {viewport_.x / 2 + ui.x * ppu, viewport_.y / 2 - ui.y * ppu};
}

}  // namespace engine
