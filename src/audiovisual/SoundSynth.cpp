#include "audiovisual/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

// [SECTIONS] voices · card and button sounds · pops and slides · cats ·
//            fanfares and coins · waves · music · WAV

namespace {

using synth::At;
using synth::BandPass;
using synth::Buffer;
using synth::kSampleRate;
using synth::kTwoPi;
using synth::LowPass;
using synth::MidiToHz;
using synth::Noise;
using synth::Osc;
using synth::Pluck;
using synth::Swell;

// --- voices ---------------------------------------------------------------------

struct Partial {
  float ratio, amp, decay;  // frequency ratio to the fundamental, level, decay time (s)
};

// A struck tone made of decaying partials: bells, marimba, coins. Each partial
// is a rotating phasor with a per-sample decay factor, so a note costs a few
// multiplications per sample instead of a sine and an exponential.
void Struck(Buffer& b, float start, float hz, float amp, std::span<const Partial> partials, float length) {
  const size_t s0 = At(start), n = At(length), attack = At(0.003f);
  for (const Partial& p : partials) {
    const float f = hz * p.ratio;
    if (f > kSampleRate * 0.45f) continue;
    const float w = kTwoPi * f / kSampleRate;
    const float c = std::cos(w), s = std::sin(w);
    const float fall = std::exp(-1.0f / (p.decay * kSampleRate));
    float re = 1, im = 0, env = amp * p.amp;
    for (size_t i = 0; i < n; ++i) {
      const float rise = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
      b.Add(s0 + i, env * rise * im);
      const float nre = re * c - im * s;
      im = re * s + im * c;
      re = nre;
      if (i >= attack) env *= fall;
    }
  }
}

constexpr Partial kMarimba[] = {{1, 1, 0.35f}, {4.0f, 0.18f, 0.06f}, {9.2f, 0.05f, 0.02f}};
constexpr Partial kBell[] = {{1, 1, 0.5f}, {2.76f, 0.35f, 0.25f}, {5.4f, 0.15f, 0.1f}, {8.93f, 0.06f, 0.05f}};
constexpr Partial kCoin[] = {{1, 1, 0.22f}, {2.41f, 0.4f, 0.12f}, {4.1f, 0.2f, 0.06f}};

// A sine that glides from hz0 to hz1 (exponentially) under a pluck envelope.
void Chirp(Buffer& b, float start, float dur, float hz0, float hz1, float amp, float decay) {
  Osc osc;
  const size_t s0 = At(start), n = At(dur);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float hz = hz0 * std::pow(hz1 / hz0, std::fmin(t / dur, 1.0f));
    b.Add(s0 + i, amp * Pluck(t, 0.002f, decay) * osc.Sine(hz));
  }
}

// Band-passed noise under a pluck envelope: snaps, clicks, knocks.
void Burst(Buffer& b, float start, float dur, float centre, float q, float amp, float decay, uint32_t seed) {
  Noise noise(seed);
  BandPass bp;
  const size_t s0 = At(start), n = At(dur);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    b.Add(s0 + i, amp * Pluck(t, 0.0008f, decay) * bp.Process(noise.Next(), centre, q));
  }
}

// A voiced sound with a pitch contour and a moving formant: the cats.
struct Voice {
  float f0;                                   // base pitch (Hz)
  float dur;                                  // seconds
  float rise, fall;                           // pitch factors at the peak (rise) and at the end (fall)
  float peakAt;                               // 0..1: where the pitch peaks
  float formantFrom, formantPeak, formantTo;  // Hz: "m" → "ee" → "ow"
  float vibrato;                              // depth as a fraction of pitch
  float trill;                                // rate of a purr at the start (Hz), 0 = none
  float attack, release;
};

