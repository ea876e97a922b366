#include "audiovisual/SoundSynthLoudness.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace synth {
namespace {

constexpr float kBlockSeconds = 0.02f;
constexpr float kGateDb = 20;

constexpr int kPoles = 3;  // at each edge of the band: 18 dB an octave

std::vector<float> LowPassed(const std::vector<float>& in, float hz) {
  std::vector<float> out = in;
  for (int pole = 0; pole < kPoles; ++pole) {
    LowPass lp;
    for (float& s : out) s = lp.Process(s, hz);
  }
  return out;
}

std::vector<float> HighPassed(const std::vector<float>& in, float hz) {
  std::vector<float> out = in;
  for (int pole = 0; pole < kPoles; ++pole) {
    LowPass lp;
    for (float& s : out) s -= lp.Process(s, hz);
  }
  return out;
}

double Energy(const std::vector<float>& samples) {
  double e = 0;
  for (float s : samples) e += static_cast<double>(s) * s;
  return e;
}

}  // namespace

Buffer SpeakerBand(const Buffer& b) {
  Buffer out(0);
  out.samples = LowPassed(HighPassed(b.samples, kSpeakerLowHz), kSpeakerHighHz);
  return out;
}

float SpeakerLoudness(const Buffer& b) {
  const Buffer band = SpeakerBand(b);
  const size_t block = static_cast<size_t>(kBlockSeconds * kSampleRate);
  std::vector<double> powers;
  for (size_t start = 0; start < band.size(); start += block) {
    const size_t end = std::min(band.size(), start + block);
    double e = 0;
    for (size_t i = start; i < end; ++i) e += static_cast<double>(band.samples[i]) * band.samples[i];
    powers.push_back(e / static_cast<double>(end - start));
  }
  const double loudest = powers.empty() ? 0 : *std::max_element(powers.begin(), powers.end());
  if (loudest <= 0) return -100;
  const double gate = loudest * std::pow(10.0, -kGateDb / 10);
  double sum = 0;
  int heard = 0;
  for (double p : powers)
    if (p >= gate) {
      sum += p;
      ++heard;
    }
  // A full-scale sine has a power of 1/2: it measures 0 dB.
  return static_cast<float>(10 * std::log10(2 * sum / heard));
}

float EnergyBelow(const Buffer& b, float hz) {
  const double total = Energy(b.samples);
  if (total <= 0) return 0;
  return static_cast<float>(Energy(LowPassed(b.samples, hz)) / total);
}

void MatchLoudness(Buffer& b, float targetDb, float peak) {
  // A few rounds of gain and a soft limit: a clip whose peaks stand far above
  // its body (a riffle of clicks) reaches the level with its peaks rounded off.
  const float knee = 0.5f * peak;
  for (int round = 0; round < 4; ++round) {
    const float now = SpeakerLoudness(b);
    if (now <= -100) return;
    const float gain = std::pow(10.0f, (targetDb - now) / 20);
    for (float& s : b.samples) {
      const float v = std::fabs(s * gain);
      const float limited = v <= knee ? v : knee + (peak - knee) * std::tanh((v - knee) / (peak - knee));
      s = std::copysign(limited, s);
    }
  }
}

}  // namespace synth
