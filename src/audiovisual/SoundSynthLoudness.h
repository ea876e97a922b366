#pragma once
// How loud a clip sounds through small speakers (a laptop's or a phone's),
// which give next to nothing below a couple of hundred hertz: the clip is
// band-limited to 200 Hz … 6 kHz, cut into 20 ms blocks, and the power of the
// blocks within 20 dB of the loudest one (the part that is heard) is averaged.
// The answer is in dB relative to a full-scale sine's power, roughly dBFS.

#include "audiovisual/SynthTools.h"

namespace synth {

inline constexpr float kSpeakerLowHz = 200;
inline constexpr float kSpeakerHighHz = 6000;

// The clip as small speakers play it (the band above, three poles at each edge).
Buffer SpeakerBand(const Buffer& b);
// The gated loudness of the speaker band, in dB; -100 for silence.
float SpeakerLoudness(const Buffer& b);
// The share (0..1) of the clip's energy below `hz`.
float EnergyBelow(const Buffer& b, float hz);
// Scales the clip towards a speaker loudness of `targetDb`, rounding off the
// peaks that would pass `peak` (a soft limit above half of it).
void MatchLoudness(Buffer& b, float targetDb, float peak);

}  // namespace synth