void Speak(Buffer& b, float start, const Voice& v, float amp) {
  Osc phase;
  const size_t s0 = At(start), n = At(v.dur);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float u = t / v.dur;
    const float shape = u < v.peakAt ? u / v.peakAt : (u - v.peakAt) / (1 - v.peakAt);
    const float eased = 0.5f - 0.5f * std::cos(synth::kPi * shape);
    const float pitch = u < v.peakAt ? 1 + (v.rise - 1) * eased : v.rise + (v.fall - v.rise) * eased;
    const float formant = u < v.peakAt ? v.formantFrom + (v.formantPeak - v.formantFrom) * eased
                                       : v.formantPeak + (v.formantTo - v.formantPeak) * eased;
    const float hz = v.f0 * pitch * (1 + v.vibrato * std::sin(kTwoPi * 5.5f * t));
    const float p = phase.Phase(hz);
    float s = 0;
    for (int k = 1; k <= 14; ++k) {
      const float fk = hz * static_cast<float>(k);
      if (fk > kSampleRate * 0.45f) break;
      const float d = (fk - formant) / (formant * 0.45f);
      s += (std::exp(-d * d) + 0.35f / static_cast<float>(k)) * std::sin(kTwoPi * p * static_cast<float>(k));
    }
    float env = Swell(t, v.attack, v.dur - v.attack - v.release, v.release);
    if (v.trill > 0 && t < 0.18f) env *= 0.65f + 0.35f * std::sin(kTwoPi * v.trill * t);
    b.Add(s0 + i, amp * env * s * 0.25f);
  }
}

// --- card and button sounds ----------------------------------------------------

// A card laid down: a bright snap over a small thump; `i` varies the card.
Buffer CardSnap(int i) {
  Buffer b(0.14f);
  const float centre[] = {2600, 3100, 3600, 2900};
  Burst(b, 0, 0.08f, centre[i % 4], 1.6f, 1.0f, 0.010f + 0.002f * static_cast<float>(i),
        11u + static_cast<uint32_t>(i));
  Chirp(b, 0, 0.06f, 210.0f - 15.0f * static_cast<float>(i), 140, 0.35f, 0.018f);
  synth::Normalize(b, 0.7f);
  return b;
}

// A card settling on its pile: the snap and a soft marimba tick above it.
Buffer CardEnd() {
  Buffer b(0.4f);
  Burst(b, 0, 0.07f, 2300, 1.4f, 0.9f, 0.012f, 41u);
  Chirp(b, 0, 0.06f, 180, 120, 0.3f, 0.02f);
  Struck(b, 0.012f, MidiToHz(84), 0.28f, kMarimba, 0.38f);
  synth::Normalize(b, 0.7f);
  return b;
}

// A soft wooden "tok".
Buffer ButtonTok() {
  Buffer b(0.14f);
  Chirp(b, 0, 0.09f, 760, 520, 0.8f, 0.028f);
  Burst(b, 0, 0.02f, 4200, 2.0f, 0.25f, 0.004f, 5u);
  synth::Normalize(b, 0.6f);
  return b;
}

// A riffle of cards: `clicks` tiny snaps whose spacing narrows (or widens).
void Riffle(Buffer& b, float start, float dur, int clicks, bool accelerate, uint32_t seed) {
  Noise jitter(seed);
  for (int k = 0; k < clicks; ++k) {
    const float u = static_cast<float>(k) / static_cast<float>(clicks);
    const float when = accelerate ? dur * (1 - (1 - u) * (1 - u)) : dur * u * u;
    Burst(b, start + when, 0.02f, jitter.Uniform(3000, 5200), 2.2f, jitter.Uniform(0.45f, 0.8f), 0.004f,
          seed * 31u + static_cast<uint32_t>(k));
  }
}

Buffer ShuffleStart() {
  Buffer b(0.6f);
  Riffle(b, 0, 0.45f, 30, true, 17u);
  synth::Normalize(b, 0.55f);
  return b;
}

