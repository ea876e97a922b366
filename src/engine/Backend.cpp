/*
 * Stands in for real fonts and audio where there is no window. Text is measured by decoding UTF-8,
 * giving each character an estimated width and breaking lines at spaces. The audio half only
 * records which clip each channel holds, so its queries answer from that record.
 */
#include "engine/Backend.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Advance widths as a share of the font size, close to NanumGothic's.
float Advance(uint32_t cp) {
  if (cp >= 0xAC00 && cp <= 0xD7A3) return 0.92f;  // Hangul syllables
  if (cp >= 0x3130 && cp <= 0x318F) return 0.80f;  // Hangul jamo
  if (cp >= 0x2E80) return 0.95f;                  // other wide scripts
  if (cp == ' ') return 0.28f;
  if (cp >= '0' && cp <= '9') return 0.55f;
  if (cp >= 'A' && cp <= 'Z') return 0.64f;
  if (cp == 'i' || cp == 'l' || cp == 'j' || cp == '.' || cp == ',' || cp == ':' || cp == '\'' || cp == '!')
    return 0.26f;
  return 0.52f;
}

// Decodes one character and moves `i` past it: the bytes EA B0 80 give U+AC00. A byte that cannot
// start a sequence counts as one character, so `i` advances on every call.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  const auto c = static_cast<unsigned char>(s[i]);
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  // A sequence cut off by the end of the text is taken as a single byte, so nothing is read past
  // the end.
  if (i + len > s.size()) len = 1;
  uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += len;
  return cp;
}
}  // namespace

Vec2 ApproximateTextMeasurer::Measure(FontKind font, float size, std::string_view text, float wrapWidth) {
  const float boldFactor = font == FontKind::Title ? 1.05f : 1.0f;
  const float lineHeight = size * 1.2f;
  float widest = 0, line = 0, word = 0;
  int lines = 1;
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = NextCodepoint(text, i);
    if (cp == '\n') {
      widest = std::max(widest, line + word);
      line = word = 0;
      ++lines;
      continue;
    }
    const float w = Advance(cp) * size * boldFactor;
    if (cp == ' ') {
      line += word + w;
      word = 0;
    } else {
      word += w;
    }
    // The unfinished word moves to the new line. At size 10 and wrap 20, "AA AA" breaks when the
    // second word starts (15.6 + 6.4), giving two lines and a width of 16. A word alone on its
    // line is never split.
    if (wrapWidth > 0 && line + word > wrapWidth && line > 0) {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
    }
  }
  widest = std::max(widest, line + word);
  // A space at the end of a line can push it past the wrap width, hence the cap.
  if (wrapWidth > 0) widest = std::min(widest, std::max(wrapWidth, word));
  return {std::ceil(widest), std::ceil(lineHeight * lines)};
}

NullAudioBackend::NullAudioBackend(int channels) : channels_(static_cast<size_t>(channels)) {}

int NullAudioBackend::LoadClip(const std::string& name, std::vector<uint8_t>) {
  clips_.push_back(name);
  return static_cast<int>(clips_.size() - 1);
}

void NullAudioBackend::Play(int channel, int clip, float volume, bool loop) {
  if (channel < 0 || channel >= channelCount()) return;
  channels_[channel] = {clip, volume, loop};
}

void NullAudioBackend::Stop(int channel) {
  if (channel < 0 || channel >= channelCount()) return;
  // The volume is left, so volumeOn still answers the last one.
  channels_[channel].clip = -1;
}

void NullAudioBackend::SetVolume(int channel, float volume) {
  if (channel < 0 || channel >= channelCount()) return;
  channels_[channel].volume = volume;
}

// No time passes here, so even a clip that does not loop counts as playing until Stop.
bool NullAudioBackend::IsPlaying(int channel) const {
  return channel >= 0 && channel < channelCount() && channels_[channel].clip >= 0;
}

int NullAudioBackend::clipOn(int channel) const {
  return channel >= 0 && channel < channelCount() ? channels_[channel].clip : -1;
}

float NullAudioBackend::volumeOn(int channel) const {
  return channel >= 0 && channel < channelCount() ? channels_[channel].volume : 0;
}

}  // namespace engine
