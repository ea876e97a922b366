#pragma once
// Altar: the land's altar. A pile of offerings on it grows with the player's
// fish balance in four ever narrower rows; fish rain onto it when a hand is
// won. The develop button floats over its developing point.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "core/Pool.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace engine {
class TemplateRegistry;
class WorldSprite;
}  // namespace engine

// A container of drawings loaded as a resource; offerings are indexed by EOffering.
class SpritePack : public engine::SceneObject {
 public:
  explicit SpritePack(std::string name = "SpritePack") : engine::SceneObject(std::move(name)) {}
  std::vector<std::string> Sprites;
};

// One figure of the pile.
class Offering : public Pool {
 public:
  explicit Offering(std::string name = "Offering");
  EOffering offering = EOffering::None;
  engine::WorldSprite* renderer = nullptr;

  void Init(engine::Vec3 _localPos, const std::string& _sprite);
  // Turns the figure by a whole number of degrees, then takes it into use.
  void Init() override;
  bool Is(EOffering _offering) const { return offering == _offering; }
  void ChangeSprite(const std::string& _sprite);
};

class Altar : public engine::SceneObject {
 public:
  static constexpr int kLevels = 4;
  static constexpr int kFullPile = 70;
  static constexpr float kRainRedrawDelay = 2;
  static constexpr float kRainCastTime = 3.5f;

  explicit Altar(std::string name = "Altar");

  std::function<std::unique_ptr<Offering>()> offeringPrefab;  // one offering figure
  engine::SceneObject* fxPos = nullptr;
  engine::SceneObject* offeringOffset = nullptr;
  engine::SceneObject* developingOffset = nullptr;
  SpritePack* Pack = nullptr;
  engine::Vec2 offset{0.4f, 0.05f};
  std::array<int32_t, kLevels> levelCount{25, 20, 15, 10};
  std::array<int32_t, kLevels> levelCurrency{500, 800, 1100, 1500};
  std::vector<Offering*> pool;
  std::vector<Offering*> offeringList;

  // Loads the offering pack on first use and draws the pile for the fish balance.
  void Init();
  // The drawing of the player's offering kind; empty without a pack.
  const std::string& GetSprite() const;
  int32_t CalculateOfferingCount() const;
  // The pile size for a balance of `_fish`.
  int32_t OfferingCountFor(int64_t _fish) const;
  void DrowOffering(int _count);
  Offering* GetOfferingObject();
  // Idle figures up to `_count`, made at once so a pile that grows after a won hand makes none.
  void ReserveOfferings(int _count);
  engine::Vec3 GetRandomOfferingLocalPos() const;
  // Fish rain onto the altar; the pile follows 2 s later.
  void PlayFallEffect();
  int32_t LevelTotalCount(int _level) const;
  int64_t LevelTotalCurrency(int _level) const;
  // The level of the table a balance falls in: 0 .. 3, or 4 past the last (a full pile).
  int LevelFor(int64_t _fish) const;
  // A fish rain is under way.
  bool IsRaining() const { return raining_; }

  engine::Routine ProcessFall();

 private:
  Offering* MakeOffering();
  bool raining_ = false;
  bool warnedOffering_ = false;
};

// "Prefabs/SpritePack/OfferingPack": the offering drawings in EOffering order.
void RegisterAltarTemplates(engine::TemplateRegistry& registry);