Buffer ShuffleEnd() {
  Buffer b(0.5f);
  Riffle(b, 0, 0.2f, 12, false, 23u);
  Burst(b, 0.25f, 0.08f, 2500, 1.5f, 1.4f, 0.012f, 29u);
  Chirp(b, 0.25f, 0.07f, 190, 120, 0.5f, 0.02f);
  synth::Normalize(b, 0.65f);
  return b;
}

// --- pops and slides ---------------------------------------------------------------

// A bubble popping: a quick upward sweep.
Buffer BubblePop() {
  Buffer b(0.2f);
  Chirp(b, 0, 0.09f, 280, 1150, 0.9f, 0.045f);
  Chirp(b, 0.004f, 0.06f, 560, 2100, 0.15f, 0.02f);
  synth::Normalize(b, 0.6f);
  return b;
}

// A whoosh that opens and closes, ending in a small pop.
Buffer Slide() {
  Buffer b(0.5f);
  Noise noise(61u);
  BandPass bp;
  const size_t n = At(0.36f);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float u = t / 0.36f;
    const float centre = 450 + 2000 * std::sin(synth::kPi * u);
    b.Add(i, 0.9f * Swell(t, 0.12f, 0.06f, 0.18f) * bp.Process(noise.Next(), centre, 2.5f));
  }
  Chirp(b, 0.3f, 0.08f, 400, 1000, 0.35f, 0.04f);
  synth::Normalize(b, 0.5f);
  return b;
}

// Knocks of a mallet, then a rising sparkle: something was built.
Buffer Building() {
  Buffer b(1.5f);
  for (int k = 0; k < 3; ++k) {
    const float at = 0.16f * static_cast<float>(k);
    Burst(b, at, 0.08f, 900, 4.0f, 0.8f, 0.02f, 71u + static_cast<uint32_t>(k));
    Chirp(b, at, 0.07f, 330, 250, 0.6f, 0.035f);
  }
  const float notes[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) Struck(b, 0.5f + 0.08f * static_cast<float>(k), MidiToHz(notes[k]), 0.35f, kBell, 0.9f);
  synth::Normalize(b, 0.7f);
  return b;
}

// --- cats ------------------------------------------------------------------------------

Buffer Meow(int which) {
  // A classic meow, a short chirpy mew, and a long purring "mrrow".
  const Voice voices[] = {
      {560, 0.55f, 1.32f, 0.78f, 0.35f, 700, 1900, 800, 0.015f, 0, 0.05f, 0.2f},
      {760, 0.34f, 1.22f, 0.95f, 0.45f, 900, 2300, 1300, 0.02f, 0, 0.03f, 0.12f},
      {470, 0.78f, 1.28f, 0.72f, 0.42f, 600, 1700, 700, 0.012f, 24, 0.08f, 0.28f},
  };
  const Voice& v = voices[which];
  Buffer b(v.dur + 0.05f);
  Speak(b, 0, v, 1.0f);
  synth::Normalize(b, 0.65f);
  return b;
}

// A hiss, then a low growl rising into an annoyed "mrow".
Buffer AngryCat() {
  Buffer b(1.0f);
  Noise noise(91u);
  LowPass lp;
  const size_t n = At(0.4f);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float white = noise.Next();
    const float high = white - lp.Process(white, 2500);
    b.Add(i, 0.6f * Swell(t, 0.04f, 0.2f, 0.16f) * high);
  }
  const Voice growl{190, 0.45f, 1.1f, 1.25f, 0.6f, 500, 800, 900, 0.01f, 32, 0.05f, 0.05f};
  Speak(b, 0.3f, growl, 0.8f);
  const Voice mrow{430, 0.32f, 1.35f, 0.7f, 0.3f, 800, 1600, 700, 0.02f, 0, 0.02f, 0.15f};
  Speak(b, 0.62f, mrow, 1.0f);
  synth::Normalize(b, 0.65f);
  return b;
}

// --- fanfares and coins -------------------------------------------------------------------

