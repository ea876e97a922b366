/*
 * Checks the sound manager on a silent backend that records clips and volumes, then the
 * synthesised clips themselves. A request takes the first free player of a fixed pool, one per
 * voice, and the player is released when its clip's length has passed; music keeps its player.
 * Clips can be made at once or on a worker, and until they are ready effects are skipped while the
 * music request is remembered. Volumes come from the player's settings, with effects and music
 * handled apart. Time moves only through Step and StepSeconds, so the durations are counted in
 * frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "audiovisual/SoundManager.h"
#include "audiovisual/SoundSynth.h"
#include "data/PlayerData.h"
#include "game/GameManager.h"
#include "support/EngineFixture.h"

namespace {

class SoundManagerTest : public testsupport::EngineFixture {
 protected:
  // Templates are registered before the first instance() call so that the manager can be made from
  // them. The settings are handed over last, by address, and tests then change player directly.
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterSoundTemplates(engine().templates());
    sound = &SoundManager::instance();
    sound->SetPlayerData(&player);
  }
  // The reference cast throws if the engine has another backend, so a wrong setup fails loudly
  // instead of reading invented volumes.
  engine::NullAudioBackend& audio() { return dynamic_cast<engine::NullAudioBackend&>(engine().audio()); }
  // Adds one for each player in use; the music counts as well as the effects.
  int InUse() const {
    int n = 0;
    for (PlaySound* p : sound->AudioPool) n += p->IsUse();
    return n;
  }

  PlayerData player;
  SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, EveryEffectHasAClipAtItsValueMinusOne) {
  const auto entries = EnumEntries<ESound_FX>();
  // The enum has an entry for None but there is no clip for it, hence one less.
  ASSERT_EQ(sound->EffectSounds.size(), entries.size() - 1);
  // The index is the enum value minus one, so Button, with value 6, is at 5. Inserting an effect
  // in the enum without its clip at the same place would shift every later sound.
  EXPECT_EQ(sound->Clip(ESound_FX::Button), &sound->EffectSounds[5]);
  EXPECT_EQ(sound->Clip(ESound_FX::Button)->name, "Button");
  EXPECT_EQ(sound->Clip(ESound_FX::None), nullptr);
  for (const auto& e : entries) {
    if (e.value == ESound_FX::None) continue;
    const AudioClip* clip = sound->Clip(e.value);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, e.name);
    EXPECT_GE(clip->id, 0) << e.name;
    EXPECT_GT(clip->length, 0.05f) << e.name;
    EXPECT_LT(clip->length, 5.0f) << e.name << " is an effect, not a track";
  }
  ASSERT_EQ(sound->BGMSounds.size(), 1u);
  EXPECT_GT(sound->BGMSounds[0].length, 15.0f) << "the music is a tune, not a jingle";
}

TEST_F(SoundManagerTest, AMutedEffectStillTakesAPlayerAndReleasesItAfterTheClip) {
  player.SetFX_Sound(false);
  PlaySound* p = sound->PlaySfx(ESound_FX::Coin_Change);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->IsUse());
  EXPECT_TRUE(p->activeSelf());
  // Muting sets the volume to 0 but the clip still runs on its channel. An effect switched on
  // again half way can therefore be heard, as the next test shows.
  EXPECT_FLOAT_EQ(audio().volumeOn(p->channel()), 0.0f);
  EXPECT_EQ(audio().clipOn(p->channel()), sound->Clip(ESound_FX::Coin_Change)->id);
  const float length = sound->Clip(ESound_FX::Coin_Change)->length;
  // The two steps straddle the end: length - 0.05 s is before it, and 0.1 s more is 0.05 s after
  // it.
  StepSeconds(length - 0.05);
  EXPECT_TRUE(p->IsUse()) << "still playing before the clip's length has passed";
  StepSeconds(0.1);
  EXPECT_FALSE(p->IsUse());
  EXPECT_FALSE(p->activeSelf()) << "a released player is hidden";
  EXPECT_FALSE(audio().IsPlaying(p->channel()));
}

TEST_F(SoundManagerTest, SwitchingEffectsOnRaisesPlayingEffectsButNotTheMusic) {
  // Both settings are off before anything plays, so each player starts at volume 0 and any later
  // rise comes from the checks below.
  player.SetFX_Sound(false);
  player.SetBG_Sound(false);
  sound->PlayBGM(ESound_BGM::main);
  PlaySound* fx = sound->PlaySfx(ESound_FX::tada);
  ASSERT_NE(sound->sound_BGM, nullptr);
  ASSERT_NE(fx, nullptr);
  player.SetFX_Sound(true);
  sound->CheckVolume_SFX();
  EXPECT_FLOAT_EQ(audio().volumeOn(fx->channel()), 1.0f);
  // CheckVolume_SFX must pass over the music player although it sits in the same pool; otherwise
  // switching effects on would also switch on music the player had turned off.
  EXPECT_FLOAT_EQ(audio().volumeOn(sound->sound_BGM->channel()), 0.0f);
  player.SetBG_Sound(true);
  sound->CheckVolume_BGM();
  EXPECT_FLOAT_EQ(audio().volumeOn(sound->sound_BGM->channel()), 0.7f);
  // ForceMute silences both kinds even though both settings are on at this point.
  sound->ForceMute();
  EXPECT_FLOAT_EQ(audio().volumeOn(sound->sound_BGM->channel()), 0.0f);
  EXPECT_FLOAT_EQ(audio().volumeOn(fx->channel()), 0.0f);
}

TEST_F(SoundManagerTest, TheMusicStartsOnceAndLoops) {
  sound->PlayBGM(ESound_BGM::main);
  // Asked for twice in one frame and once more later, since the second request must be recognised
  // before any frame has run as well as afterwards.
  sound->PlayBGM(ESound_BGM::main);
  Step(3);
  sound->PlayBGM(ESound_BGM::main);
  ASSERT_EQ(InUse(), 1) << "one music player, however often asked";
  PlaySound* music = sound->sound_BGM;
  ASSERT_EQ(music, sound->AudioPool[0]);
  EXPECT_TRUE(music->loop());
  EXPECT_FLOAT_EQ(music->volume(), 0.7f);
  // One second past the end of the track: an effect would have been released by now, but the
  // looping music must keep its player and its voice.
  StepSeconds(sound->BGMSounds[0].length + 1);
  EXPECT_TRUE(music->IsUse()) << "the music player is never released";
  EXPECT_TRUE(audio().IsPlaying(music->channel()));
}

TEST_F(SoundManagerTest, ChangingTheMusicFadesOutThenIn) {
  // A second track, as a later tune would be, under the next value.
  sound->BGMSounds.push_back(sound->BGMSounds[0]);
  // Both entries share one clip id, so the test tells them apart by their address in BGMSounds.
  sound->BGMSounds[1].name = "second";
  // The track is added before any music plays because a player's clip() points into BGMSounds, and
  // growing the vector may move its elements.
  sound->PlayBGM(ESound_BGM::main);
  PlaySound* music = sound->sound_BGM;
  sound->PlayBGM(static_cast<ESound_BGM>(1));
  StepSeconds(0.5);
  // The volume falls from 0.7 to 0 in one second, so after 0.5 s it is 0.7 * 0.5 = 0.35, still on
  // the old track.
  EXPECT_NEAR(music->volume(), 0.35f, 0.05f) << "half way down after half a second";
  EXPECT_EQ(music->clip(), &sound->BGMSounds[0]);
  // Now at 1.05 s: the switch came at 1 s, and 0.05 s of fading in gives 0.7 * 0.05 = 0.035, just
  // under the limit of 0.05 below.
  StepSeconds(0.55);
  EXPECT_EQ(music->clip(), &sound->BGMSounds[1]) << "switched at the bottom of the fade";
  EXPECT_LT(music->volume(), 0.05f);
  // This makes 2.15 s in all, past the second fade's end at 2 s. One player serves both tracks, so
  // changing the music takes no extra voice.
  StepSeconds(1.1);
  EXPECT_FLOAT_EQ(music->volume(), 0.7f) << "back at the music volume";
  EXPECT_EQ(InUse(), 1);
}

TEST_F(SoundManagerTest, PlayersArePooledAndTheVoicesBoundThePool) {
  ASSERT_EQ(static_cast<int>(sound->AudioPool.size()), audio().channelCount()) << "one player per voice, made at once";
  // Player i owns channel i for good, so two players can never cut each other off on one voice.
  for (size_t i = 0; i < sound->AudioPool.size(); ++i) EXPECT_EQ(sound->AudioPool[i]->channel(), static_cast<int>(i));
  PlaySound* a = sound->PlaySfx(ESound_FX::Button);
  PlaySound* b = sound->PlaySfx(ESound_FX::Button);
  EXPECT_NE(a, b) << "two sounds in one frame use two players";
  EXPECT_NE(a->channel(), b->channel());
  StepSeconds(1);
  EXPECT_EQ(InUse(), 0);
  EXPECT_EQ(sound->PlaySfx(ESound_FX::Pop), a) << "the first free player is reused";
  EXPECT_EQ(InUse(), 1);
  // Every voice of the backend taken: the next sound is skipped, and no player is made for it.
  std::vector<PlaySound*> all;
  // No Step runs inside the loop, so no player is released meanwhile and it ends when PlaySfx
  // returns null. The Pop started above still holds one player, so the loop fills the rest.
  for (PlaySound* p = sound->PlaySfx(ESound_FX::Reward); p; p = sound->PlaySfx(ESound_FX::Reward)) all.push_back(p);
  EXPECT_EQ(InUse(), audio().channelCount());
  EXPECT_EQ(sound->PlaySfx(ESound_FX::Pop), nullptr);
  EXPECT_EQ(static_cast<int>(sound->AudioPool.size()), audio().channelCount());
}

// A player stopped early is free at once; taken again, it plays its new clip
// to the end: the release its first clip had waiting does not cut it short.
TEST_F(SoundManagerTest, APlayerTakenAgainPlaysItsNewClipToTheEnd) {
  const float shortClip = sound->Clip(ESound_FX::Button)->length, longClip = sound->Clip(ESound_FX::Building)->length;
  // The gap makes sure that 0.1 s after the short clip would have ended, the long one still has
  // time left; without it the check below would prove nothing.
  ASSERT_GT(longClip, shortClip + 0.2f);
  PlaySound* first = sound->PlaySfx(ESound_FX::Button);
  Step();
  // The release for the short clip is still due when the player is taken again, which is the
  // situation under test.
  first->Stop();
  PlaySound* again = sound->PlaySfx(ESound_FX::Building);
  ASSERT_EQ(again, first) << "the first free player";
  StepSeconds(shortClip + 0.1f);
  EXPECT_TRUE(again->IsUse());
  EXPECT_TRUE(audio().IsPlaying(again->channel()));
  EXPECT_EQ(audio().clipOn(again->channel()), sound->Clip(ESound_FX::Building)->id);
  // Counted from the restart this is shortClip + 0.1 + longClip, so the new clip's own release
  // must have happened.
  StepSeconds(longClip);
  EXPECT_FALSE(again->IsUse()) << "released when its own clip has played";
  EXPECT_EQ(InUse(), 0);
}

TEST_F(SoundManagerTest, TheSeaSoundsEveryFiveSeconds) {
  StepSeconds(4.9);
  EXPECT_EQ(InUse(), 0);
  StepSeconds(0.2);
  ASSERT_EQ(InUse(), 1);
  const int clip = audio().clipOn(sound->AudioPool[0]->channel());
  // Which wave comes is left open, so the test accepts the range from wave1 to wave5. That works
  // because clips get their ids in enum order.
  EXPECT_GE(clip, sound->Clip(ESound_FX::wave1)->id);
  EXPECT_LE(clip, sound->Clip(ESound_FX::wave5)->id);
  int most = 0;
  // Counts on every frame, not just at the end, because an overlap of two waves may last only a
  // moment.
  for (int i = 0; i < 20 * 60; ++i) {
    Step();
    most = std::max(most, InUse());
  }
  EXPECT_LE(most, 2) << "waves shorter than five seconds take one or two players at a time";
}

TEST_F(SoundManagerTest, StopAndFadesReleaseThePlayer) {
  PlaySound* p = sound->PlaySfx(ESound_FX::tada);
  p->Stop();
  EXPECT_FALSE(p->IsUse());
  EXPECT_FALSE(audio().IsPlaying(p->channel()));
  p->Stop();  // not playing: nothing
  p = sound->PlaySfx(ESound_FX::tada);
  // Muting acts on the channel and leaves volume() alone, so unmuting can restore the level
  // without anyone having to remember it.
  p->Mute(true);
  EXPECT_FLOAT_EQ(audio().volumeOn(p->channel()), 0.0f) << "muted";
  EXPECT_FLOAT_EQ(p->volume(), 1.0f) << "its volume kept";
  p->Mute(false);
  EXPECT_FLOAT_EQ(audio().volumeOn(p->channel()), 1.0f);
  p->Stop();
  p = sound->PlaySfx(ESound_FX::Building);
  p->FadeOutAndStop(0.2f);  // the clip is longer: it fades over what is left
  // Half a second is well past the 0.2 s asked for, yet the player is in use: the fade stretches
  // to the end of the clip. Callers must not count on the voice being free after the time they
  // pass.
  StepSeconds(0.5);
  EXPECT_TRUE(p->IsUse());
  EXPECT_LT(p->volume(), 1.0f);
  StepSeconds(1.2);
  EXPECT_FALSE(p->IsUse());
  EXPECT_FLOAT_EQ(p->volume(), 0.0f);
}

TEST_F(SoundManagerTest, WithoutAHandOverTheGameManagersSettingsCount) {
  // Null takes back the hand-over made in SetUp. The first check comes before the test touches the
  // GameManager, so the default of full volume is seen first.
  sound->SetPlayerData(nullptr);
  EXPECT_FLOAT_EQ(sound->EffectsVolume(), 1.0f) << "no settings anywhere: a new player's";
  GameManager::instance().playerData.SetFX_Sound(false);
  GameManager::instance().playerData.SetBG_Sound(false);
  EXPECT_FLOAT_EQ(sound->EffectsVolume(), 0.0f);
  EXPECT_FLOAT_EQ(sound->MusicVolume(), 0.0f);
}

// The clips made on the worker, as the game makes them: the fixture's
// synchronous mode switched off before the manager starts.
class SoundWorkerTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine().settings().SetBool("workers.synchronous", false);
    RegisterSoundTemplates(engine().templates());
    sound = &SoundManager::instance();
    sound->SetPlayerData(&player);
  }
  engine::NullAudioBackend& audio() { return dynamic_cast<engine::NullAudioBackend&>(engine().audio()); }
  // Frames until the clips are in (the worker takes a good part of a second under sanitizers).
  bool StepUntilReady() {
    // Game time alone does not help the worker, so each frame also sleeps for a real millisecond.
    // The 30000 rounds allow at least 30 s before giving up.
    for (int i = 0; i < 30000 && !sound->ClipsReady(); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked again, so running out of rounds returns false and the caller's assertion fails.
    return sound->ClipsReady();
  }

  PlayerData player;
  SoundManager* sound = nullptr;
};

TEST_F(SoundWorkerTest, AnEffectBeforeTheClipsIsSkippedAndTheMusicWaitsForThem) {
  // Has to come before any Step, while the worker is busy; everything down to the wait depends on
  // the clips being missing.
  ASSERT_FALSE(sound->ClipsReady()) << "synthesis takes far longer than starting it";
  EXPECT_EQ(sound->PlaySfx(ESound_FX::Button), nullptr) << "too early: skipped";
  EXPECT_EQ(sound->Clip(ESound_FX::Button)->name, "Button") << "the clips are known by name at once";
  // A negative id marks a clip whose sound is not loaded yet, though its name and place are
  // already fixed.
  EXPECT_LT(sound->Clip(ESound_FX::Button)->id, 0);
  sound->PlayBGM(ESound_BGM::main);
  EXPECT_EQ(sound->sound_BGM, nullptr) << "the music waits for its clip";

  ASSERT_TRUE(StepUntilReady());
  // The request made before the clips were ready has been kept, since the test does not call
  // PlayBGM again.
  ASSERT_NE(sound->sound_BGM, nullptr) << "the music starts on the frame its clip arrives";
  EXPECT_TRUE(audio().IsPlaying(sound->sound_BGM->channel()));
  EXPECT_EQ(audio().clipOn(sound->sound_BGM->channel()), sound->BGMSounds[0].id);
  EXPECT_GT(sound->BGMSounds[0].length, 15.0f);
  for (const AudioClip& clip : sound->EffectSounds) {
    EXPECT_GE(clip.id, 0) << clip.name;
    EXPECT_GT(clip.length, 0.05f) << clip.name;
  }
  // Makes the same clip again on this thread and compares the lengths, so the worker must not
  // change the result.
  EXPECT_FLOAT_EQ(sound->Clip(ESound_FX::Button)->length, SoundSynth::Effect(ESound_FX::Button).seconds())
      << "the same clip as made on the main thread";
  PlaySound* fx = sound->PlaySfx(ESound_FX::Button);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(audio().clipOn(fx->channel()), sound->Clip(ESound_FX::Button)->id);
  int inUse = 0;
  for (PlaySound* p : sound->AudioPool) inUse += p->IsUse();
  EXPECT_EQ(inUse, 2) << "the music and this effect: the skipped effect took no player";
}

TEST_F(SoundWorkerTest, TheGameEndingWhileTheClipsAreMadeLeavesNothingBehind) {
  // These frames do not sleep, unlike StepUntilReady, so they pass long before the worker is done.
  Step(3);
  ASSERT_FALSE(sound->ClipsReady()) << "the worker is still making them";
  // The fixture's engine goes now, with the manager and its worker (the sanitizers watch).
}

TEST(SoundSynth, ClipsAreDistinctAndAudible) {
  std::vector<std::vector<float>> seen;
  for (const auto& e : EnumEntries<ESound_FX>()) {
    synth::Buffer b = SoundSynth::Effect(e.value);
    if (e.value == ESound_FX::None) {
      // None gives an empty buffer. The loop has to go on here, since front() and back() below
      // need at least one sample.
      EXPECT_EQ(b.size(), 0u);
      continue;
    }
    float peak = 0;
    bool finite = true;
    for (float s : b.samples) {
      // Kept apart from the peak because std::max(peak, NaN) returns peak, so a NaN would
      // otherwise go unnoticed.
      finite &= std::isfinite(s);
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_TRUE(finite) << e.name;
    EXPECT_GT(peak, 0.2f) << e.name;
    EXPECT_LE(peak, 0.8f) << e.name << " leaves headroom";
    EXPECT_NEAR(b.samples.front(), 0, 0.01f) << e.name << " starts without a click";
    EXPECT_NEAR(b.samples.back(), 0, 0.01f) << e.name << " ends without a click";
    // Compares sample by sample with every clip before it, so two effects made from the same
    // recipe fail.
    for (const auto& other : seen) EXPECT_NE(other, b.samples) << e.name;
    seen.push_back(b.samples);
  }
  const std::vector<uint8_t> wav = SoundSynth::EncodeWav(SoundSynth::Effect(ESound_FX::Pop));
  // Guards the header reads below, which would run past the end of a shorter vector.
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
  // What follows the 44-byte header is two bytes for each sample, so the clip is 16-bit and has
  // one channel.
  EXPECT_EQ(wav.size() - 44, SoundSynth::Effect(ESound_FX::Pop).size() * 2);
}

TEST(SoundSynth, TheMusicLoopsWithoutAJump) {
  synth::Buffer m = SoundSynth::Music(ESound_BGM::main);
  // Also keeps the division by the size and the front and back reads below valid.
  ASSERT_GT(m.size(), 1000u);
  double energy = 0;
  for (float s : m.samples) {
    ASSERT_TRUE(std::isfinite(s));
    energy += static_cast<double>(s) * s;
  }
  // The root of the mean square, a measure of the whole tune; a single loud click in silence would
  // not reach 0.05.
  EXPECT_GT(std::sqrt(energy / static_cast<double>(m.size())), 0.05) << "the tune is heard";
  // The step across the loop point is no larger than steps inside the tune.
  float largest = 0;
  // The tune's own steepest step is the measure for the loop point: a jump from the last sample to
  // the first that is no larger does not stand out as a click.
  for (size_t i = 1; i < m.size(); ++i) largest = std::max(largest, std::fabs(m.samples[i] - m.samples[i - 1]));
  EXPECT_LE(std::fabs(m.samples.front() - m.samples.back()), largest);
}

}  // namespace

namespace {

// Every clip as a WAV file in <build>/ui_sounds, for people to listen to; each
// file's RIFF sizes agree with its length.
TEST(SoundSynth, EveryClipIsAWellFormedWavFile) {
  const std::filesystem::path folder = std::filesystem::path(SI_BINARY_DIR) / "ui_sounds";
  std::filesystem::create_directories(folder);
  auto write = [&](const std::string& name, const synth::Buffer& b) {
    const std::vector<uint8_t> wav = SoundSynth::EncodeWav(b);
    // Puts four bytes together with the lowest first. The sample rate 22050 is stored as 34, 86,
    // 0, 0, and 34 + 86 * 256 = 22050.
    auto u32 = [&](size_t at) {
      return static_cast<uint32_t>(wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | wav[at + 3] << 24);
    };
    // The RIFF size leaves out the first 8 bytes, its own tag and the size field. The size at 40
    // counts only the sample data, two bytes each.
    EXPECT_EQ(u32(4), wav.size() - 8) << name;
    EXPECT_EQ(u32(40), b.size() * 2) << name;
    EXPECT_EQ(u32(24), 22050u) << name;
    // Binary mode stops the stream from changing bytes that look like line ends. The stream is a
    // temporary, so the file is closed at the end of this statement.
    std::ofstream(folder / (name + ".wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  };
  for (const auto& e : EnumEntries<ESound_FX>())
    if (e.value != ESound_FX::None) write(std::string(e.name), SoundSynth::Effect(e.value));
  write("bgm_main", SoundSynth::Music(ESound_BGM::main));
  // Failed writes raise no error above, so this at least shows that files reached the folder.
  EXPECT_TRUE(std::filesystem::exists(folder / "tada.wav"));
}

}  // namespace
