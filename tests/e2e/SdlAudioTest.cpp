// SDL2_mixer audio on the dummy driver, and the silent fallback when no device opens.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "backend/sdl/SdlAudio.h"
#include "support/EngineFixture.h"

namespace {
using backend::sdl::SdlAudio;
using namespace std::chrono_literals;

// A mono 16-bit 44.1 kHz sine as a WAV file in memory.
std::vector<uint8_t> SineWav(double seconds) {
  // Each sample takes two bytes: 0.05 s gives 2205 samples and 4410 data bytes.
  const uint32_t rate = 44100, samples = static_cast<uint32_t>(seconds * rate), dataBytes = samples * 2;
  std::vector<uint8_t> wav;
  auto put = [&](const void* p, size_t n) {
    wav.insert(wav.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
  };
  // Integers go in as they lie in memory, while WAV wants little-endian, so this relies on a
  // little-endian host.
  auto u32 = [&](uint32_t v) { put(&v, 4); };
  auto u16 = [&](uint16_t v) { put(&v, 2); };
  put("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36, plus the data.
  u32(36 + dataBytes);
  put("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  put("data", 4);
  u32(dataBytes);
  // 0.06 radians a sample is about 421 Hz. The cast passes through int16_t because converting a
  // negative double straight to an unsigned type is undefined.
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))));
  return wav;
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetConsole(false); }
  void TearDown() override {
    SDL_Quit();  // the platform does this after the audio goes
    // The environment belongs to the whole process, so the driver choice must not reach later
    // tests.
    unsetenv("SDL_AUDIODRIVER");
    engine::Log::SetConsole(true);
  }
};

TEST_F(SdlAudioTest, PlaysStopsAndEndsClipsOnTheDummyDevice) {
  // Set before Open, since SDL reads the variable when its audio starts.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio;
  ASSERT_TRUE(audio.Open());
  EXPECT_EQ(audio.channelCount(), SdlAudio::kChannels);
  const int shortClip = audio.LoadClip("blip", SineWav(0.05));
  const int longClip = audio.LoadClip("tone", SineWav(2.0));
  ASSERT_GE(shortClip, 0);
  ASSERT_GE(longClip, 0);
  EXPECT_NE(shortClip, longClip);

  // The clip lasts 2 s, so the silence checked after Stop comes from the stop and not from the
  // clip's end.
  audio.Play(3, longClip, 0.5f, false);
  EXPECT_TRUE(audio.IsPlaying(3));
  audio.Stop(3);
  EXPECT_FALSE(audio.IsPlaying(3));

  audio.Play(4, shortClip, 1.0f, false);
  audio.Play(5, shortClip, 1.0f, true);
  // Polls for up to 2 s instead of sleeping a fixed time, so a slow machine does not fail the
  // test.
  for (int i = 0; i < 200 && audio.IsPlaying(4); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(audio.IsPlaying(4)) << "a 50 ms clip ends";
  EXPECT_TRUE(audio.IsPlaying(5)) << "a looping one goes on";

  // Nonsense is refused, not played.
  testsupport::LogCapture logs;
  EXPECT_EQ(audio.LoadClip("junk", {1, 2, 3, 4}), -1);
  EXPECT_TRUE(logs.Contains("Sound junk not loaded"));
  // First a bad channel with a good clip, then the reverse, so each is refused on its own account.
  audio.Play(99, shortClip, 1, false);
  audio.Play(6, 42, 1, false);
  EXPECT_FALSE(audio.IsPlaying(99));
  EXPECT_FALSE(audio.IsPlaying(6));
}

TEST_F(SdlAudioTest, WithoutADeviceItKeepsTheBooksSilently) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testsupport::LogCapture logs;
  SdlAudio audio;
  EXPECT_FALSE(audio.Open());
  EXPECT_TRUE(logs.Contains("No audio device"));
  EXPECT_EQ(audio.channelCount(), SdlAudio::kChannels);
  const int clip = audio.LoadClip("tone", SineWav(0.1));
  EXPECT_GE(clip, 0);
  // Looping keeps the channel busy until Stop, so the check cannot race with the clip's end.
  audio.Play(2, clip, 0.7f, true);
  EXPECT_TRUE(audio.IsPlaying(2));
  audio.Stop(2);
  EXPECT_FALSE(audio.IsPlaying(2));
}

}  // namespace
