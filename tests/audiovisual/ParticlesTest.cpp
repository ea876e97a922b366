/*
 * Runs the particle system on its own and checks its counts, motion and stop report against simple
 * arithmetic. Play starts emission, which ends after the duration unless the system loops; the
 * particles then live out their own lifetime, and only when the last has gone does onStopped run.
 * Particles are shown through child objects, so the number of active children has to follow the
 * particle count.
 */
#include <gtest/gtest.h>

#include "engine/Particles.h"
#include "engine/WorldSprite.h"
#include "support/EngineFixture.h"

using engine::ParticleLayer;
using engine::ParticleSystem;

namespace {

class ParticlesTest : public testsupport::EngineFixture {
 protected:
  // Interface particles hang under the UI root and world particles under the world root. The
  // callback captures the fixture to count stops.
  ParticleSystem* Make(ParticleLayer layer, int capacity) {
    auto& parent = layer == ParticleLayer::Interface ? engine().uiRoot() : engine().worldRoot();
    auto* ps = parent.AddChild<ParticleSystem>("ps", layer, capacity);
    ps->onStopped = [this] { ++stops; };
    return ps;
  }
  int VisibleChildren(ParticleSystem* ps) {
    int n = 0;
    for (size_t i = 0; i < ps->childCount(); ++i) n += ps->child(i)->activeSelf();
    return n;
  }
  int stops = 0;
};

TEST_F(ParticlesTest, ABurstLivesItsLifeThenReportsTheStopOnce) {
  ParticleSystem* ps = Make(ParticleLayer::Interface, 16);
  ps->bursts = {{0, 10}};
  ps->duration = 0.2f;
  ps->lifetime = {0.5f, 0.5f};
  ps->speed = {100, 200};
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 10) << "a burst at 0 shows at once";
  EXPECT_EQ(VisibleChildren(ps), 10);
  // 0.3 s lies between the duration of 0.2 s and the lifetime of 0.5 s: emission is over but the
  // particles live. The second 0.3 s passes the lifetime.
  StepSeconds(0.3);
  EXPECT_FALSE(ps->isPlaying()) << "emission ends after its duration";
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_EQ(stops, 0);
  StepSeconds(0.3);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(VisibleChildren(ps), 0);
  EXPECT_EQ(stops, 1);
  StepSeconds(1);
  EXPECT_EQ(stops, 1) << "reported once per play";
  ps->Play();
  StepSeconds(1);
  EXPECT_EQ(stops, 2);
}

TEST_F(ParticlesTest, RateAndCapacityBoundTheParticles) {
  ParticleSystem* ps = Make(ParticleLayer::World, 8);
  ps->emissionRate = 100;
  ps->looping = true;
  ps->lifetime = {1};
  ps->Play();
  StepSeconds(0.05);
  // 100 per second * 0.05 s = 5. Two seconds more would give about 200, so the capacity of 8
  // decides.
  EXPECT_NEAR(ps->particleCount(), 5, 1);
  StepSeconds(2);
  EXPECT_EQ(ps->particleCount(), 8) << "never more than the pool holds";
  EXPECT_TRUE(ps->isPlaying()) << "a looping system keeps emitting";
  EXPECT_EQ(stops, 0);
  EXPECT_NE(dynamic_cast<engine::WorldSprite*>(ps->child(0)), nullptr) << "world particles are world sprites";
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(VisibleChildren(ps), 0);
  Step();
  EXPECT_EQ(stops, 0) << "clearing is not a stop by itself";
}

TEST_F(ParticlesTest, ParticlesFlyFadeAndShrink) {
  ParticleSystem* ps = Make(ParticleLayer::Interface, 1);
  ps->bursts = {{0, 1}};
  ps->lifetime = {1};
  ps->speed = {100};
  ps->direction = 0;
  ps->spread = 0;
  ps->gravity = {0, -200};
  ps->size = {40};
  ps->endSizeScale = 0;
  ps->fadeOut = 0.5f;
  ps->SetSpriteName("fx_star");
  ps->Play();
  auto* view = dynamic_cast<engine::Sprite*>(ps->child(0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->spriteName(), "fx_star");
  StepSeconds(0.5);
  // With the burst at 0, x = 100 * 0.5 = 50, y = -200 * 0.5² / 2 = -25, and the size is 40 * (1 -
  // 0.5) = 20.
  EXPECT_NEAR(view->localPosition().x, 50, 3);
  EXPECT_NEAR(view->localPosition().y, -25, 4) << "gravity bends the path down";
  EXPECT_NEAR(view->size().x, 20, 2) << "half way to no size";
  EXPECT_NEAR(view->color().a, 1, 0.05f);
  StepSeconds(0.25);
  // The fade covers the last 0.5 of the life, so at 0.75 s alpha is (1 - 0.75) / 0.5 = 0.5.
  EXPECT_NEAR(view->color().a, 0.5f, 0.05f) << "fading over the last half";
  // An interface particle is drawn with the interface.
  engine().BuildDrawList();
  bool drawn = false;
  for (const auto& c : engine().lastDrawList().commands) drawn |= *c.name == "fx_star";
  EXPECT_TRUE(drawn);
}

}  // namespace
