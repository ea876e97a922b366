/*
 * Drives one backend voice through the life of a clip: Play starts it and, for a one-shot, also
 * starts the countdown that gives the player back. StartVoice, StopVoice and ApplyVolume alone
 * talk to the backend, and playing_ records whether the voice was started. Volume and mute are
 * kept apart and combined only when a level is passed on.
 */
#include "audiovisual/PlaySound.h"

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/TemplateRegistry.h"

PlaySound::PlaySound() : engine::SceneObject("PlaySound") {}

void PlaySound::Play(const AudioClip* _sfx, float _volum, bool _loop) {
  use = true;
  SetActive(true);
  // A player taken again must not be released by the routine of its last clip.
  StopAllRoutines();
  StopVoice();
  clip_ = _sfx;
  loop_ = _loop;
  volume_ = _volum;
  StartVoice();
  soundLength = clip_ ? clip_->length : 0;
  if (!_loop) StartRoutine(ProcessRelease(), "ProcessRelease");
}

void PlaySound::ChangeAudioClip(const AudioClip* _sfx) {
  StopVoice();
  clip_ = _sfx;
  soundLength = clip_ ? clip_->length : 0;
  StartVoice();
}

void PlaySound::Stop() {
  if (!playing_) return;
  StopVoice();
  use = false;
}

void PlaySound::Mute(bool _bMute) {
  if (!playing_) return;
  mute_ = _bMute;
  ApplyVolume();
}

void PlaySound::FadeOutAndStop(float _fTime) {
  if (!playing_) return;
  StopAllRoutines();
  // Only ProcessRelease counts soundLength down, so for a looping player it is still the whole
  // clip length here.
  StartRoutine(FadeOut(std::max(soundLength, _fTime)), "FadeOut");
}

engine::Routine PlaySound::FadeOut(float _fTime) {
  const float v = volume_;
  float t = 0;
  for (;;) {
    t += engine().time().deltaTime();
    // Leaving before the division also covers an _fTime of 0, which would otherwise divide by
    // zero.
    if (t >= _fTime) break;
    SetVolume(v - v * t / _fTime);
    co_await engine::NextFrame();
  }
  SetVolume(0);
  use = false;
  SetActive(false);
}

void PlaySound::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void PlaySound::OnDisable() {
  // A hidden player is silent, as a disabled audio source is.
  StopVoice();
}

engine::Routine PlaySound::ProcessRelease() {
  while (soundLength > 0) {
    co_await engine::NextFrame();
    soundLength -= engine().time().unscaledDeltaTime();
  }
  use = false;
  SetActive(false);
}

void PlaySound::StartVoice() {
  // A negative id means the backend has no sound for the clip. With playing_ false, Stop, Mute and
  // FadeOutAndStop then do nothing.
  if (!clip_ || clip_->id < 0) {
    playing_ = false;
    return;
  }
  engine().audio().Play(channel_, clip_->id, mute_ ? 0 : volume_, loop_);
  playing_ = true;
}

void PlaySound::StopVoice() {
  if (playing_) engine().audio().Stop(channel_);
  playing_ = false;
}

void PlaySound::ApplyVolume() {
  if (playing_) engine().audio().SetVolume(channel_, mute_ ? 0 : volume_);
}

void RegisterSoundTemplates(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/Sound/PlaySound", [] {
    auto player = std::make_unique<PlaySound>();
    player->SetActive(false);  // idle players stay hidden until they play
    return player;
  });
}