// A brassy note: harmonics under a brightening low-pass.
void Brass(Buffer& b, float start, float dur, float hz, float amp) {
  Osc phase;
  LowPass lp;
  const size_t s0 = At(start), n = At(dur + 0.25f);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float p = phase.Phase(hz);
    float s = 0;
    for (int k = 1; k <= 8; ++k) s += std::sin(kTwoPi * p * static_cast<float>(k)) / static_cast<float>(k);
    const float env = Swell(t, 0.02f, dur - 0.02f, 0.25f);
    b.Add(s0 + i, amp * env * lp.Process(s, 600 + 2600 * std::fmin(t / 0.08f, 1.0f)));
  }
}

Buffer Tada() {
  Buffer b(1.7f);
  Brass(b, 0.00f, 0.11f, MidiToHz(67), 0.5f);
  Brass(b, 0.12f, 0.11f, MidiToHz(72), 0.5f);
  Brass(b, 0.24f, 0.11f, MidiToHz(76), 0.5f);
  for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) Brass(b, 0.38f, 0.85f, MidiToHz(note), 0.32f);
  for (int k = 0; k < 5; ++k)
    Struck(b, 0.4f + 0.07f * static_cast<float>(k), MidiToHz(88 + 3.0f * static_cast<float>(k % 3)), 0.12f, kBell,
           0.8f);
  synth::Normalize(b, 0.75f);
  return b;
}

Buffer Coin() {
  Buffer b(0.65f);
  Struck(b, 0, MidiToHz(95), 0.7f, kCoin, 0.6f);
  Struck(b, 0.07f, MidiToHz(100), 0.8f, kCoin, 0.55f);
  synth::Normalize(b, 0.6f);
  return b;
}

Buffer Reward() {
  Buffer b(1.3f);
  const float notes[] = {72, 76, 79, 84, 88};
  for (int k = 0; k < 5; ++k) Struck(b, 0.06f * static_cast<float>(k), MidiToHz(notes[k]), 0.45f, kMarimba, 0.5f);
  for (float note : {84.0f, 88.0f, 91.0f}) Struck(b, 0.34f, MidiToHz(note), 0.25f, kBell, 0.95f);
  synth::Normalize(b, 0.7f);
  return b;
}

// --- waves -------------------------------------------------------------------------------------

// A wave breaking on the beach and drawing back: the roar of broad noise whose
// top opens as the wave rises, then foam hissing at the crest and fizzing out
// as the water runs back. The sea lives where small speakers play (from about
// 200 Hz up), not in a rumble they cannot give.
Buffer Wave(int which) {
  struct Shape {
    float attack, hold, release, bright;
  };
  const Shape shapes[] = {{1.1f, 0.3f, 1.9f, 1800},
                          {0.9f, 0.2f, 1.6f, 2200},
                          {1.4f, 0.4f, 2.4f, 1500},
                          {1.0f, 0.5f, 2.1f, 2000},
                          {1.25f, 0.2f, 1.8f, 2400}};
  const Shape& s = shapes[which];
  const float dur = s.attack + s.hold + s.release;
  Buffer b(dur + 0.05f);
  Noise noise(101u + static_cast<uint32_t>(which) * 7u), flutter(907u + static_cast<uint32_t>(which) * 13u);
  LowPass topA, topB, floorA, floorB, foamLow, wobble;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float env = Swell(t, s.attack, s.hold, s.release);
    // The foam comes with the crest and lingers while the water runs back.
    const float foam = Swell(t - s.attack * 0.75f, s.attack * 0.35f, s.hold, s.release * 0.9f);
    const float white = noise.Next();
    const float top = 350 + s.bright * env;
    const float roar = topB.Process(topA.Process(white, top), top) - floorB.Process(floorA.Process(white, 160), 160);
    const float hiss = white - foamLow.Process(white, 3000);
    // A slow flutter in the foam's level: bubbles bursting, not a steady hiss.
    const float bubbles = 0.65f + 2.5f * wobble.Process(flutter.Next(), 9);
    b.Add(i, env * roar + 0.22f * foam * bubbles * hiss);
  }
  return b;
}

