/*
 * Turns the player's fish balance into a heap of sprites. OfferingCountFor maps the balance to a
 * number of figures, and DrowOffering adds or removes figures at the end of offeringList until it
 * has that many. The figures come from pool, which holds used and idle ones alike, while
 * offeringList holds just those on show, in the order they were laid. Init draws the first heap
 * and fills the pool; PlayFallEffect later runs the rain and redraws the heap.
 */
#include "island/Altar.h"

#include "audiovisual/EffectManager.h"
#include "audiovisual/ParticleEffect.h"
#include "core/GameDefine.h"
#include "core/ResourcesManager.h"
#include "engine/Engine.h"
#include "engine/Particles.h"
#include "engine/TemplateRegistry.h"
#include "engine/WorldSprite.h"
#include "game/GameManager.h"
#include "island/IslandArt.h"
#include "island/MapManager.h"

namespace {

constexpr const char* kPackName = "OfferingPack";
constexpr engine::Vec2 kOfferingSize{0.16f, 0.12f};
// The pile's bottom row sits on the altar's table; the button floats above the altar.
constexpr engine::Vec3 kOfferingOffset{0, 0.12f, 0};
constexpr engine::Vec3 kDevelopingOffset{0, 1.3f, 0};
constexpr engine::Vec3 kFxOffset{0, 0.1f, 0};

int64_t FishBalance() {
  return GameManager::IsValid() ? GameManager::instance().playerData.GetCurrency(ECurrency::Fish) : 0;
}

engine::SceneObject* AddPoint(Altar* altar, const char* name, engine::Vec3 local) {
  auto* point = altar->AddChild<engine::SceneObject>(name);
  point->SetLocalPosition(local);
  return point;
}

}  // namespace

// --- Offering --------------------------------------------------------------------------------

Offering::Offering(std::string name) : Pool(std::move(name)) {
  renderer = AddChild<engine::WorldSprite>("Drawing");
  renderer->SetSize(kOfferingSize);
}

void Offering::Init(engine::Vec3 _localPos, const std::string& _sprite) {
  ChangeSprite(_sprite);
  SetLocalPosition(_localPos);
  Init();
}

void Offering::Init() {
  SetLocalEulerAngles({0, 0, static_cast<float>(engine::Engine::Get().random().Range(0, 360))});
  Pool::Init();
}

void Offering::ChangeSprite(const std::string& _sprite) {
  if (renderer->spriteName() != _sprite) renderer->SetSpriteName(_sprite);  // a reused figure keeps its drawing
  renderer->SetActive(!_sprite.empty());
}

// --- Altar -----------------------------------------------------------------------------------

Altar::Altar(std::string name) : engine::SceneObject(std::move(name)) {
  offeringOffset = AddPoint(this, "OfferingOffset", kOfferingOffset);
  developingOffset = AddPoint(this, "DevelopingOffset", kDevelopingOffset);
  fxPos = AddPoint(this, "FxPos", kFxOffset);
  offeringPrefab = [] { return std::make_unique<Offering>(); };
}

void Altar::Init() {
  // A pack that was not found leaves Pack null, so the next Init looks again; until then the
  // sprite name is empty and the figures' drawings stay hidden.
  if (!Pack) {
    if (Template<SpritePack> found = ResourcesManager::instance().GetSpritePack<SpritePack>(kPackName))
      Pack = found.Instantiate(this);
  }
  // The heap is laid first, and the reserve then makes only what is missing: a new altar with 34
  // figures laid gets 36 idle ones.
  DrowOffering(CalculateOfferingCount());
  ReserveOfferings(kFullPile);
}

void Altar::ReserveOfferings(int _count) {
  offeringList.reserve(static_cast<size_t>(_count));
  const std::string& sprite = GetSprite();
  while (static_cast<int>(pool.size()) < _count) {
    Offering* offering = MakeOffering();
    offering->ChangeSprite(sprite);  // a figure that keeps its drawing changes nothing when it is used
    offering->Clear();
  }
}

const std::string& Altar::GetSprite() const {
  // The method returns a reference, so the empty result needs storage that outlives the call.
  static const std::string none;
  if (!Pack || Pack->Sprites.empty()) return none;
  const int32_t kind = GameManager::IsValid() ? static_cast<int32_t>(GameManager::instance().playerData.Offering()) : 0;
  if (kind < 0 || kind >= static_cast<int32_t>(Pack->Sprites.size())) {
    // A stored kind the pack does not draw: the first drawing stands in.
    if (!warnedOffering_)
      GameDefine::Log(EDebugType::Warning,
                      "Altar: no offering drawing " + std::to_string(kind) + ", the fish is shown");
    // Set from a const method, the flag keeps the warning to one per altar although the sprite is
    // asked for at each redraw.
    const_cast<Altar*>(this)->warnedOffering_ = true;
    return Pack->Sprites.front();
  }
  return Pack->Sprites[kind];
}

// Running total up to and including _level: 25, 45, 60, 70 with the default table. A level past
// the last gives the full 70, a negative one 0.
int32_t Altar::LevelTotalCount(int _level) const {
  int32_t total = 0;
  for (int i = 0; i <= _level && i < kLevels; ++i) total += levelCount[i];
  return total;
}

