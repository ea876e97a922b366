#pragma once
// SoundSynth: every sound effect and the music of the game, made in code.
// Effects are short and soft (card snaps, pops, coins, meows, waves); the
// music is a calm tune in F major that loops without a seam.

#include <cstdint>
#include <vector>

#include "audiovisual/SoundSynthLoudness.h"
#include "audiovisual/SynthTools.h"
#include "core/GameEnums.h"

class SoundSynth {
 public:
  // Every effect clip's loudness through small speakers (SoundSynthLoudness.h)
  // and the peak none goes above.
  static constexpr float kEffectLoudnessDb = -16;
  static constexpr float kEffectPeak = 0.8f;

  // The clip of an effect; an empty buffer for None and values without a sound.
  static synth::Buffer Effect(ESound_FX sound);
  // The music clip; its end joins its start.
  static synth::Buffer Music(ESound_BGM music);
  // 16-bit mono PCM in a RIFF/WAVE file, as the mixer loads clips.
  static std::vector<uint8_t> EncodeWav(const synth::Buffer& buffer);
};
