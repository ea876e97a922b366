#pragma once
// The small building blocks the synthesised clips are made of: a buffer of
// samples, a deterministic noise source, envelopes, a one-pole filter and a
// resonant band-pass. Everything works on float samples in -1..1 at one rate.

#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kSampleRate = 22050;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;

// Mono float samples; clips are mixed into it and written as 16-bit PCM.
struct Buffer {
  std::vector<float> samples;
  explicit Buffer(float seconds) : samples(static_cast<size_t>(seconds * kSampleRate), 0.0f) {}
  size_t size() const { return samples.size(); }
  float seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
  // Adds `v` at time t (seconds); out-of-range times are ignored.
  void Add(size_t i, float v) {
    if (i < samples.size()) samples[i] += v;
  }
};

inline size_t At(float seconds) {
  return seconds <= 0 ? 0 : static_cast<size_t>(seconds * kSampleRate);
}

// Content noise: a fixed seed per clip, so every run sounds the same.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float Next() {  // white, -1..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }
  float Uniform(float a, float b) { return a + (b - a) * (Next() * 0.5f + 0.5f); }

 private:
  uint32_t state_;
};

// Linear attack, exponential-looking decay: the shape of a plucked or struck sound.
inline float Pluck(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Attack, hold, release with smooth (raised cosine) edges: swells and pads.
inline float Swell(float t, float attack, float hold, float release) {
  if (t < 0) return 0;
  if (t < attack) return 0.5f - 0.5f * std::cos(kPi * t / attack);
  t -= attack;
  if (t < hold) return 1;
  t -= hold;
  if (t < release) return 0.5f + 0.5f * std::cos(kPi * t / release);
  return 0;
}

// One-pole low-pass; cutoff in Hz, may change every sample.
class LowPass {
 public:
  float Process(float x, float cutoff) {
    if (cutoff != cutoff_) {  // most filters keep one cutoff: skip the exp
      cutoff_ = cutoff;
      a_ = 1.0f - std::exp(-kTwoPi * cutoff / kSampleRate);
    }
    y_ += a_ * (x - y_);
    return y_;
  }

 private:
  float y_ = 0, cutoff_ = -1, a_ = 0;
};

// State-variable band-pass with a quality factor: the "body" of clicks and snaps.
class BandPass {
 public:
  float Process(float x, float centre, float q) {
    if (centre != centre_ || q != q_) {
      centre_ = centre;
      q_ = q;
      // This filter blows up when f passes 2 - 1/q: keep a margin below that.
      const float limit = 0.9f * (2.0f - 1.0f / std::fmax(q, 0.6f));
      f_ = std::fmin(2.0f * std::sin(kPi * std::fmin(centre, kSampleRate * 0.24f) / kSampleRate), limit);
    }
    const float f = f_;
    low_ += f * band_;
    const float high = x - low_ - band_ / q;
    band_ += f * high;
    return band_;
  }

 private:
  float low_ = 0, band_ = 0, centre_ = -1, q_ = -1, f_ = 0;
};

// A sine oscillator whose frequency may glide; keeps its phase between samples.
class Osc {
 public:
  float Sine(float hz) {
    Advance(hz);
    return std::sin(kTwoPi * phase_);
  }
  // A band-limited-enough triangle for soft leads.
  float Triangle(float hz) {
    Advance(hz);
    return 4.0f * std::fabs(phase_ - 0.5f) - 1.0f;
  }
  // The phase (0..1) after advancing; for additive voices built on one phase.
  float Phase(float hz) {
    Advance(hz);
    return phase_;
  }

 private:
  void Advance(float hz) {
    phase_ += hz / kSampleRate;
    phase_ -= std::floor(phase_);
  }
  float phase_ = 0;
};

inline float MidiToHz(float note) {
  return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// Scales the buffer so that its loudest sample reaches `peak`.
inline void Normalize(Buffer& b, float peak) {
  float m = 0;
  for (float s : b.samples) m = std::fmax(m, std::fabs(s));
  if (m <= 0) return;
  const float k = peak / m;
  for (float& s : b.samples) s *= k;
}

// Short fades at both ends so that no clip starts or stops with a click.
inline void Declick(Buffer& b, float fadeIn = 0.002f, float fadeOut = 0.01f) {
  const size_t in = At(fadeIn), out = At(fadeOut), n = b.size();
  for (size_t i = 0; i < in && i < n; ++i) b.samples[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out && i < n; ++i) b.samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace synth