// With the default tables the totals are 12500, 28500, 45000 and 60000 fish.
int64_t Altar::LevelTotalCurrency(int _level) const {
  int64_t total = 0;
  for (int i = 0; i <= _level && i < kLevels; ++i) total += static_cast<int64_t>(levelCount[i]) * levelCurrency[i];
  return total;
}

// A balance equal to a total still belongs to that level: 12500 gives 0, 12501 gives 1.
int Altar::LevelFor(int64_t _fish) const {
  int level = 0;
  while (level < kLevels && _fish > LevelTotalCurrency(level)) ++level;
  return level;
}

int32_t Altar::CalculateOfferingCount() const {
  return OfferingCountFor(FishBalance());
}

int32_t Altar::OfferingCountFor(int64_t _fish) const {
  if (_fish <= 0) return 0;
  for (int level = 0; level < kLevels; ++level) {
    if (_fish > LevelTotalCurrency(level)) continue;
    const int32_t below = level == 0 ? 0 : LevelTotalCount(level - 1);
    const int64_t rest = _fish - (level == 0 ? 0 : LevelTotalCurrency(level - 1));
    // 20000 fish fall in level 1: 25 figures below, 7500 fish left, 7500 / 800 = 9 whole figures,
    // so 34. The max keeps a price of zero from causing a division by zero.
    return below + static_cast<int32_t>(rest / std::max(levelCurrency[level], 1));
  }
  return kFullPile;
}

// The list's present size is taken as the place of the next figure, so this must run before that
// figure is pushed.
engine::Vec3 Altar::GetRandomOfferingLocalPos() const {
  const int n = static_cast<int>(offeringList.size());
  engine::Random& random = engine::Engine::Get().random();
  for (int level = 0; level < kLevels; ++level) {
    if (n > LevelTotalCount(level)) continue;
    // Each row is 0.05 narrower on both sides than the one below: half widths 0.4, 0.35, 0.3 and
    // 0.25, at heights 0, 0.05, 0.1 and 0.15.
    const float half = offset.x - 0.05f * level;
    return {random.Range(-half, half), offset.y * level, 0};
  }
  return {0, 0, 0};
}

Offering* Altar::GetOfferingObject() {
  for (Offering* o : pool)
    if (!o->Active()) return o;
  return MakeOffering();
}

Offering* Altar::MakeOffering() {
  std::unique_ptr<Offering> made = offeringPrefab();
  auto* offering = static_cast<Offering*>(offeringOffset->Attach(std::move(made)));
  offering->SetPoolParent(offeringOffset);
  // The altar's height at this moment sets the order: at y = -1.5 it is 150 + 1 = 151, one in
  // front of the altar's own drawing. Moving the altar later does not reorder figures already
  // made.
  offering->renderer->SetSortingOrder(IslandArt::OrderForHeight(position().y) + 1);
  pool.push_back(offering);
  return offering;
}

void Altar::DrowOffering(int _count) {
  const std::string& sprite = GetSprite();
  while (static_cast<int>(offeringList.size()) < _count) {
    Offering* offering = GetOfferingObject();
    offering->Init(GetRandomOfferingLocalPos(), sprite);
    offeringList.push_back(offering);
  }
  // The last figures laid go first and the rest keep their places; a negative count empties the
  // list.
  while (static_cast<int>(offeringList.size()) > std::max(_count, 0)) {
    offeringList.back()->Clear();
    offeringList.pop_back();
  }
}

void Altar::PlayFallEffect() {
  StartRoutine(ProcessFall(), "ProcessFall");
}

engine::Routine Altar::ProcessFall() {
  raining_ = true;
  // 1. The rain, drawn as the offering.
  if (GameManager::IsValid() && GameManager::instance().EffectMgr) {
    Effect* fx = GameManager::instance().EffectMgr->StartFx(EFx::FallingFish, fxPos->position());
    const std::string& sprite = GetSprite();
    if (auto* particles = dynamic_cast<ParticleEffect*>(fx); particles && !sprite.empty()) {
      engine::ParticleSystem* first = particles->accessibleParticles.empty()
                                          ? particles->FindInChildren<engine::ParticleSystem>(true)
                                          : particles->accessibleParticles.front();
      if (first) first->SetSpriteName(sprite);
    }
  }
  // 2. The priest's cast.
  MapManager::PriestCasting(kRainCastTime);
  // 3. The pile follows the balance.
  co_await engine::WaitSeconds(kRainRedrawDelay);
  // The balance is read after the wait, so fish credited during those 2 seconds are counted.
  DrowOffering(CalculateOfferingCount());
  raining_ = false;
}

// --- templates -------------------------------------------------------------------------------

void RegisterAltarTemplates(engine::TemplateRegistry& registry) {
  registry.Register(std::string("Prefabs/SpritePack/") + kPackName, [] {
    auto pack = std::make_unique<SpritePack>(kPackName);
    pack->Sprites = {"island_offering_fish", "island_offering_shell"};  // EOffering::Fish, EOffering::None
    return pack;
  });
}
