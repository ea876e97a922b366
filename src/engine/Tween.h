#pragma once
// Tweens: children of the object they animate. Position, scale, rotation,
// alpha and colour; duration, delay, once / loop / ping-pong, a curve,
// forward or reverse, reset. They advance in Update on game or unscaled time.

#include <functional>

#include "engine/SceneObject.h"

namespace engine {

enum class TweenStyle { Once, Loop, PingPong };
// Plateau rises over the first sixth, holds at 1 and falls back over the last
// fifth: a notice that fades in, stays and fades out is one tween.
enum class TweenCurve { Linear, EaseIn, EaseOut, EaseInOut, BackOut, Bounce, Punch, Plateau };

float EvaluateCurve(TweenCurve curve, float t);

class Tween : public SceneObject {
 public:
  explicit Tween(std::string name) : SceneObject(std::move(name)) {}

  float duration = 0.25f;
  float delay = 0;
  TweenStyle style = TweenStyle::Once;
  TweenCurve curve = TweenCurve::Linear;
  bool ignoreTimeScale = true;
  int group = 0;  // lets a pop-up pick its opening tweens
  std::function<void()> onFinished;

  void PlayForward();
  void PlayReverse();
  void Play(bool forward) { forward ? PlayForward() : PlayReverse(); }
  // Back to the start of the current direction and applied at once.
  void ResetToBeginning();
  // Jumps to a factor (0 = from, 1 = to) and applies it.
  void Sample(float factor);
  bool isPlaying() const { return playing_; }
  bool forward() const { return direction_ > 0; }
  float factor() const { return factor_; }

  void Update() override;

 protected:
  SceneObject* target() const { return parent(); }
  virtual void Apply(float value) = 0;

 private:
  float factor_ = 0;
  float delayLeft_ = 0;
  int direction_ = 1;
  bool playing_ = false;
};

class TweenPosition : public Tween {
 public:
  TweenPosition() : Tween("TweenPosition") {}
  Vec3 from, to;

 protected:
  void Apply(float v) override;
};

class TweenScale : public Tween {
 public:
  TweenScale() : Tween("TweenScale") {}
  Vec3 from{1, 1, 1}, to{1, 1, 1};

 protected:
  void Apply(float v) override;
};

class TweenRotation : public Tween {
 public:
  TweenRotation() : Tween("TweenRotation") {}
  Vec3 from, to;  // Euler degrees

 protected:
  void Apply(float v) override;
};

class TweenAlpha : public Tween {
 public:
  TweenAlpha() : Tween("TweenAlpha") {}
  float from = 1, to = 1;

 protected:
  void Apply(float v) override;
};

class TweenColor : public Tween {
 public:
  TweenColor() : Tween("TweenColor") {}
  Color from, to;

 protected:
  void Apply(float v) override;
};

}  // namespace engine
