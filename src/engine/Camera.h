#pragma once
// The two cameras: the orthographic world camera and the interface camera.
// Screen points are pixels with y down, as the window reports them.

#include "engine/Math.h"

namespace engine {

class OrthoCamera {
 public:
  Vec2 position() const { return position_; }
  void SetPosition(Vec2 p) { position_ = p; }
  // Half the visible height, in world units.
  float orthographicSize() const { return size_; }
  void SetOrthographicSize(float s) { size_ = s > 0.01f ? s : 0.01f; }
  void SetViewport(Vec2 pixels) { viewport_ = pixels; }
  Vec2 viewport() const { return viewport_; }
  float pixelsPerUnit() const { return viewport_.y / (2 * size_); }

  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;

 private:
  Vec2 position_{0, 0};
  float size_ = 5;
  Vec2 viewport_{540, 960};
};

// Maps the interface's logical space (height `logicalHeight`, origin at the
// screen centre, y up) to pixels.
class InterfaceCamera {
 public:
  void SetViewport(Vec2 pixels) { viewport_ = pixels; }
  Vec2 viewport() const { return viewport_; }
  float logicalHeight() const { return logicalHeight_; }
  void SetLogicalHeight(float h) { logicalHeight_ = h; }
  float logicalWidth() const { return logicalHeight_ * viewport_.x / viewport_.y; }
  float pixelsPerUnit() const { return viewport_.y / logicalHeight_; }

  Vec2 ScreenToInterface(Vec2 screen) const;
  Vec2 InterfaceToScreen(Vec2 ui) const;

 private:
  Vec2 viewport_{540, 960};
  float logicalHeight_ = 1280;
};

}  // namespace engine
