#pragma once
// SoundManager: the music and every sound effect, played through pooled
// players. The player's two sound switches decide the volumes; a switched-off
// channel still plays, at volume 0. An ambient wave sounds every five seconds.
//
// The clips are synthesised on a worker thread from the second frame on, so
// the first frame never waits for them; the frame after they are done hands
// them to the audio backend. An effect asked for before then is skipped (the intro
// covers the game while they are made, so no touch can ask for one); the
// music waits and starts as soon as its clip is there.

#include <cstdint>
#include <vector>

#include "audiovisual/AudioClip.h"
#include "audiovisual/PlaySound.h"
#include "core/GameEnums.h"
#include "core/MonoSingleton.h"
#include "core/ResourcesManager.h"
#include "engine/BackgroundTask.h"

class PlayerData;

class SoundManager : public MonoSingleton<SoundManager> {
 public:
  static constexpr float kMusicVolume = 0.7f;
  static constexpr float kEffectsVolume = 1.0f;

  // Names every clip (the worker makes them after the first frame), finds the player template.
  void Init() override;
  // The settings the volumes follow: the game manager's player data, unless
  // another is handed over here. Without either both switches count as on, as
  // for a new player.
  void SetPlayerData(const PlayerData* playerData) { playerData_ = playerData; }

  // Starts the music change to that clip.
  void PlayBGM(ESound_BGM _eBGM);
  // Plays the clip of a sound once; the player used, or none.
  PlaySound* PlaySfx(ESound_FX _sound);
  // Plays a clip once at the effects volume; the player used, or none when no
  // player could be made or the clips are still being made.
  PlaySound* PlaySfx(const AudioClip* _clip);
  // Every clip has been made and handed to the backend.
  bool ClipsReady() const { return clipsReady_; }
  // The clip of a sound value (element _sound - 1 of EffectSounds); none for None.
  const AudioClip* Clip(ESound_FX _sound) const;
  // One of wave1..5, slect1..4 or cat1..3, chosen uniformly.
  PlaySound* PlayWave();
  PlaySound* PlaySlect();
  PlaySound* PlayCat();

  // Re-applies the music volume from BG_Sound.
  void CheckVolume_BGM();
  // Re-applies the effects volume from FX_Sound to every player in use but the music.
  void CheckVolume_SFX();
  // Silences the music and every player in use.
  void ForceMute();

  // The first player not in use; none when every voice of the backend is taken
  // (or there was no template to make the players from).
  PlaySound* GetPlaySound();

  float MusicVolume() const;
  float EffectsVolume() const;

  // --- state, as the rest of the game may read it ------------------------------------
  Template<PlaySound> PlaySoundPrefab;
  std::vector<AudioClip> BGMSounds;     // by ESound_BGM
  std::vector<AudioClip> EffectSounds;  // ESound_FX value v at element v - 1
  PlaySound* sound_BGM = nullptr;
  std::vector<PlaySound*> AudioPool;  // one player per voice, by channel, made by Init

  void OnEnable() override;
  void Update() override;

 private:
  void MakePlayers();
  // A synthesised clip on its way from the worker: its WAV bytes and length.
  struct MadeClip {
    std::vector<uint8_t> wav;
    float length = 0;
  };
  // Effects in the order of EffectSounds, then the tracks in the order of BGMSounds.
  using MadeClips = std::vector<MadeClip>;
  static MadeClips MakeClips(std::stop_token stop);
  void StartSynthesis();
  void TakeMadeClips();

  engine::Routine ProcessWave();
  engine::Routine ProcessChangeBGM(ESound_BGM _eBGM);
  engine::Routine Process_BGMSoundFade(bool _bIn, float _fTime);
  void LoadClips(MadeClips& made);
  const PlayerData* Settings() const;

  const PlayerData* playerData_ = nullptr;
  bool waveStarted_ = false;
  bool synthesisStarted_ = false;
  bool clipsReady_ = false;
  engine::BackgroundTask<MadeClips> synthesis_;
};
