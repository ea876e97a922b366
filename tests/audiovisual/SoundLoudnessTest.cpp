// How the clips sound through small speakers: the measure itself on plain
// tones, every effect at one loudness, and the sea heard where laptops and
// phones play (not a rumble below them).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audiovisual/SoundSynth.h"
#include "audiovisual/SoundSynthLoudness.h"
#include "core/EnumNames.h"

namespace {

synth::Buffer Tone(float hz, float amplitude, float seconds = 1) {
  synth::Buffer b(seconds);
  for (size_t i = 0; i < b.size(); ++i)
    b.samples[i] = amplitude * std::sin(synth::kTwoPi * hz * static_cast<float>(i) / synth::kSampleRate);
  return b;
}

TEST(SoundLoudness, TheMeasureHearsTheSpeakersBandAndOnlyTheHeardPart) {
  const float sine = synth::SpeakerLoudness(Tone(1000, 1));
  EXPECT_NEAR(sine, 0, 2) << "a full-scale sine in the band is about 0 dB";
  EXPECT_NEAR(synth::SpeakerLoudness(Tone(1000, 0.1f)), sine - 20, 0.05f) << "a tenth of the amplitude";
  EXPECT_LT(synth::SpeakerLoudness(Tone(40, 1)), sine - 30) << "a rumble small speakers barely give";
  EXPECT_LT(synth::SpeakerLoudness(Tone(10000, 1)), sine - 8) << "above the band";
  EXPECT_EQ(synth::SpeakerLoudness(synth::Buffer(0.5f)), -100) << "silence";
  // A short tone in a long silence is as loud as the tone: the silence is gated out.
  synth::Buffer padded(2);
  const synth::Buffer beep = Tone(1000, 0.5f, 0.2f);
  std::copy(beep.samples.begin(), beep.samples.end(), padded.samples.begin() + synth::At(0.9f));
  EXPECT_NEAR(synth::SpeakerLoudness(padded), synth::SpeakerLoudness(beep), 0.5f);
  EXPECT_GT(synth::EnergyBelow(Tone(40, 1), 150), 0.75f);
  EXPECT_NEAR(synth::EnergyBelow(Tone(2000, 1), 150), 0, 0.01f);
}

TEST(SoundLoudness, EveryEffectIsAsLoudAsTheOthers) {
  float quietest = 0, loudest = -100;
  std::string quietName, loudName;
  for (const auto& e : EnumEntries<ESound_FX>()) {
    if (e.value == ESound_FX::None) continue;
    const synth::Buffer b = SoundSynth::Effect(e.value);
    const float db = synth::SpeakerLoudness(b);
    EXPECT_NEAR(db, SoundSynth::kEffectLoudnessDb, 1.0f) << e.name;
    float peak = 0;
    for (float s : b.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, SoundSynth::kEffectPeak) << e.name;
    if (db < quietest || quietName.empty()) quietest = db, quietName = e.name;
    if (db > loudest) loudest = db, loudName = e.name;
  }
  EXPECT_LE(loudest - quietest, 1.5f) << loudName << " against " << quietName;
}

TEST(SoundLoudness, TheSeaIsSurfNotRumble) {
  for (ESound_FX wave : {ESound_FX::wave1, ESound_FX::wave2, ESound_FX::wave3, ESound_FX::wave4, ESound_FX::wave5}) {
    SCOPED_TRACE(EnumName(wave));
    const synth::Buffer b = SoundSynth::Effect(wave);
    EXPECT_LT(synth::EnergyBelow(b, 150), 0.1f) << "little below 150 Hz";
    EXPECT_LT(synth::EnergyBelow(b, 20), 0.01f) << "nothing below hearing";
    // The hiss of the foam: a good share of the energy lies above 2 kHz.
    EXPECT_GT(1 - synth::EnergyBelow(b, 2000), 0.25f);
    // It swells and ebbs: the loudest half second is well above the first one.
    const auto power = [&](float from) {
      double e = 0;
      for (size_t i = synth::At(from); i < std::min(b.size(), synth::At(from + 0.5f)); ++i)
        e += b.samples[i] * b.samples[i];
      return e;
    };
    double crest = 0;
    for (float t = 0; t + 0.5f < b.seconds(); t += 0.25f) crest = std::max(crest, power(t));
    EXPECT_GT(crest, 10 * power(0)) << "a wave rolls in";
  }
}

}  // namespace
