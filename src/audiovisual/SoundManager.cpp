#include "audiovisual/SoundManager.h"

#include "audiovisual/SoundSynth.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "game/GameManager.h"

void SoundManager::Init() {
  LoadClips();
  PlaySoundPrefab = ResourcesManager::instance().LoadObject<PlaySound>("Prefabs/Sound", "PlaySound");
  AudioPool.reserve(static_cast<size_t>(engine().audio().channelCount()));
}

void SoundManager::OnEnable() {
  // Routines need an active owner, which the singleton is only after Awake:
  // the sea starts with the first activation and never stops.
  if (waveStarted_) return;
  waveStarted_ = true;
  StartRoutine(ProcessWave(), "ProcessWave");
}

void SoundManager::LoadClips() {
  engine::AudioBackend& audio = engine().audio();
  auto load = [&audio](std::string name, const synth::Buffer& buffer) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.length = buffer.seconds();
    clip.id = audio.LoadClip(clip.name, SoundSynth::EncodeWav(buffer));
    if (clip.id < 0) GameDefine::Log(EDebugType::Warning, "Sound clip not loaded: " + clip.name);
    return clip;
  };
  EffectSounds.clear();
  for (const auto& entry : EnumEntries<ESound_FX>()) {
    if (entry.value == ESound_FX::None) continue;
    EffectSounds.push_back(load(std::string(entry.name), SoundSynth::Effect(entry.value)));
  }
  BGMSounds.clear();
  for (const auto& entry : EnumEntries<ESound_BGM>())
    BGMSounds.push_back(load("bgm_" + std::string(entry.name), SoundSynth::Music(entry.value)));
}

const PlayerData* SoundManager::Settings() const {
  if (playerData_) return playerData_;
  return GameManager::IsValid() ? &GameManager::instance().playerData : nullptr;
}

float SoundManager::MusicVolume() const {
  const PlayerData* p = Settings();
  return !p || p->BG_Sound() ? kMusicVolume : 0.0f;
}

float SoundManager::EffectsVolume() const {
  const PlayerData* p = Settings();
  return !p || p->FX_Sound() ? kEffectsVolume : 0.0f;
}

// --- playing ---------------------------------------------------------------------------

void SoundManager::PlayBGM(ESound_BGM _eBGM) {
  StartRoutine(ProcessChangeBGM(_eBGM), "ProcessChangeBGM");
}

PlaySound* SoundManager::PlaySfx(ESound_FX _sound) {
  const AudioClip* clip = Clip(_sound);
  return clip ? PlaySfx(clip) : nullptr;
}

PlaySound* SoundManager::PlaySfx(const AudioClip* _clip) {
  PlaySound* player = GetPlaySound();
  if (!player) return nullptr;
  player->Play(_clip, EffectsVolume(), false);
  return player;
}

const AudioClip* SoundManager::Clip(ESound_FX _sound) const {
  const int index = static_cast<int>(_sound) - 1;
  if (index < 0 || index >= static_cast<int>(EffectSounds.size())) return nullptr;
  return &EffectSounds[static_cast<size_t>(index)];
}

PlaySound* SoundManager::PlayWave() {
  const int first = static_cast<int>(ESound_FX::wave1);
  return PlaySfx(static_cast<ESound_FX>(engine().random().Range(first, first + 5)));
}

PlaySound* SoundManager::PlaySlect() {
  const int first = static_cast<int>(ESound_FX::slect1);
  return PlaySfx(static_cast<ESound_FX>(engine().random().Range(first, first + 4)));
}

PlaySound* SoundManager::PlayCat() {
  const int first = static_cast<int>(ESound_FX::cat1);
  return PlaySfx(static_cast<ESound_FX>(engine().random().Range(first, first + 3)));
}

// --- volumes -----------------------------------------------------------------------------

void SoundManager::CheckVolume_BGM() {
  if (sound_BGM) sound_BGM->SetVolume(MusicVolume());
}

void SoundManager::CheckVolume_SFX() {
  const float volume = EffectsVolume();
  for (PlaySound* player : AudioPool)
    if (player != sound_BGM && player->IsUse()) player->SetVolume(volume);
}

void SoundManager::ForceMute() {
  if (sound_BGM) sound_BGM->SetVolume(0);
  for (PlaySound* player : AudioPool)
    if (player->IsUse()) player->SetVolume(0);
}

// --- the pool ---------------------------------------------------------------------------------

PlaySound* SoundManager::GetPlaySound() {
  for (PlaySound* player : AudioPool)
    if (!player->IsUse()) return player;
  // Each player owns one voice of the backend: with every voice taken, no more can be made.
  if (!PlaySoundPrefab || static_cast<int>(AudioPool.size()) >= engine().audio().channelCount()) return nullptr;
  PlaySound* player = PlaySoundPrefab.Instantiate(this);
  if (!player) return nullptr;
  player->SetChannel(static_cast<int>(AudioPool.size()));
  AudioPool.push_back(player);
  return player;
}

// --- routines ------------------------------------------------------------------------------------

engine::Routine SoundManager::ProcessWave() {
  for (;;) {
    co_await GameDefine::WaitTime5Sec;
    PlayWave();
  }
}

engine::Routine SoundManager::ProcessChangeBGM(ESound_BGM _eBGM) {
  const size_t index = static_cast<size_t>(_eBGM);
  if (index >= BGMSounds.size()) co_return;
  const AudioClip* clip = &BGMSounds[index];
  if (!sound_BGM) {
    sound_BGM = GetPlaySound();
    if (sound_BGM) sound_BGM->Play(clip, MusicVolume(), true);
    co_return;
  }
  if (sound_BGM->clip() == clip) co_return;
  co_await StartRoutine(Process_BGMSoundFade(false, 1), "Process_BGMSoundFade");
  sound_BGM->ChangeAudioClip(clip);
  co_await StartRoutine(Process_BGMSoundFade(true, 1), "Process_BGMSoundFade");
}

engine::Routine SoundManager::Process_BGMSoundFade(bool _bIn, float _fTime) {
  if (!sound_BGM) co_return;
  const float from = sound_BGM->volume();
  const float goal = _bIn ? MusicVolume() : 0.0f;
  float t = 0;
  while (t < _fTime) {
    sound_BGM->SetVolume(from + (goal - from) * (t / _fTime));
    co_await engine::NextFrame();
    t += engine().time().unscaledDeltaTime();
  }
  sound_BGM->SetVolume(goal);
}
