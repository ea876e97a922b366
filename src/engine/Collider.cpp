/*
 * Answers which colliders lie under a point. Colliders enter the Physics list when enabled and
 * leave it when disabled, so ray casts see only active ones. The list holds plain pointers and
 * does not own them.
 */
#include "engine/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {

bool Collider::Contains(Vec2 world) const {
  // Testing in local space lets the object's own transform apply to the shape; edges count as
  // inside.
  const Vec2 local = InverseTransformPoint(world) - offset_;
  if (shape_ == Shape::Circle) return local.x * local.x + local.y * local.y <= radius_ * radius_;
  return std::fabs(local.x) <= box_.x / 2 && std::fabs(local.y) <= box_.y / 2;
}

void Collider::OnEnable() {
  engine().physics().Register(this);
}
void Collider::OnDisable() {
  engine().physics().Unregister(this);
}

void Physics::Register(Collider* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void Physics::Unregister(Collider* c) {
  std::erase(colliders_, c);
}

void Physics::RaycastPoint(Vec2 world, std::string_view layer, std::vector<Collider*>& hits) const {
  hits.clear();
  // Walked backwards so that the stable sort leaves later registrations first among equal orders.
  for (auto it = colliders_.rbegin(); it != colliders_.rend(); ++it) {
    if (!layer.empty() && (*it)->layer() != layer) continue;
    if ((*it)->Contains(world)) hits.push_back(*it);
  }
  // Nearest first; among equals the one registered last (drawn last) first.
  std::stable_sort(hits.begin(), hits.end(), [](Collider* a, Collider* b) { return a->order() > b->order(); });
}

Collider* Physics::RaycastFirst(Vec2 world, std::string_view layer) const {
  Collider* best = nullptr;
  for (Collider* c : colliders_) {
    if (!layer.empty() && c->layer() != layer) continue;
    // `>=` lets a later collider win a tie, which matches the first hit of RaycastPoint.
    if (c->Contains(world) && (!best || c->order() >= best->order())) best = c;
  }
  return best;
}

}  // namespace engine
