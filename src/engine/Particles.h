#pragma once
// A small particle system: emits sprites that fly, spin, grow or shrink and
// fade over their life. The particles are pooled child sprites of the system,
// made once up to its capacity, so a playing system allocates nothing. A
// system draws in one layer, fixed when it is made: interface particles are
// widgets, world particles are world sprites (the effect templates choose).
//
//   auto* ps = parent->AddChild<ParticleSystem>("Sparkle", ParticleLayer::Interface, 24);
//   ps->sprites = {"fx_star"};
//   ps->bursts = {{0, 16}};
//   ps->Play();   // onStopped runs once the last particle has died

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/Visual.h"

namespace engine {

enum class ParticleLayer { Interface, World };
enum class EmitShape { Point, Circle, Ring, Box };

struct FloatRange {
  float min = 0, max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT: a single value is a range
  constexpr FloatRange(float a, float b) : min(a), max(b) {}
};

class ParticleSystem : public SceneObject {
 public:
  ParticleSystem(std::string name, ParticleLayer layer, int capacity);

  // --- emission ---------------------------------------------------------------------
  float duration = 1;      // seconds of emission per cycle
  bool looping = false;    // cycles until stopped
  float emissionRate = 0;  // particles per second while emitting
  struct Burst {
    float time;  // seconds into the cycle
    int count;
  };
  std::vector<Burst> bursts;
  EmitShape shape = EmitShape::Point;
  Vec2 shapeSize{0, 0};  // radius (x) for circle and ring, width and height for box
  bool useUnscaledTime = true;

  // --- each particle ------------------------------------------------------------------
  FloatRange lifetime{1};
  FloatRange speed{0};
  float direction = 90;  // degrees, 0 = right, 90 = up
  float spread = 360;    // degrees around direction
  bool outward = false;  // fly away from the centre of the shape instead of along direction
  FloatRange size{20};
  float endSizeScale = 1;  // size at the end of life relative to the start
  TweenCurve sizeCurve = TweenCurve::Linear;
  FloatRange rotation{0};
  FloatRange angularVelocity{0};                           // degrees per second
  Vec2 gravity{0, 0};                                      // units per second squared
  float drag = 0;                                          // share of speed lost per second
  Color colorA = Color::White(), colorB = Color::White();  // start colour: between the two
  std::vector<Color> palette;                              // when given, the start colour is one of these instead
  Color endColor = Color::White();                         // multiplied in towards the end
  float fadeIn = 0;                                        // share of life spent fading in
  float fadeOut = 0.3f;                                    // share of life spent fading out
  std::vector<std::string> sprites{"circle"};              // one is chosen per particle
  int depth = 0;                                           // drawing depth of interface particles within their panel
  int sortingOrder = 0;                                    // drawing order of world particles

  // --- control ---------------------------------------------------------------------------
  void Play();
  // Stops emitting; the particles in flight live out their lives.
  void Stop();
  // Stops and removes every particle at once.
  void Clear();
  bool isPlaying() const { return emitting_; }
  // Emitting, or particles still alive.
  bool IsAlive() const { return emitting_ || liveCount_ > 0; }
  int particleCount() const { return liveCount_; }
  int capacity() const { return static_cast<int>(particles_.size()); }
  // Replaces the sprites every new particle draws (a caller's own picture).
  void SetSpriteName(const std::string& sprite);
  // Called once when the system has stopped by itself: emission over and the
  // last particle gone.
  std::function<void()> onStopped;

  void Update() override;

 private:
  struct Particle {
    bool alive = false;
    float age = 0, life = 1;
    Vec2 position, velocity;
    float size = 1, rotation = 0, spin = 0;
    Color color;
  };
  void Emit(int count);
  void Spawn(Particle& p, Visual* view);
  void Show(const Particle& p, Visual* view) const;
  float Delta() const;

  ParticleLayer layer_;
  std::vector<Particle> particles_;
  std::vector<Visual*> views_;  // one child per particle, in the same order
  float time_ = 0;
  float emitCarry_ = 0;
  size_t nextBurst_ = 0;
  int liveCount_ = 0;
  bool emitting_ = false;
  bool stopReported_ = true;
};

}  // namespace engine
