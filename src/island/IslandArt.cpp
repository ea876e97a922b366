#include "island/IslandArt.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/Visual.h"
#include "engine/WorldSprite.h"
#include "island/Altar.h"
#include "island/CloudObject.h"
#include "island/NaviLand.h"
#include "island/NaviNode.h"
#include "island/NaviObject.h"
#include "island/NaviRegion.h"
#include "island/Potal.h"
#include "island/SwimNode.h"

namespace IslandArt {

namespace {

constexpr float kShallowGrow = 0.45f;  // how far the light water reaches past the shore
// How far from its origin a wave may paint: half its length and its drift, with a margin.
constexpr float kWaveReach = 0.35f + 0.25f + 0.1f;

engine::WorldSprite* AddSprite(engine::SceneObject* parent, const char* name, std::string sprite, engine::Vec2 size,
                               engine::Vec3 world, int order) {
  auto* s = parent->AddChild<engine::WorldSprite>(name, std::move(sprite));
  s->SetSize(size);
  s->SetPosition(world);
  s->SetSortingOrder(order);
  return s;
}

// The circles of a region's walkable ground (bridges are decks over the water).
std::vector<Circle> GroundCircles(const NaviRegion& r) {
  std::vector<Circle> circles;
  for (NaviNode* n : r.Nodes) {
    if (n->isBredge || n->range <= 0) continue;
    const engine::Vec3 p = n->position();
    circles.push_back({p.x, p.y, n->range});
  }
  return circles;
}

struct Box {
  float left = std::numeric_limits<float>::max(), bottom = left;
  float right = -left, top = -left;
  void Add(float x, float y, float r) {
    left = std::min(left, x - r);
    right = std::max(right, x + r);
    bottom = std::min(bottom, y - r);
    top = std::max(top, y + r);
  }
  bool empty() const { return left > right; }
  engine::Vec2 center() const { return {(left + right) / 2, (bottom + top) / 2}; }
  engine::Vec2 size() const { return {right - left, top - bottom}; }
};

// A sprite of `kind` holding the circles, its box reaching `margin` beyond them, placed over them.
engine::WorldSprite* AddCircleSprite(engine::SceneObject* parent, const char* name, const std::string& kind,
                                     const std::vector<Circle>& circles, float margin, int order) {
  Box box;
  for (const Circle& c : circles) box.Add(c.x, c.y, c.r + margin + 0.05f);
  const engine::Vec2 center = box.center();
  std::vector<Circle> local;
  for (const Circle& c : circles) local.push_back({c.x - center.x, c.y - center.y, c.r});
  return AddSprite(parent, name, CircleSpriteName(kind, box.size(), local), box.size(), {center, 0}, order);
}

void DressRegion(NaviLand& land, NaviRegion& r, int index) {
  const std::vector<Circle> circles = GroundCircles(r);
  if (!circles.empty()) {
    // The shallow water and foam lie under every region's ground, so where two regions
    // meet the later one's shore does not wash over the earlier one's ground.
    const std::string kind = r.drawing.empty() ? "island_ground:sand" : "island_ground:" + r.drawing;
    r.renderers.push_back(AddCircleSprite(&r, "Shore", "island_shore", circles, kShallowGrow, kShoreOrder + index));
    r.renderers.push_back(AddCircleSprite(&r, "Ground", kind, circles, 0.12f, kGroundOrder + index));
  }
  for (NaviNode* n : r.Nodes) {
    if (!n->isBredge) continue;
    n->renderers.push_back(
        AddSprite(n, "Deck", "island_deck", {n->range * 2, n->range * 2}, n->position(), kDeckOrder));
  }
  for (SwimNode* s : r.swimNodes) {
    if (s->drawing != "pond") continue;
    const engine::Vec2 size{s->size.x + 0.2f, s->size.y + 0.2f};
    s->renderers.push_back(AddSprite(s, "Pond", fmt::format("island_pond:{:.2f}:{:.2f}", size.x, size.y), size,
                                     s->position(), kPondOrder));
  }
  for (NaviObject* o : r.Objects) {
    if (o->drawing.empty()) continue;
    o->renderers.push_back(AddSprite(o, "Drawing", "island_obj_" + o->drawing, o->drawingSize, o->position(),
                                     OrderForHeight(o->position().y)));
  }
  // Soft puffs over the ground the region will cover, until it opens.
  auto* fog = land.AddChild<engine::SceneObject>("Fog_" + r.name());
  for (const Circle& c : circles) {
    const float d = c.r * 2.6f;
    AddSprite(fog, "Puff", "island_fog", {d, d * 0.8f}, {c.x, c.y, 0}, kFogOrder);
  }
  land.fogs.push_back(fog);
}

// The shore and deck sprites that reach a wave at `origin`: the shallow water
// reaches kShallowGrow past a ground circle, a deck is a square around its node.
std::vector<const engine::WorldSprite*> HidersOf(const NaviLand& land, engine::Vec2 origin) {
  std::vector<const engine::WorldSprite*> hiders;
  auto reaches = [&](engine::Vec3 p, float r) {
    const float dx = p.x - origin.x, dy = p.y - origin.y;
    return dx * dx + dy * dy < (r + kWaveReach) * (r + kWaveReach);
  };
  for (NaviRegion* r : land.regions) {
    const engine::WorldSprite* shore = r->renderers.empty() ? nullptr : r->renderers.front();
    for (NaviNode* n : r->Nodes) {
      if (n->isBredge) {
        for (engine::WorldSprite* deck : n->renderers)
          if (reaches(n->position(), n->range * 1.42f)) hiders.push_back(deck);
      } else if (shore && n->range > 0 && reaches(n->position(), n->range + kShallowGrow + 0.1f) &&
                 std::find(hiders.begin(), hiders.end(), shore) == hiders.end()) {
        hiders.push_back(shore);
      }
    }
  }
  return hiders;
}

}  // namespace

int OrderForHeight(float y) {
  return static_cast<int>(std::lround(-y * 100));
}

std::string CircleSpriteName(const std::string& kind, engine::Vec2 size, const std::vector<Circle>& circles) {
  std::string name = fmt::format("{}:{:.2f}:{:.2f}:", kind, size.x, size.y);
  for (size_t i = 0; i < circles.size(); ++i)
    name += fmt::format("{}{:.2f},{:.2f},{:.2f}", i ? ";" : "", circles[i].x, circles[i].y, circles[i].r);
  return name;
}

void Dress(NaviLand& land) {
  Box island;
  for (NaviRegion* r : land.regions)
    for (NaviNode* n : r->Nodes) island.Add(n->position().x, n->position().y, n->range);
  if (island.empty()) island.Add(0, 0, 1);

  // The sea itself is the screen's clear colour (a sprite that size would be blended whole every frame).
  auto* sea = land.AddChild<IslandSea>();
  land.BG = sea;
  // Waves scattered over the sea on a loose grid, each with its own rhythm (over the
  // ground's band, see kWaveOrder; what would hide each is found once the regions are dressed).
  int i = 0;
  for (float y = island.bottom - 3; y <= island.top + 3; y += 1.7f) {
    for (float x = island.left - 2.5f; x <= island.right + 2.5f; x += 1.9f, ++i) {
      const engine::Vec2 origin{x + ((i * 7) % 5) * 0.23f, y + ((i * 3) % 4) * 0.2f};
      engine::WorldSprite* w = AddSprite(sea, "Wave", "island_wave", {0.7f, 0.18f}, {origin, 0}, kWaveOrder);
      sea->waves.push_back({w, origin, static_cast<float>(i) * 1.37f});
    }
  }

  for (size_t r = 0; r < land.regions.size(); ++r) DressRegion(land, *land.regions[r], static_cast<int>(r));
  for (IslandSea::Wave& w : sea->waves) w.under = HidersOf(land, w.origin);
  if (land.altar)
    AddSprite(land.altar, "Drawing", "island_altar", {0.9f, 0.9f}, land.altar->position(),
              OrderForHeight(land.altar->position().y));
  if (land.potal)
    AddSprite(land.potal, "Drawing", "island_portal", {0.9f, 1.1f}, land.potal->position() + engine::Vec3{0, 0.3f, 0},
              OrderForHeight(land.potal->position().y));
  for (size_t k = 0; k < land.childCount(); ++k) {
    auto* cloud = dynamic_cast<CloudObject*>(land.child(k));
    if (!cloud) continue;
    auto* s = cloud->AddChild<engine::WorldSprite>("Drawing", "island_cloud");
    s->SetSize({2.4f, 1.2f});
    s->SetSortingOrder(kCloudOrder);
    s->SetAlpha(0.85f);
  }
}

engine::SceneObject* FogOf(const NaviLand& land, const NaviRegion& region) {
  for (size_t i = 0; i < land.regions.size() && i < land.fogs.size(); ++i)
    if (land.regions[i] == &region) return land.fogs[i];
  return nullptr;
}

}  // namespace IslandArt

namespace {
bool FullyShown(const engine::WorldSprite* s) {
  return s->activeInHierarchy() && s->finalColor().a >= 1;
}
}  // namespace

void IslandSea::Update() {
  const float t = static_cast<float>(engine().time().time());
  for (Wave& w : waves) {
    if (std::any_of(w.under.begin(), w.under.end(), FullyShown)) {
      w.sprite->SetAlpha(0);
      continue;
    }
    const float s = std::sin(t * 0.6f + w.phase);
    w.sprite->SetPosition({w.origin.x + 0.25f * std::sin(t * 0.15f + w.phase), w.origin.y + 0.04f * s, 0});
    w.sprite->SetAlpha(0.25f + 0.25f * s);
  }
}