// --- music -------------------------------------------------------------------------------------

constexpr float kBeat = 60.0f / 84.0f;
constexpr int kBars = 8;
constexpr float kLoop = kBars * 4 * kBeat;

struct Note {
  float beat, midi, beats;
};

// Eight bars of F major pentatonic over | F | Dm | Bb | C | F | Am | Bb C | F |.
constexpr Note kMelody[] = {
    {0, 69, 1},     {1, 72, 0.5f},     {1.5f, 74, 0.5f},  {2, 72, 1.5f},     {3.5f, 69, 0.5f},   // F
    {4, 74, 1.5f},  {5.5f, 72, 0.5f},  {6, 69, 1},        {7, 67, 1},                            // Dm
    {8, 65, 1},     {9, 67, 0.5f},     {9.5f, 69, 0.5f},  {10, 74, 1.5f},    {11.5f, 72, 0.5f},  // Bb
    {12, 72, 2},    {14, 67, 1},       {15, 69, 0.5f},    {15.5f, 67, 0.5f},                     // C
    {16, 69, 0.5f}, {16.5f, 72, 0.5f}, {17, 77, 1.5f},    {18.5f, 74, 0.5f}, {19, 72, 1},        // F
    {20, 72, 1},    {21, 69, 0.5f},    {21.5f, 72, 0.5f}, {22, 76, 1.5f},    {23.5f, 74, 0.5f},  // Am
    {24, 74, 1},    {25, 72, 1},       {26, 67, 1},       {27, 69, 0.5f},    {27.5f, 67, 0.5f},  // Bb C
    {28, 65, 3},                                                                                 // F
};

struct Chord {
  float beat, beats;
  float bass;
  std::array<float, 3> notes;
};

constexpr Chord kChords[] = {
    {0, 4, 41, {53, 57, 60}},  {4, 4, 38, {50, 53, 57}},  {8, 4, 46, {50, 53, 58}},
    {12, 4, 48, {52, 55, 60}}, {16, 4, 41, {53, 57, 60}}, {20, 4, 45, {52, 57, 60}},
    {24, 2, 46, {50, 53, 58}}, {26, 2, 48, {52, 55, 60}}, {28, 4, 41, {53, 57, 60}},
};

// Adds `src` into `dst` at `offset` samples, wrapping past the end to the start,
// so that tails that ring over the loop point sound at its beginning.
void AddWrapped(Buffer& dst, const Buffer& src, size_t offset) {
  const size_t n = dst.size();
  for (size_t i = 0; i < src.size(); ++i) dst.samples[(offset + i) % n] += src.samples[i];
}

