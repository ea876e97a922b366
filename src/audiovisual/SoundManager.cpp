/*
 * Prepares the game's sounds and plays them through a pool of players. Init names the clips and
 * builds the pool; Update starts the synthesis and asks for its result each frame until LoadClips
 * has matched it to the names by position. From then on an effect takes the first free player,
 * while the music holds on to one player and swaps its clip between two fades. Both depend on
 * clipsReady_: until it is set, effects are dropped and a music change waits.
 */
#include "audiovisual/SoundManager.h"

#include "audiovisual/SoundSynth.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "game/GameManager.h"

void SoundManager::Init() {
  // The clips are known by name at once; their sound follows from the worker.
  EffectSounds.clear();
  // None gets no clip, here and in MakeClips alike. The two loops must skip the same values,
  // because LoadClips pairs names and sounds by position alone.
  for (const auto& entry : EnumEntries<ESound_FX>())
    if (entry.value != ESound_FX::None) EffectSounds.push_back({std::string(entry.name)});
  BGMSounds.clear();
  for (const auto& entry : EnumEntries<ESound_BGM>()) BGMSounds.push_back({"bgm_" + std::string(entry.name)});
  // In the synchronous mode they are made and loaded here and now.
  if (engine::WorkersSynchronous()) StartSynthesis();
  PlaySoundPrefab = ResourcesManager::instance().LoadObject<PlaySound>("Prefabs/Sound", "PlaySound");
  MakePlayers();
}

// One player per voice of the backend, made at the start: playing a sound never makes one.
void SoundManager::MakePlayers() {
  const int voices = engine().audio().channelCount();
  AudioPool.reserve(static_cast<size_t>(voices));
  while (PlaySoundPrefab && static_cast<int>(AudioPool.size()) < voices) {
    PlaySound* player = PlaySoundPrefab.Instantiate(this);
    if (!player) return;
    // The pool size before the push is the next free channel, so the first player gets channel 0
    // and a player's index in the pool equals its channel.
    player->SetChannel(static_cast<int>(AudioPool.size()));
    AudioPool.push_back(player);
  }
}

void SoundManager::OnEnable() {
  // Routines need an active owner, which the singleton is only after Awake:
  // the sea starts with the first activation and never stops.
  if (waveStarted_) return;
  waveStarted_ = true;
  StartRoutine(ProcessWave(), "ProcessWave");
}

void SoundManager::Update() {
  if (clipsReady_) return;
  // The first frame is drawn before the worker competes with it for the processor.
  if (!synthesisStarted_ && engine().time().frameCount() >= 2) StartSynthesis();
  TakeMadeClips();
}

void SoundManager::StartSynthesis() {
  synthesisStarted_ = true;
  synthesis_.Start(MakeClips);
  // In the synchronous mode the result is already there and is loaded before Init goes on.
  // Otherwise this finds nothing and Update keeps asking.
  TakeMadeClips();
}

// Runs on the worker: touches nothing but its own buffers.
SoundManager::MadeClips SoundManager::MakeClips(std::stop_token stop) {
  MadeClips made;
  auto add = [&made](const synth::Buffer& buffer) { made.push_back({SoundSynth::EncodeWav(buffer), buffer.seconds()}); };
  for (const auto& entry : EnumEntries<ESound_FX>()) {
    // The stop request is looked at between clips, so a clip already begun is finished first.
    if (stop.stop_requested()) return made;
    if (entry.value != ESound_FX::None) add(SoundSynth::Effect(entry.value));
  }
  for (const auto& entry : EnumEntries<ESound_BGM>()) {
    if (stop.stop_requested()) return made;
    add(SoundSynth::Music(entry.value));
  }
  return made;
}

void SoundManager::TakeMadeClips() {
  std::optional<MadeClips> made = synthesis_.TakeResult();
  if (!made) return;
  LoadClips(*made);
  // Set only after loading, since PlaySfx and ProcessChangeBGM take it to mean that the clips have
  // their ids and lengths.
  clipsReady_ = true;
}

