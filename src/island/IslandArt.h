#pragma once
// IslandArt: the drawings of the island, made from its layout when a land is
// loaded: the sea with drifting waves, each region's ground with its shallow
// water and foam, bridge decks, ponds, objects, the altar, the portal, fog over
// the regions not yet open and clouds. The sprites themselves are drawn by the
// art library by name; shapes travel in the name so the art needs nothing else:
//
//   island_ground:<kind>:<w>:<h>:<x>,<y>,<r>;…   ground of kind sand|grass over its circles
//   island_shore:<w>:<h>:<x>,<y>,<r>;…           the shallow water and foam around them
//   island_pond:<w>:<h>                          a pond filling its box
//   island_obj_<kind>, island_deck, island_altar, island_portal, island_fog,
//   island_cloud, island_wave
// The sea is the screen's clear colour.
//
// Sizes and circle positions are world units; circles are relative to the
// sprite's centre, y up. Drawing order follows world height: lower on the
// screen is in front (IslandArt::OrderForHeight).

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/SceneObject.h"

class NaviLand;
class NaviRegion;

namespace engine {
class WorldSprite;
}

namespace IslandArt {

struct Circle {
  float x, y, r;
};

// The sea: the screen's clear colour behind the island.
constexpr engine::Color kSeaColor = engine::Color::Hex(0x2BB5C4);

// Sorting bands: the ground, the sea's waves, things standing on the island, fog, clouds.
constexpr int kShoreOrder = -31000;   // + region index
constexpr int kGroundOrder = -30000;  // + region index
constexpr int kPondOrder = -29000;
constexpr int kDeckOrder = -28500;
// Waves are drawn over the ground's band but only where no shore or deck is
// shown, which looks as if they lay under it: the still ground before them is
// then composed once into the renderer's layer while they move.
constexpr int kWaveOrder = -28400;
constexpr int kFogOrder = 29000;
constexpr int kCloudOrder = 30000;
// Objects and cats: lower on the screen is drawn in front.
int OrderForHeight(float y);

std::string CircleSpriteName(const std::string& kind, engine::Vec2 size, const std::vector<Circle>& circles);

// Creates the drawings of every element of a freshly read land.
void Dress(NaviLand& land);
// The fog over a region (none when it has no nodes).
engine::SceneObject* FogOf(const NaviLand& land, const NaviRegion& region);

}  // namespace IslandArt

// The moving parts of the sea: waves drift and fade, where the sea shows.
class IslandSea : public engine::SceneObject {
 public:
  // Scenery: its waves are drawn at the ambient rate while nobody touches the game.
  explicit IslandSea(std::string name = "Sea") : engine::SceneObject(std::move(name)) { SetAmbient(true); }
  struct Wave {
    engine::WorldSprite* sprite;
    engine::Vec2 origin;
    float phase;
    // The shores and decks that would hide the wave; it is not drawn while one is fully shown.
    std::vector<const engine::WorldSprite*> under;
  };
  std::vector<Wave> waves;
  void Update() override;
};
