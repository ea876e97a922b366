// The synthesised clips through SDL2_mixer on the dummy audio driver: every
// clip loads, and the sound manager plays through the mixer's voices.

#include <gtest/gtest.h>

#include <cstdlib>

#include "audiovisual/SoundManager.h"
#include "backend/sdl/SdlAudio.h"
#include "support/EngineFixture.h"

namespace {

class MixerClipTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    // SDL reads this variable when audio is opened, so it has to be set before Open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EngineFixture::SetUp();
    open_ = audio_.Open();
    // The mixer replaces the engine's audio before the test first asks for the SoundManager, so
    // its clips load into this backend.
    engine().SetAudio(&audio_);
    RegisterSoundTemplates(engine().templates());
  }
  void TearDown() override {
    // The engine holds a plain pointer to audio_, a member of this fixture, so it is detached
    // before the engine is torn down.
    engine().SetAudio(nullptr);
    EngineFixture::TearDown();
  }
  backend::sdl::SdlAudio audio_;
  bool open_ = false;
};

TEST_F(MixerClipTest, EveryClipLoadsAndPlaysThroughTheMixer) {
  if (!open_) GTEST_SKIP() << "no dummy audio device on this machine";
  SoundManager& sound = SoundManager::instance();
  for (const AudioClip& clip : sound.EffectSounds) EXPECT_GE(clip.id, 0) << clip.name;
  ASSERT_GE(sound.BGMSounds[0].id, 0);
  sound.PlayBGM(ESound_BGM::main);
  PlaySound* fx = sound.PlaySfx(ESound_FX::tada);
  ASSERT_NE(fx, nullptr);
  EXPECT_TRUE(audio_.IsPlaying(fx->channel()));
  EXPECT_TRUE(audio_.IsPlaying(sound.sound_BGM->channel()));
  // The log is read last, so it covers loading as well as both sounds.
  EXPECT_FALSE(logs.Contains("not loaded"));
}

}  // namespace
