/*
 * Moves a 0..1 factor over time and turns it into a property of the parent object. Update converts
 * the frame's time into a step, handles the ends by style and calls Sample, which shapes the
 * factor with the curve and passes the result to the subclass's Apply. The stored factor stays
 * uncurved, so steps and direction changes work in plain time. Update does nothing until
 * PlayForward or PlayReverse has been called.
 */
#include "engine/Tween.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Visual.h"

namespace engine {

float EvaluateCurve(TweenCurve curve, float t) {
  t = Clamp01(t);
  switch (curve) {
    case TweenCurve::Linear:
      return t;
    case TweenCurve::EaseIn:
      return t * t;
    case TweenCurve::EaseOut:
      return 1 - (1 - t) * (1 - t);
    case TweenCurve::EaseInOut:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    // Peaks near 1.1 at about t = 0.58, so Apply can receive values above 1.
    case TweenCurve::BackOut: {  // a slight overshoot, then settle
      const float c1 = 1.70158f, c3 = c1 + 1;
      const float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    // Four parabolas; n equals d squared, so each arc reaches 1 exactly where the next begins.
    case TweenCurve::Bounce: {
      const float n = 7.5625f, d = 2.75f;
      if (t < 1 / d) return n * t * t;
      if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
      }
      if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
      }
      t -= 2.625f / d;
      return n * t * t + 0.984375f;
    }
    case TweenCurve::Punch:
      return std::sin(t * 3.14159265f);  // out and back
    case TweenCurve::Plateau: {
      constexpr float rise = 1.0f / 6, fall = 0.2f;
      if (t < rise) return EvaluateCurve(TweenCurve::EaseOut, t / rise);
      if (t > 1 - fall) return 1 - EvaluateCurve(TweenCurve::EaseIn, (t - (1 - fall)) / fall);
      return 1;
    }
  }
  return t;
}

void Tween::PlayForward() {
  direction_ = 1;
  // Only a finished tween rewinds; one still playing turns around from its present factor without
  // a jump.
  if (!playing_ && factor_ >= 1 && style == TweenStyle::Once) factor_ = 0;
  playing_ = true;
  delayLeft_ = delay;
}

void Tween::PlayReverse() {
  direction_ = -1;
  if (!playing_ && factor_ <= 0 && style == TweenStyle::Once) factor_ = 1;
  playing_ = true;
  delayLeft_ = delay;
}

void Tween::ResetToBeginning() {
  factor_ = direction_ > 0 ? 0 : 1;
  delayLeft_ = delay;
  Sample(factor_);
}

void Tween::Sample(float f) {
  factor_ = Clamp01(f);
  if (target()) Apply(EvaluateCurve(curve, factor_));
}

void Tween::Update() {
  if (!playing_ || !target()) return;
  // What loops forever is scenery, not a response to the player.
  if (style != TweenStyle::Once) target()->SetAmbient(true);
  const Time& t = engine().time();
  float dt = ignoreTimeScale ? t.unscaledDeltaTime() : t.deltaTime();
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // Time beyond the delay counts as motion: 0.04 s left and a 0.1 s frame give a step of 0.06 s.
    dt = -delayLeft_;
  }
  const float step = duration > 0 ? dt / duration : 1;
  float f = factor_ + step * direction_;
  bool finished = false;
  switch (style) {
    case TweenStyle::Once:
      if (f >= 1 || f <= 0) {
        f = Clamp01(f);
        finished = true;
      }
      break;
    case TweenStyle::Loop:
      // Keeps the overshoot: 1.25 becomes 0.25, and in reverse -0.25 becomes 0.75.
      if (f > 1) f -= std::floor(f);
      if (f < 0) f += 1 + std::floor(-f);
      break;
    case TweenStyle::PingPong:
      // Reflects the overshoot: 1.2 becomes 0.8, now moving down.
      if (f > 1) {
        f = 2 - f;
        direction_ = -1;
      }
      if (f < 0) {
        f = -f;
        direction_ = 1;
      }
      break;
  }
  Sample(f);
  if (finished) {
    // Cleared before the callback, so onFinished can start this tween again.
    playing_ = false;
    if (onFinished) onFinished();
  }
}

void TweenPosition::Apply(float v) {
  target()->SetLocalPosition(Vec3::Lerp(from, to, v));
}
void TweenScale::Apply(float v) {
  target()->SetLocalScale(Vec3::Lerp(from, to, v));
}
void TweenRotation::Apply(float v) {
  target()->SetLocalEulerAngles(Vec3::Lerp(from, to, v));
}

void TweenAlpha::Apply(float v) {
  if (auto* vis = dynamic_cast<Visual*>(target())) vis->SetAlpha(Lerp(from, to, v));
}

void TweenColor::Apply(float v) {
  if (auto* vis = dynamic_cast<Visual*>(target())) vis->SetColor(Color::Lerp(from, to, v));
}

}  // namespace engine
