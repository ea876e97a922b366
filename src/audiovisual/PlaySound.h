#pragma once
// PlaySound: one pooled sound player around one voice (channel) of the audio
// backend. The sound manager hands out players that are not in use; a one-shot
// player returns to the pool by itself once its clip has played.

#include "audiovisual/AudioClip.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace engine {
class TemplateRegistry;
}

class PlaySound : public engine::SceneObject {
 public:
  PlaySound();

  // The voice this player drives; set once by the manager that creates it.
  void SetChannel(int channel) { channel_ = channel; }
  int channel() const { return channel_; }

  bool IsUse() const { return use; }
  // Takes the player, stops what it played and plays the clip; a one-shot
  // releases the player after the clip's length of real time.
  void Play(const AudioClip* _sfx, float _volum, bool _loop);
  // Another clip with the same volume and looping.
  void ChangeAudioClip(const AudioClip* _sfx);
  // When playing: stops and releases the player.
  void Stop();
  // When playing: silences or restores the voice without changing its volume.
  void Mute(bool _bMute);
  // When playing: cancels the player's routines and fades out over the larger
  // of the clip time left and `_fTime`.
  void FadeOutAndStop(float _fTime);
  // Fades from the current volume to 0 over `_fTime` of game time, then hides
  // and releases the player.
  engine::Routine FadeOut(float _fTime);

  // --- the voice ------------------------------------------------------------------
  bool isPlaying() const { return playing_; }
  const AudioClip* clip() const { return clip_; }
  bool loop() const { return loop_; }
  bool mute() const { return mute_; }
  float volume() const { return volume_; }
  void SetVolume(float volume);

  float soundLength = 0;  // seconds of the clip still to play (one-shots count down)
  bool use = false;       // taken

  void OnDisable() override;

 private:
  engine::Routine ProcessRelease();
  void StartVoice();
  void StopVoice();
  void ApplyVolume();

  int channel_ = -1;
  const AudioClip* clip_ = nullptr;
  float volume_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playing_ = false;
};

// "Prefabs/Sound/PlaySound": the player template the sound manager makes players from.
void RegisterSoundTemplates(engine::TemplateRegistry& registry);
