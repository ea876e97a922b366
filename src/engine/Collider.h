#pragma once
// World colliders on named layers, answering point ray casts top-most first.

#include <string_view>
#include <vector>

#include "engine/SceneObject.h"

namespace engine {

class Collider : public SceneObject {
 public:
  enum class Shape { Circle, Box };
  explicit Collider(std::string name = "Collider", Shape shape = Shape::Circle)
      : SceneObject(std::move(name)), shape_(shape) {}
  Shape shape() const { return shape_; }
  void SetCircle(float radius) {
    shape_ = Shape::Circle;
    radius_ = radius;
  }
  void SetBox(Vec2 size) {
    shape_ = Shape::Box;
    box_ = size;
  }
  float radius() const { return radius_; }
  Vec2 boxSize() const { return box_; }
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o) { offset_ = o; }
  // Higher is nearer the viewer; ray casts answer the highest first.
  int order() const { return order_; }
  void SetOrder(int o) { order_ = o; }
  bool Contains(Vec2 world) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Shape shape_;
  float radius_ = 0.5f;
  Vec2 box_{1, 1};
  Vec2 offset_{0, 0};
  int order_ = 0;
};

class Physics {
 public:
  // Fills `hits` (cleared first) with the active colliders on `layer` that
  // contain the point, top-most first. An empty layer name matches every layer.
  void RaycastPoint(Vec2 world, std::string_view layer, std::vector<Collider*>& hits) const;
  Collider* RaycastFirst(Vec2 world, std::string_view layer) const;

  void Register(Collider* c);
  void Unregister(Collider* c);

 private:
  std::vector<Collider*> colliders_;
};

}  // namespace engine
