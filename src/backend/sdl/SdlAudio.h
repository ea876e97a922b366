#pragma once
// Sound through SDL2_mixer: clips are in-memory WAV files, channels are the
// mixer's voices. When no audio device opens it keeps the books silently, as
// the engine's null audio does, so the game behaves the same.

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"

namespace backend::sdl {

class SdlAudio final : public engine::AudioBackend {
 public:
  static constexpr int kChannels = 32;

  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the device; false (logged) means silent from now on.
  bool Open();
  bool open() const { return open_; }

  int LoadClip(const std::string& name, std::vector<uint8_t> wav) override;
  int channelCount() const override;
  void Play(int channel, int clip, float volume, bool loop) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  bool IsPlaying(int channel) const override;

 private:
  bool ValidChannel(int channel) const { return channel >= 0 && channel < channels_; }
  void Close();

  bool open_ = false;
  int channels_ = 0;
  std::vector<Mix_Chunk*> clips_;
  engine::NullAudioBackend silent_{kChannels};
};

}  // namespace backend::sdl
