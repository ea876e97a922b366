#pragma once
// The interfaces through which the engine reaches a window, a renderer, fonts
// and audio. The SDL backend implements them; headless runs use the null ones.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DrawList.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual Vec2 outputSize() const = 0;  // pixels
  // Draws one frame. When `screenshotPath` is not empty the frame is also written there as PNG.
  // `list.unchangedPrefix` leading commands are those of the last rendered list.
  virtual void Render(const DrawList& list, const std::string& screenshotPath) = 0;
  // True when the renderer must draw the next frame even if the list is the
  // same (a picture it could not finish).
  virtual bool NeedsFrame() const { return false; }
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Size of the text in units of `size` (font size in the same units); wrapWidth 0 = one line.
  virtual Vec2 Measure(FontKind font, float size, std::string_view text, float wrapWidth) = 0;
};

// Estimates from character classes: stable across machines, used headless.
class ApproximateTextMeasurer final : public TextMeasurer {
 public:
  Vec2 Measure(FontKind font, float size, std::string_view text, float wrapWidth) override;
};

// Clips are in-memory WAV files; channels are the mixer's voices.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual int LoadClip(const std::string& name, std::vector<uint8_t> wav) = 0;  // clip id, -1 on failure
  virtual int channelCount() const = 0;
  virtual void Play(int channel, int clip, float volume, bool loop) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  virtual bool IsPlaying(int channel) const = 0;
};

// Silent audio that still keeps track of what plays, for headless runs and tests.
class NullAudioBackend final : public AudioBackend {
 public:
  explicit NullAudioBackend(int channels = 32);
  int LoadClip(const std::string& name, std::vector<uint8_t> wav) override;
  int channelCount() const override { return static_cast<int>(channels_.size()); }
  void Play(int channel, int clip, float volume, bool loop) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  bool IsPlaying(int channel) const override;
  int clipOn(int channel) const;
  float volumeOn(int channel) const;

 private:
  struct Channel {
    int clip = -1;
    float volume = 0;
    bool loop = false;
  };
  std::vector<Channel> channels_;
  std::vector<std::string> clips_;
};

}  // namespace engine
