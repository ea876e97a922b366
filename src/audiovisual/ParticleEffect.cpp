/*
 * Plays effects made of one or more particle systems and puts them away once the last system has
 * run out. Awake collects the systems below the effect and listens for their stops; Init plays
 * them together, and each stop checks whether another is still alive before the effect is cleared.
 * The builders below only describe looks: interface effects use interface units, world effects are
 * scaled by kCat. Registration ties each builder to its template name.
 */
#include "audiovisual/ParticleEffect.h"

#include <memory>

#include "audiovisual/FxLook.h"
#include "engine/Engine.h"
#include "engine/TemplateRegistry.h"
#include "engine/Widget.h"
#include "ui/UIDepth.h"

// [SECTIONS] the kind · interface templates · world templates · registration

void ParticleEffect::Awake() {
  // The systems are collected once, here. One added later would be neither played, cleared nor
  // listened to, so a builder has to attach all of its systems before this runs.
  FindSystems(this);
  // The callback keeps a bare pointer to the effect, which relies on the systems living below it
  // in the tree.
  for (engine::ParticleSystem* system : systems_) system->onStopped = [this] { OnSystemStopped(); };
}

void ParticleEffect::FindSystems(engine::SceneObject* node) {
  for (size_t i = 0; i < node->childCount(); ++i) {
    engine::SceneObject* c = node->child(i);
    if (auto* system = dynamic_cast<engine::ParticleSystem*>(c)) systems_.push_back(system);
    // Systems need not be direct children: those of FireCrecker hang under a panel of their own.
    FindSystems(c);
  }
}

void ParticleEffect::Init() {
  // The effect becomes active before the systems play, because OnSystemStopped ignores stops while
  // it is inactive.
  Effect::Init();
  for (engine::ParticleSystem* system : systems_) system->Play();
}

void ParticleEffect::Clear() {
  // Drops the particles still in flight, so the next use of this pooled object does not begin with
  // leftovers.
  for (engine::ParticleSystem* system : systems_) system->Clear();
  Effect::Clear();
}

void ParticleEffect::EndEffect() {
  // Ends at once, without letting the living particles fade out. A looping effect such as
  // WaterBubble does not run out by itself, so it stays until it is ended or cleared from outside.
  Clear();
}

void ParticleEffect::OnSystemStopped() {
  // A stop that arrives after the effect has gone idle must not clear it a second time.
  if (!Active()) return;
  // The last system to finish clears the effect. In PopFish the sparks live at most 0.6 s and the
  // fish up to 1.3 s, so the stop of the sparks finds fish alive and returns, and the stop of the
  // fish clears.
  for (engine::ParticleSystem* system : systems_)
    if (system->IsAlive()) return;
  Clear();
}

// --- interface templates -------------------------------------------------------------

