#pragma once
// A sprite in the world (island, cats), drawn by the world camera in sorting order.

#include <string>
#include <string_view>

#include "engine/Visual.h"

namespace engine {

class WorldSprite : public Visual {
 public:
  explicit WorldSprite(std::string name = "WorldSprite", std::string sprite = {})
      : Visual(std::move(name)), sprite_(std::move(sprite)) {}
  DrawRole drawRole() const override { return DrawRole::WorldSprite; }
  const std::string& spriteName() const { return sprite_; }
  // Written into the kept name: a new name no longer than an earlier one costs no allocation.
  void SetSpriteName(std::string_view s) { sprite_.assign(s); }
  void ReserveSpriteName(size_t bytes) { sprite_.reserve(bytes); }
  Vec2 size() const { return size_; }  // world units
  void SetSize(Vec2 s) { size_ = s; }
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 p) { pivot_ = p; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int o) { sortingOrder_ = o; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool f) { flipX_ = f; }

 private:
  std::string sprite_;
  Vec2 size_{1, 1};
  Vec2 pivot_{0.5f, 0.5f};
  int sortingOrder_ = 0;
  bool flipX_ = false;
};

}  // namespace engine