void SoundManager::LoadClips(MadeClips& made) {
  engine::AudioBackend& audio = engine().audio();
  auto load = [&audio](AudioClip& clip, MadeClip& from) {
    clip.length = from.length;
    // The WAV bytes are moved out, so each made clip can be loaded only once. A clip left with a
    // negative id stays silent, as PlaySound does not start a voice for it.
    clip.id = audio.LoadClip(clip.name, std::move(from.wav));
    if (clip.id < 0) GameDefine::Log(EDebugType::Warning, "Sound clip not loaded: " + clip.name);
  };
  // One index runs on through both lists: with n effects, made[n] is the first music track. The
  // bound checks leave the remaining clips untouched if the list is short.
  size_t next = 0;
  for (AudioClip& clip : EffectSounds)
    if (next < made.size()) load(clip, made[next++]);
  for (AudioClip& clip : BGMSounds)
    if (next < made.size()) load(clip, made[next++]);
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
  // Played late it would no longer belong to what asked for it.
  if (!clipsReady_) return nullptr;
  PlaySound* player = GetPlaySound();
  if (!player) return nullptr;
  player->Play(_clip, EffectsVolume(), false);
  return player;
}

const AudioClip* SoundManager::Clip(ESound_FX _sound) const {
  // The first effect, value 1, is element 0; None gives -1 and is turned away by the range check.
  const int index = static_cast<int>(_sound) - 1;
  if (index < 0 || index >= static_cast<int>(EffectSounds.size())) return nullptr;
  return &EffectSounds[static_cast<size_t>(index)];
}

PlaySound* SoundManager::PlayWave() {
  const int first = static_cast<int>(ESound_FX::wave1);
  // The upper bound is exclusive: first + 5 lies one past wave5. The five wave values must stay
  // consecutive in the enum, which SoundSynth::Effect relies on as well.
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
  // The music player comes from the same pool but follows its own switch, so it is left out here.
  for (PlaySound* player : AudioPool)
    if (player != sound_BGM && player->IsUse()) player->SetVolume(volume);
}

// Overwrites the stored volumes, unlike PlaySound::Mute, so the sound comes back only when a
// volume is set again, as CheckVolume_BGM and CheckVolume_SFX do.
void SoundManager::ForceMute() {
  if (sound_BGM) sound_BGM->SetVolume(0);
  for (PlaySound* player : AudioPool)
    if (player->IsUse()) player->SetVolume(0);
}

// --- the pool ---------------------------------------------------------------------------------

PlaySound* SoundManager::GetPlaySound() {
  // Each player owns one voice of the backend: with every voice taken, the sound is skipped.
  for (PlaySound* player : AudioPool)
    if (!player->IsUse()) return player;
  return nullptr;
}

// --- routines ------------------------------------------------------------------------------------

engine::Routine SoundManager::ProcessWave() {
  for (;;) {
    // The wait comes first, so the first wave sounds after five seconds. One that falls due before
    // the clips are ready is skipped, and the next try is five seconds later.
    co_await GameDefine::WaitTime5Sec;
    PlayWave();
  }
}

engine::Routine SoundManager::ProcessChangeBGM(ESound_BGM _eBGM) {
  const size_t index = static_cast<size_t>(_eBGM);
  // A negative value would become a huge unsigned index, so this one comparison covers both ends
  // of the range.
  if (index >= BGMSounds.size()) co_return;
  const AudioClip* clip = &BGMSounds[index];
  while (!clipsReady_) co_await engine::NextFrame();
  // The first track starts at full music volume without a fade. If no player is free, sound_BGM
  // stays null and a later PlayBGM tries again.
  if (!sound_BGM) {
    sound_BGM = GetPlaySound();
    if (sound_BGM) sound_BGM->Play(clip, MusicVolume(), true);
    co_return;
  }
  if (sound_BGM->clip() == clip) co_return;
  // Waiting for the fade to end puts the clip swap at volume 0, where the cut is not heard.
  // ChangeAudioClip keeps that volume, so the new track then rises from silence; the whole change
  // takes about two seconds.
  co_await StartRoutine(Process_BGMSoundFade(false, 1), "Process_BGMSoundFade");
  sound_BGM->ChangeAudioClip(clip);
  co_await StartRoutine(Process_BGMSoundFade(true, 1), "Process_BGMSoundFade");
}

engine::Routine SoundManager::Process_BGMSoundFade(bool _bIn, float _fTime) {
  if (!sound_BGM) co_return;
  // Starting from the present volume avoids a jump. Fading in from 0 to 0.7 over 1 second, the
  // volume at t = 0.5 is 0.35.
  const float from = sound_BGM->volume();
  const float goal = _bIn ? MusicVolume() : 0.0f;
  float t = 0;
  while (t < _fTime) {
    sound_BGM->SetVolume(from + (goal - from) * (t / _fTime));
    co_await engine::NextFrame();
    // Unscaled time keeps the fade at its real length even when game time is slowed or stopped.
    t += engine().time().unscaledDeltaTime();
  }
  // The last step in the loop falls short of the goal, so it is set exactly here; with an _fTime
  // of 0 this is the only step.
  sound_BGM->SetVolume(goal);
}