namespace {

using engine::Color;
using engine::EmitShape;
using engine::ParticleLayer;
using engine::ParticleSystem;
using engine::Vec2;
using engine::Vec3;
namespace look = fxlook;

// Creates a system under `parent` and gives world systems the shared draw order. Interface systems
// keep their default order and are layered by the panel they hang under.
ParticleSystem* AddSystem(engine::SceneObject* parent, const char* name, ParticleLayer layer, int capacity) {
  auto* ps = parent->AddChild<ParticleSystem>(name, layer, capacity);
  if (layer == ParticleLayer::World) ps->sortingOrder = look::kWorldFxOrder;
  return ps;
}

// One shell of a firework: sparks thrown out in a ring that sag and fade.
void AddShell(ParticleEffect& fx, engine::SceneObject* layer, const char* name, Vec2 at, float delay,
              std::vector<Color> colours) {
  ParticleSystem* ps = AddSystem(layer, name, ParticleLayer::Interface, 40);
  ps->SetLocalPosition({at, 0});
  // The system runs just past its burst, so that the burst falls inside its duration: a delay of
  // 0.35 gives 0.36.
  ps->duration = delay + 0.01f;
  // One burst of 36 fits the capacity of 40; raise both together.
  ps->bursts = {{delay, 36}};
  ps->lifetime = {0.9f, 1.4f};
  ps->speed = {240, 420};
  ps->spread = 360;
  ps->drag = 1.6f;
  ps->gravity = {0, -230};
  ps->size = {20, 34};
  ps->endSizeScale = 0.25f;
  ps->fadeOut = 0.5f;
  // The spark is listed twice to make it more common than the star, two entries out of three.
  ps->sprites = {"fx_spark", "fx_spark", "fx_star"};
  ps->angularVelocity = {-240, 240};
  ps->palette = std::move(colours);
  // Only the first shell added becomes `particle`; later shells leave it alone.
  if (!fx.particle) fx.particle = ps;
}

// Fireworks from the edge of the table, bursting inwards (the right one is
// the same effect turned about the vertical axis).
std::unique_ptr<engine::SceneObject> BuildFireCrecker() {
  auto fx = std::make_unique<ParticleEffect>("FireCrecker");
  // Its own drawing layer: above the play screen it celebrates on, below the pop-ups.
  auto* layer = fx->AddChild<engine::Panel>("Layer");
  layer->SetDepth(UIDepth::Celebration);
  // The shells burst 0.35 s apart at different heights. The last one fires at 0.7 s and its sparks
  // live up to 1.4 s, so the shells are over after about 2.1 s.
  AddShell(*fx, layer, "Shell1", {150, 260}, 0.0f, {look::kSun, look::kCoral, Color::White()});
  AddShell(*fx, layer, "Shell2", {250, 60}, 0.35f, {look::kSea, Color::White(), look::kSun});
  AddShell(*fx, layer, "Shell3", {120, -150}, 0.7f, {look::kCoral, look::kLilac, Color::White()});
  ParticleSystem* glitter = AddSystem(layer, "Glitter", ParticleLayer::Interface, 30);
  glitter->SetLocalPosition({180, 120, 0});
  glitter->shape = EmitShape::Box;
  glitter->shapeSize = {260, 420};
  glitter->duration = 1.2f;
  // Over 1.2 s this makes about 26 particles, within the capacity of 30. The last can live 1.0 s
  // more, to about 2.2 s, so the glitter may be what finally ends the effect.
  glitter->emissionRate = 22;
  glitter->lifetime = {0.6f, 1.0f};
  glitter->speed = {10, 40};
  glitter->direction = -90;
  glitter->spread = 40;
  glitter->size = {6, 11};
  glitter->fadeIn = 0.2f;
  glitter->fadeOut = 0.5f;
  glitter->sprites = {"fx_spark"};
  glitter->palette = {look::kSun, Color::White()};
  return fx;
}

// Sparkles that rise around the card the bottom deal picked.
std::unique_ptr<engine::SceneObject> BuildButtomDealFine() {
  auto fx = std::make_unique<ParticleEffect>("ButtomDealFine");
  ParticleSystem* ps = AddSystem(fx.get(), "Sparkle", ParticleLayer::Interface, 32);
  ps->shape = EmitShape::Box;
  // Sparkles start anywhere on an area the size of a card, so the effect has to be placed at the
  // card's centre to cover it.
  ps->shapeSize = {look::kCardWidth, look::kCardHeight};
  ps->duration = 0.5f;
  ps->bursts = {{0, 12}};
  // The burst of 12 plus 24 per second for 0.5 s makes about 24 sparkles in all, below the
  // capacity of 32.
  ps->emissionRate = 24;
  ps->lifetime = {0.5f, 0.9f};
  ps->speed = {40, 110};
  ps->direction = 90;
  ps->spread = 60;
  ps->size = {14, 28};
  // Shrinks each star to nothing by the end of its life, so the short fade is hardly needed to
  // hide its end.
  ps->endSizeScale = 0;
  ps->sizeCurve = engine::TweenCurve::EaseIn;
  ps->angularVelocity = {-180, 180};
  ps->fadeOut = 0.2f;
  ps->sprites = {"fx_star"};
  ps->palette = {look::kSun, Color::White(), Color::Hex(0xFFE7A3)};
  fx->particle = ps;
  return fx;
}

// Stars thrown up and out when the cards of a pile are cleared.
std::unique_ptr<engine::SceneObject> BuildFlyStar() {
  auto fx = std::make_unique<ParticleEffect>("FlyStar");
  ParticleSystem* ps = AddSystem(fx.get(), "Stars", ParticleLayer::Interface, 20);
  ps->duration = 0.05f;
  ps->bursts = {{0, 16}};
  ps->lifetime = {0.7f, 1.0f};
  ps->speed = {220, 440};
  ps->direction = 90;
  ps->spread = 150;
  // Pulls the stars back down after the throw; with 150 degrees of spread around straight up, they
  // fall to both sides.
  ps->gravity = {0, -520};
  ps->drag = 0.6f;
  ps->size = {20, 36};
  ps->endSizeScale = 0.3f;
  ps->angularVelocity = {-360, 360};
  ps->fadeOut = 0.35f;
  ps->sprites = {"fx_star"};
  // The sun colour is listed twice, so it takes two of the four entries.
  ps->palette = {look::kSun, look::kSun, Color::White(), look::kCoral};
  fx->particle = ps;
  return fx;
}

// Fish (or the altar's offering) bursting up and raining down.
std::unique_ptr<engine::SceneObject> BuildPopFish() {
  auto fx = std::make_unique<ParticleEffect>("PopFish");
  ParticleSystem* ps = AddSystem(fx.get(), "Fish", ParticleLayer::Interface, 24);
  ps->duration = 0.05f;
  ps->bursts = {{0, 18}};
  ps->lifetime = {0.9f, 1.3f};
  ps->speed = {280, 560};
  ps->direction = 90;
  ps->spread = 160;
  // A fish thrown straight up at 560 peaks after 560 / 950 = 0.59 s, about 165 units up, and is
  // back at its start height after 1.18 s. Slower ones turn sooner and spend more of their life
  // falling, which gives the rain.
  ps->gravity = {0, -950};
  ps->size = {44, 64};
  ps->rotation = {0, 360};
  ps->angularVelocity = {-260, 260};
  ps->fadeOut = 0.25f;
  ps->sprites = {"fx_fish"};
  fx->particle = ps;
  // Only the fish system is listed here; the sparks added below keep their sprite whatever is done
  // through this list.
  fx->accessibleParticles = {ps};
  ParticleSystem* sparks = AddSystem(fx.get(), "Sparks", ParticleLayer::Interface, 16);
  sparks->duration = 0.05f;
  sparks->bursts = {{0, 14}};
  sparks->lifetime = {0.35f, 0.6f};
  sparks->speed = {200, 380};
  sparks->drag = 2;
  sparks->size = {10, 18};
  // The sparks shrink away within 0.6 s at most, well before the fish are gone.
  sparks->endSizeScale = 0;
  sparks->sprites = {"fx_spark"};
  sparks->palette = {look::kSun, Color::White()};
  return fx;
}

// --- world templates ------------------------------------------------------------------------

constexpr float kCat = look::kCat;

// Bubbles rising around a swimming cat, for as long as it swims.
std::unique_ptr<engine::SceneObject> BuildWaterBubble() {
  auto fx = std::make_unique<ParticleEffect>("WaterBubble");
  ParticleSystem* ps = AddSystem(fx.get(), "Bubbles", ParticleLayer::World, 16);
  // Keeps emitting until the effect is ended, so the duration is only the length of one cycle.
  ps->looping = true;
  ps->duration = 1;
  // At 6 per second and lives of up to 1.1 s, about 7 bubbles exist at once, well under the
  // capacity of 16.
  ps->emissionRate = 6;
  ps->shape = EmitShape::Box;
  ps->shapeSize = {kCat * 0.7f, kCat * 0.1f};
  ps->lifetime = {0.6f, 1.1f};
  ps->speed = {kCat * 0.3f, kCat * 0.6f};
  ps->direction = 90;
  ps->spread = 30;
  ps->size = {kCat * 0.08f, kCat * 0.18f};
  // Above 1, so bubbles grow as they rise, while the sizes at birth stay below a fifth of a cat.
  ps->endSizeScale = 1.3f;
  ps->fadeIn = 0.1f;
  ps->fadeOut = 0.4f;
  ps->sprites = {"fx_bubble"};
  fx->particle = ps;
  return fx;
}

// Soft fog puffs that swell and clear where a region opens.
std::unique_ptr<engine::SceneObject> BuildFogCloud() {
  auto fx = std::make_unique<ParticleEffect>("FogCloud");
  ParticleSystem* ps = AddSystem(fx.get(), "Fog", ParticleLayer::World, 16);
  ps->duration = 0.05f;
  ps->bursts = {{0, 14}};
  ps->shape = EmitShape::Circle;
  // With kCat at 0.5 this is 1.1 world units. The puffs are large for that area, 0.8 to 1.4 units,
  // so that the 14 of them overlap into one cloud.
  ps->shapeSize = {kCat * 2.2f, 0};
  ps->outward = true;
  ps->lifetime = {1.6f, 2.4f};
  ps->speed = {kCat * 0.2f, kCat * 0.6f};
  ps->size = {kCat * 1.6f, kCat * 2.8f};
  // The largest puff grows from 1.4 to about 2.24 units while it drifts outwards and fades, which
  // thins the fog from the middle.
  ps->endSizeScale = 1.6f;
  ps->sizeCurve = engine::TweenCurve::EaseOut;
  ps->rotation = {0, 360};
  ps->angularVelocity = {-20, 20};
  ps->fadeIn = 0.15f;
  ps->fadeOut = 0.6f;
  ps->colorA = Color(1, 1, 1, 0.9f);
  ps->colorB = Color::Hex(0xDDEBF0, 0.85f);
  ps->sprites = {"fx_puff"};
  fx->particle = ps;
  return fx;
}

// Fish falling onto the altar.
std::unique_ptr<engine::SceneObject> BuildFallingFish() {
  auto fx = std::make_unique<ParticleEffect>("FallingFish");
  ParticleSystem* ps = AddSystem(fx.get(), "Fish", ParticleLayer::World, 20);
  // Starts the fish two cat heights above the effect's origin, 1.0 unit up, so the effect is
  // placed where they should land.
  ps->SetLocalPosition({0, kCat * 2.0f, 0});
  ps->shape = EmitShape::Box;
  ps->shapeSize = {kCat * 1.4f, kCat * 0.2f};
  ps->duration = 1.2f;
  ps->bursts = {{0, 4}};
  // Together with the first 4, about 12 fish fall over 1.2 s, within the capacity of 20.
  ps->emissionRate = 7;
  ps->lifetime = {0.75f, 0.85f};
  ps->speed = {kCat * 0.3f};
  ps->direction = -90;
  ps->spread = 10;
  // Tied to the start height and the lifetime: gravity of 2.5 alone covers 0.5 × 2.5 × 0.8² = 0.8
  // units in 0.8 s, and the push downwards adds to it, so fish vanish near the landing point.
  // Change one of the three and the others need to follow.
  ps->gravity = {0, -kCat * 5};
  ps->size = {kCat * 0.35f, kCat * 0.5f};
  ps->rotation = {-40, 40};
  ps->angularVelocity = {-120, 120};
  ps->fadeIn = 0.1f;
  ps->fadeOut = 0.15f;
  ps->sprites = {"fx_fish"};
  fx->particle = ps;
  return fx;
}

// A ring of magic sparkles around the priest.
std::unique_ptr<engine::SceneObject> BuildPriestEffect() {
  auto fx = std::make_unique<ParticleEffect>("PriestEffect");
  ParticleSystem* ps = AddSystem(fx.get(), "Magic", ParticleLayer::World, 40);
  ps->SetLocalPosition({0, kCat * 0.4f, 0});
  ps->shape = EmitShape::Ring;
  ps->shapeSize = {kCat * 0.7f, 0};
  ps->duration = 0.8f;
  // About 29 sparkles over the 0.8 s, within the capacity of 40. They appear one after another
  // rather than in a burst, so the ring builds up and then dies out.
  ps->emissionRate = 36;
  ps->lifetime = {0.6f, 1.0f};
  ps->speed = {kCat * 0.2f, kCat * 0.6f};
  ps->direction = 90;
  ps->spread = 40;
  ps->size = {kCat * 0.16f, kCat * 0.3f};
  ps->endSizeScale = 0;
  ps->angularVelocity = {-180, 180};
  ps->fadeIn = 0.15f;
  ps->sprites = {"fx_spark", "fx_star"};
  ps->palette = {look::kLilac, look::kSun, Color::White()};
  fx->particle = ps;
  return fx;
}

// Little dust puffs at the paws of a cat that arrives or leaves.
std::unique_ptr<engine::SceneObject> BuildDust() {
  auto fx = std::make_unique<ParticleEffect>("Dust");
  ParticleSystem* ps = AddSystem(fx.get(), "Dust", ParticleLayer::World, 10);
  ps->shape = EmitShape::Box;
  // Wide and flat, 0.4 by 0.05 units, so the puffs start along the ground line under the cat.
  ps->shapeSize = {kCat * 0.8f, kCat * 0.1f};
  ps->duration = 0.05f;
  ps->bursts = {{0, 8}};
  ps->lifetime = {0.4f, 0.7f};
  ps->speed = {kCat * 0.3f, kCat * 0.7f};
  ps->direction = 90;
  ps->spread = 160;
  ps->drag = 2;
  ps->size = {kCat * 0.25f, kCat * 0.4f};
  // Puffs of 0.125 to 0.2 units swell to 0.225 to 0.36 while they fade, so they seem to dissolve
  // rather than shrink.
  ps->endSizeScale = 1.8f;
  ps->sizeCurve = engine::TweenCurve::EaseOut;
  ps->rotation = {0, 360};
  ps->fadeOut = 0.7f;
  ps->colorA = Color::Hex(0xEADFCB, 0.85f);
  ps->colorB = Color::Hex(0xD9C9AE, 0.8f);
  ps->sprites = {"fx_puff"};
  fx->particle = ps;
  return fx;
}

// The big poof in which the priest appears.
std::unique_ptr<engine::SceneObject> BuildPopDust() {
  auto fx = std::make_unique<ParticleEffect>("PopDust");
  ParticleSystem* ps = AddSystem(fx.get(), "Poof", ParticleLayer::World, 16);
  // Raised by 0.2 units so the poof is centred on the body rather than on the feet; the stars
  // below use the same offset to burst from the same point.
  ps->SetLocalPosition({0, kCat * 0.4f, 0});
  ps->shape = EmitShape::Circle;
  ps->shapeSize = {kCat * 0.3f, 0};
  ps->outward = true;
  ps->duration = 0.05f;
  ps->bursts = {{0, 14}};
  ps->lifetime = {0.6f, 1.0f};
  ps->speed = {kCat * 0.8f, kCat * 1.6f};
  ps->drag = 3;
  ps->size = {kCat * 0.4f, kCat * 0.7f};
  // Puffs double in size, from at most 0.35 to 0.7 units, and so grow larger than a cat.
  ps->endSizeScale = 2;
  ps->sizeCurve = engine::TweenCurve::EaseOut;
  ps->rotation = {0, 360};
  ps->fadeOut = 0.6f;
  ps->colorA = Color(1, 1, 1, 0.95f);
  ps->colorB = Color::Hex(0xF4EEDD, 0.9f);
  ps->sprites = {"fx_puff"};
  fx->particle = ps;
  ParticleSystem* stars = AddSystem(fx.get(), "Stars", ParticleLayer::World, 12);
  stars->SetLocalPosition({0, kCat * 0.4f, 0});
  stars->duration = 0.05f;
  stars->bursts = {{0, 10}};
  stars->lifetime = {0.5f, 0.8f};
  // Faster than the fastest puff, which moves at 0.8 against 0.6 to 1.0 here at the slow end, so
  // many stars shoot out ahead of the dust.
  stars->speed = {kCat * 1.2f, kCat * 2.0f};
  stars->drag = 2.5f;
  stars->size = {kCat * 0.12f, kCat * 0.2f};
  stars->endSizeScale = 0;
  stars->angularVelocity = {-300, 300};
  stars->sprites = {"fx_star"};
  stars->palette = {look::kSun, Color::White()};
  return fx;
}

// Confetti where a present balloon lands.
std::unique_ptr<engine::SceneObject> BuildFlyBalloon() {
  auto fx = std::make_unique<ParticleEffect>("FlyBalloon");
  ParticleSystem* ps = AddSystem(fx.get(), "Confetti", ParticleLayer::World, 28);
  ps->duration = 0.05f;
  ps->bursts = {{0, 24}};
  ps->lifetime = {1.0f, 1.6f};
  ps->speed = {kCat * 1.6f, kCat * 3.2f};
  ps->direction = 90;
  ps->spread = 120;
  // Slower than free fall would suggest: 2.2 units per second squared, and the drag holds the
  // pieces back further, so the confetti flutters down.
  ps->gravity = {0, -kCat * 4.4f};
  ps->drag = 1;
  ps->size = {kCat * 0.12f, kCat * 0.2f};
  ps->rotation = {0, 360};
  ps->angularVelocity = {-540, 540};
  ps->fadeOut = 0.3f;
  ps->sprites = {"fx_confetti"};
  ps->palette = {look::kCoral, look::kSun, look::kSea, look::kGrass, look::kLilac};
  fx->particle = ps;
  return fx;
}

}  // namespace

// --- registration ----------------------------------------------------------------------------

void RegisterParticleEffectTemplates(engine::TemplateRegistry& registry) {
  // The names follow the EFx names letter by letter, odd spellings included, because templates are
  // looked up by them. The builders are handed over as functions, so nothing is built here.
  registry.Register("Prefabs/Fx/FireCrecker", BuildFireCrecker);
  registry.Register("Prefabs/Fx/ButtomDealFine", BuildButtomDealFine);
  registry.Register("Prefabs/Fx/FlyStar", BuildFlyStar);
  registry.Register("Prefabs/Fx/PopFish", BuildPopFish);
  registry.Register("Prefabs/Fx/WaterBubble", BuildWaterBubble);
  registry.Register("Prefabs/Fx/FogCloud", BuildFogCloud);
  registry.Register("Prefabs/Fx/FallingFish", BuildFallingFish);
  registry.Register("Prefabs/Fx/PriestEffect", BuildPriestEffect);
  registry.Register("Prefabs/Fx/Dust", BuildDust);
  registry.Register("Prefabs/Fx/PopDust", BuildPopDust);
  registry.Register("Prefabs/Fx/FlyBalloon", BuildFlyBalloon);
}
