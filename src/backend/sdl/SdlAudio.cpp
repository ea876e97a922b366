#include "backend/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace backend::sdl {
namespace {
int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudio::~SdlAudio() {
  Close();
}

bool SdlAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warningf("No audio device ({}); the game runs silent", SDL_GetError());
    return false;
  }
  // The clips are synthesised as 16-bit mono at 22,050 Hz: mixing at their own
  // rate spares converting every clip while the game starts (the device
  // converts the mixed stream, on its own thread).
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 512) != 0) {
    engine::Log::Warningf("No audio device ({}); the game runs silent", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  channels_ = Mix_AllocateChannels(kChannels);
  open_ = true;
  engine::Log::Infof("Audio: {} with {} channels", SDL_GetCurrentAudioDriver(), channels_);
  return true;
}

void SdlAudio::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : clips_) Mix_FreeChunk(chunk);
  clips_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

int SdlAudio::LoadClip(const std::string& name, std::vector<uint8_t> wav) {
  if (!open_) return silent_.LoadClip(name, std::move(wav));
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  // The mixer copies the samples. It does not always close the source of a
  // clip it refuses, so the source is closed here either way.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!chunk) {
    engine::Log::Errorf("Sound {} not loaded: {}", name, Mix_GetError());
    return -1;
  }
  clips_.push_back(chunk);
  return static_cast<int>(clips_.size() - 1);
}

int SdlAudio::channelCount() const {
  return open_ ? channels_ : silent_.channelCount();
}

void SdlAudio::Play(int channel, int clip, float volume, bool loop) {
  if (!open_) return silent_.Play(channel, clip, volume, loop);
  if (!ValidChannel(channel) || clip < 0 || clip >= static_cast<int>(clips_.size())) return;
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, clips_[clip], loop ? -1 : 0) < 0)
    engine::Log::Warningf("Sound not played on channel {}: {}", channel, Mix_GetError());
}

void SdlAudio::Stop(int channel) {
  if (!open_) return silent_.Stop(channel);
  if (ValidChannel(channel)) Mix_HaltChannel(channel);
}

void SdlAudio::SetVolume(int channel, float volume) {
  if (!open_) return silent_.SetVolume(channel, volume);
  if (ValidChannel(channel)) Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudio::IsPlaying(int channel) const {
  if (!open_) return silent_.IsPlaying(channel);
  return ValidChannel(channel) && Mix_Playing(channel) != 0;
}

}  // namespace backend::sdl