Buffer MainTheme() {
  Buffer loop(kLoop);
  // Melody on a marimba, with a soft echo three eighths later.
  for (const Note& note : kMelody) {
    Buffer one(note.beats * kBeat + 1.2f);
    Struck(one, 0, MidiToHz(note.midi), 0.34f, kMarimba, one.seconds());
    AddWrapped(loop, one, At(note.beat * kBeat));
    Buffer echo(one.seconds());
    for (size_t i = 0; i < one.size(); ++i) echo.samples[i] = 0.28f * one.samples[i];
    AddWrapped(loop, echo, At((note.beat + 1.5f) * kBeat));
  }
  // Pads: warm triangles under a low-pass, swelling with each chord.
  for (const Chord& chord : kChords) {
    const float dur = chord.beats * kBeat;
    Buffer pad(dur + 0.9f);
    for (float midi : chord.notes) {
      Osc osc, wobble;
      LowPass lp;
      const float hz = MidiToHz(midi);
      for (size_t i = 0; i < pad.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float s = osc.Triangle(hz * (1 + 0.002f * wobble.Sine(0.4f)));
        pad.samples[i] += 0.09f * Swell(t, 0.5f, dur - 0.5f, 0.9f) * lp.Process(s, 900);
      }
    }
    AddWrapped(loop, pad, At(chord.beat * kBeat));
    // Bass: a round pluck on the first beat and, in long chords, the third.
    for (float at = 0; at < chord.beats; at += 2) {
      Buffer bass(1.2f);
      const float hz = MidiToHz(chord.bass);
      for (size_t i = 0; i < bass.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        bass.samples[i] =
            0.3f * Pluck(t, 0.01f, 0.45f) * (std::sin(kTwoPi * hz * t) + 0.25f * std::sin(kTwoPi * 2 * hz * t));
      }
      AddWrapped(loop, bass, At((chord.beat + at) * kBeat));
    }
  }
  // A soft brush on the off-beats keeps the tune moving.
  Noise brushNoise(131u);
  for (int k = 0; k < kBars * 4; ++k) {
    Buffer brush(0.12f);
    BandPass bp;
    for (size_t i = 0; i < brush.size(); ++i) {
      const float t = static_cast<float>(i) / kSampleRate;
      brush.samples[i] = 0.05f * Pluck(t, 0.004f, 0.03f) * bp.Process(brushNoise.Next(), 6000, 1.2f);
    }
    AddWrapped(loop, brush, At((static_cast<float>(k) + 0.5f) * kBeat));
  }
  synth::Normalize(loop, 0.55f);
  return loop;
}

// --- WAV ---------------------------------------------------------------------------------------

void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

synth::Buffer SoundSynth::Effect(ESound_FX sound) {
  Buffer b(0);
  switch (sound) {
    case ESound_FX::wave1:
    case ESound_FX::wave2:
    case ESound_FX::wave3:
    case ESound_FX::wave4:
    case ESound_FX::wave5:
      b = Wave(static_cast<int>(sound) - static_cast<int>(ESound_FX::wave1));
      break;
    case ESound_FX::Button:
      b = ButtonTok();
      break;
    case ESound_FX::slect1:
    case ESound_FX::slect2:
    case ESound_FX::slect3:
    case ESound_FX::slect4:
      b = CardSnap(static_cast<int>(sound) - static_cast<int>(ESound_FX::slect1));
      break;
    case ESound_FX::cat1:
    case ESound_FX::cat2:
    case ESound_FX::cat3:
      b = Meow(static_cast<int>(sound) - static_cast<int>(ESound_FX::cat1));
      break;
    case ESound_FX::slect_End:
      b = CardEnd();
      break;
    case ESound_FX::Pop:
      b = BubblePop();
      break;
    case ESound_FX::Building:
      b = Building();
      break;
    case ESound_FX::Suffle_start:
      b = ShuffleStart();
      break;
    case ESound_FX::Suffle_end:
      b = ShuffleEnd();
      break;
    case ESound_FX::PopSlide:
      b = Slide();
      break;
    case ESound_FX::cat_angry:
      b = AngryCat();
      break;
    case ESound_FX::tada:
      b = Tada();
      break;
    case ESound_FX::Coin_Change:
      b = Coin();
      break;
    case ESound_FX::Reward:
      b = Reward();
      break;
    case ESound_FX::None:
      return b;
  }
  synth::Declick(b);
  // Every clip equally loud through small speakers, with room below full scale.
  synth::MatchLoudness(b, SoundSynth::kEffectLoudnessDb, SoundSynth::kEffectPeak);
  return b;
}

synth::Buffer SoundSynth::Music(ESound_BGM music) {
  switch (music) {
    case ESound_BGM::main:
      return MainTheme();
  }
  return Buffer(0);
}

std::vector<uint8_t> SoundSynth::EncodeWav(const synth::Buffer& buffer) {
  const uint32_t dataBytes = static_cast<uint32_t>(buffer.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, kSampleRate);
  PutU32(out, kSampleRate * 2);
  PutU16(out, 2);
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (float s : buffer.samples) {
    const float c = std::clamp(s, -1.0f, 1.0f);
    PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  return out;
}
