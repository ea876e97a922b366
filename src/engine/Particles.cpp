/*
 * Runs a fixed pool of particles, each tied by index to one child sprite. Playing resets the cycle
 * and emits the first bursts; each update then ages and moves the living, adds new particles from
 * the rate and the bursts, and reports the end when emission is over and none is left. Spawning
 * picks the starting values at random, and showing turns age into size, colour and alpha. The live
 * count must change together with the alive flags, since the end is detected from it.
 */
#include "engine/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Widget.h"
#include "engine/WorldSprite.h"

namespace engine {

ParticleSystem::ParticleSystem(std::string name, ParticleLayer layer, int capacity)
    : SceneObject(std::move(name)), layer_(layer) {
  // A capacity of zero or less still makes one particle.
  const int n = std::max(capacity, 1);
  particles_.resize(static_cast<size_t>(n));
  views_.reserve(static_cast<size_t>(n));
  // Each view has room for any sprite name from the start: a particle given
  // another sprite when it is spawned costs no allocation.
  constexpr size_t kNameRoom = 32;
  for (int i = 0; i < n; ++i) {
    Visual* view = nullptr;
    if (layer_ == ParticleLayer::Interface) {
      auto* s = AddChild<Sprite>("Particle");
      s->ReserveSpriteName(kNameRoom);
      view = s;
    } else {
      auto* s = AddChild<WorldSprite>("Particle");
      s->ReserveSpriteName(kNameRoom);
      view = s;
    }
    view->SetActive(false);
    views_.push_back(view);
  }
}

void ParticleSystem::Play() {
  // Must come first: it switches emission off and marks the stop as reported, and both are set
  // anew below.
  Clear();
  time_ = 0;
  emitCarry_ = 0;
  nextBurst_ = 0;
  // Emit walks the bursts with a cursor and halts at the first one not yet due, so they must be in
  // time order.
  std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
  emitting_ = true;
  stopReported_ = false;
  // Bursts at time 0 show in the frame the system starts.
  Emit(0);
}

void ParticleSystem::Stop() {
  emitting_ = false;
}

void ParticleSystem::Clear() {
  emitting_ = false;
  stopReported_ = true;  // cleared on purpose: not a stop by itself
  for (size_t i = 0; i < particles_.size(); ++i) {
    particles_[i].alive = false;
    views_[i]->SetActive(false);
  }
  liveCount_ = 0;
}

void ParticleSystem::SetSpriteName(const std::string& sprite) {
  // Particles in flight keep their picture, because the list is read only when one is spawned.
  sprites.assign(1, sprite);
}

float ParticleSystem::Delta() const {
  const Time& t = engine().time();
  return useUnscaledTime ? t.unscaledDeltaTime() : t.deltaTime();
}

void ParticleSystem::Update() {
  const float dt = Delta();
  // Age and move what is alive.
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    if (!p.alive) continue;
    p.age += dt;
    if (p.age >= p.life) {
      p.alive = false;
      --liveCount_;
      views_[i]->SetActive(false);
      continue;
    }
    p.velocity += gravity * dt;
    // Held at zero, since a long frame could otherwise reverse the flight: drag 30 over 0.05 s
    // would give a factor of -0.5.
    if (drag > 0) p.velocity = p.velocity * std::max(0.0f, 1 - drag * dt);
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    Show(p, views_[i]);
  }
  if (emitting_) {
    time_ += dt;
    float emit = 0;
    if (emissionRate > 0) {
      // The fraction is carried between frames: at 30 per second and 0.02 s, the first frame
      // reaches 0.6 and emits none, the second reaches 1.2, emits one and keeps 0.2.
      emitCarry_ += emissionRate * dt;
      emit = std::floor(emitCarry_);
      emitCarry_ -= emit;
    }
    // Runs before the cycle wraps, so a burst due at its very end still fires. New particles
    // missed the ageing loop above and start at age 0.
    Emit(static_cast<int>(emit));
    if (time_ >= duration) {
      if (looping) {
        // Keeps the overshoot, so cycles do not drift: with a duration of 1, a time of 1.02
        // becomes 0.02.
        time_ -= duration;
        nextBurst_ = 0;
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && liveCount_ == 0 && !stopReported_) {
    // Set before the callback, so that a Play inside it can reset the flag.
    stopReported_ = true;
    if (onStopped) onStopped();  // may play the system again or hide it
  }
}

void ParticleSystem::Emit(int count) {
  while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_) count += bursts[nextBurst_++].count;
  // When the pool is full, the rest of the count is dropped, not saved for later.
  for (size_t i = 0; i < particles_.size() && count > 0; ++i) {
    if (particles_[i].alive) continue;
    Spawn(particles_[i], views_[i]);
    --count;
  }
}

void ParticleSystem::Spawn(Particle& p, Visual* view) {
  Random& r = engine().random();
  p.alive = true;
  ++liveCount_;
  p.age = 0;
  // The floor keeps the division by life in Show away from zero.
  p.life = std::max(0.01f, r.Range(lifetime.min, lifetime.max));
  // Where on the shape.
  const float around = r.Range(0.0f, 360.0f) * kDegToRad;
  Vec2 offset{0, 0};
  switch (shape) {
    case EmitShape::Point:
      break;
    case EmitShape::Circle:
      // The square root spreads particles evenly over the area: a value of 0.25 lands at half the
      // radius. Without it they would crowd the centre.
      offset = Vec2{std::cos(around), std::sin(around)} * (shapeSize.x * std::sqrt(r.Value()));
      break;
    case EmitShape::Ring:
      offset = Vec2{std::cos(around), std::sin(around)} * shapeSize.x;
      break;
    case EmitShape::Box:
      offset = {r.Range(-0.5f, 0.5f) * shapeSize.x, r.Range(-0.5f, 0.5f) * shapeSize.y};
      break;
  }
  p.position = offset;
  // Which way.
  float angle = (direction + r.Range(-spread / 2, spread / 2)) * kDegToRad;
  // A particle at the exact centre has no outward way and keeps the angle from direction and
  // spread.
  if (outward && (offset.x != 0 || offset.y != 0)) angle = std::atan2(offset.y, offset.x);
  p.velocity = Vec2{std::cos(angle), std::sin(angle)} * r.Range(speed.min, speed.max);
  p.size = r.Range(size.min, size.max);
  p.rotation = r.Range(rotation.min, rotation.max);
  p.spin = r.Range(angularVelocity.min, angularVelocity.max);
  p.color = palette.empty() ? Color::Lerp(colorA, colorB, r.Value())
                            : palette[static_cast<size_t>(r.Range(0, static_cast<int>(palette.size())))];
  if (!sprites.empty()) {
    const std::string& sprite = sprites[static_cast<size_t>(r.Range(0, static_cast<int>(sprites.size())))];
    if (layer_ == ParticleLayer::Interface) {
      // The cast relies on the constructor having made every view to suit layer_.
      auto* s = static_cast<Sprite*>(view);
      if (s->spriteName() != sprite) s->SetSpriteName(sprite);
      s->SetDepth(depth);
    } else {
      auto* s = static_cast<WorldSprite*>(view);
      if (s->spriteName() != sprite) s->SetSpriteName(sprite);
      s->SetSortingOrder(sortingOrder);
    }
  }
  // Placed and coloured before it is activated, so the view never appears with its previous
  // particle's look.
  Show(p, view);
  view->SetActive(true);
}

void ParticleSystem::Show(const Particle& p, Visual* view) const {
  const float t = p.age / p.life;
  // With endSizeScale 0.5 and a curve value of 0.5, the factor is 1 - 0.5 * 0.5 = 0.75.
  const float grow = 1 + (endSizeScale - 1) * EvaluateCurve(sizeCurve, t);
  const float s = std::max(0.0f, p.size * grow);
  float alpha = 1;
  if (fadeIn > 0 && t < fadeIn) alpha = t / fadeIn;
  // With fadeOut 0.3, t = 0.85 gives 0.15 / 0.3 = 0.5. Where both fades overlap, the lower alpha
  // wins.
  if (fadeOut > 0 && t > 1 - fadeOut) alpha = std::min(alpha, (1 - t) / fadeOut);
  Color c = p.color * Color::Lerp(Color::White(), endColor, t);
  c.a *= Clamp01(alpha);
  view->SetLocalPosition({p.position, 0});
  view->SetLocalEulerAngles({0, 0, p.rotation});
  view->SetColor(c);
  if (layer_ == ParticleLayer::Interface)
    static_cast<Sprite*>(view)->SetSize({s, s});
  else
    static_cast<WorldSprite*>(view)->SetSize({s, s});
}

}  // namespace engine
