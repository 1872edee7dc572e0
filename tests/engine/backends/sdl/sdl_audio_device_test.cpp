#include "engine/backends/sdl/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/runtime.h"
#include "platform/services.h"
#include "tests/engine/audio/wav_file.h"

using namespace engine;
using namespace audiotest;

namespace {

// SDL's audio driver is picked by the environment when the device opens. "dummy" mixes in
// real time into nothing, so it works on machines with no sound card; a driver name SDL
// doesn't know makes the device fail to open, which must leave a silent, working device.
class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  engine::PlatformServices services;  // whose log settings end with the test
  SdlAudioDeviceTest() {
    Debug::SetTerminalEnabled(false);
    WavFormat longTone;
    longTone.frequency = 44100;
    longTone.frames = 44100 * 5;  // long enough never to end during a test
    tone = AudioClip::Load(folder.Write("Tone.wav", WavBytes(longTone)));
  }
  ~SdlAudioDeviceTest() override { unsetenv("SDL_AUDIODRIVER"); }

  TempFolder folder;
  LogCapture log;
  AudioClipPtr tone;
};

TEST_F(SdlAudioDeviceTest, OnTheDummyDriverVoicesPlayStopAndRestart) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioDevice device;
  if (!device.isOpen()) GTEST_SKIP() << "SDL's dummy audio driver didn't open here";
  auto a = device.CreateVoice();
  auto b = device.CreateVoice();
  device.SetClip(a, tone);
  device.SetClip(b, tone);
  device.SetVolume(a, 0.5f);
  device.SetMute(b, true);
  device.Play(a);
  device.Play(b);
  EXPECT_TRUE(device.IsPlaying(a));
  EXPECT_TRUE(device.IsPlaying(b));  // muted, still playing
  device.Play(a);
  EXPECT_TRUE(device.IsPlaying(a));
  EXPECT_LT(device.Position(a), 1.0f);
  device.Stop(a);
  EXPECT_FALSE(device.IsPlaying(a));
  EXPECT_TRUE(device.IsPlaying(b));
  device.DestroyVoice(b);
  // A freed channel is handed to the next voice, silent until it plays.
  auto c = device.CreateVoice();
  EXPECT_FALSE(device.IsPlaying(c));
  for (const LogLine& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(SdlAudioDeviceTest, AClipSdlCantDecodeLogsOnceAndPlaysNothing) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioDevice device;
  if (!device.isOpen()) GTEST_SKIP() << "SDL's dummy audio driver didn't open here";
  // A header we accept over samples SDL can't use: 24 bits in a 2-byte frame.
  WavFormat odd;
  odd.bits = 24;
  std::vector<char> chunks;
  std::vector<char> fmt = FormatChunk(odd);
  fmt[12] = 2;  // block align
  PutChunk(chunks, "fmt ", fmt, 16);
  PutChunk(chunks, "data", std::vector<char>(3, 0), 3);
  auto clip = AudioClip::Load(folder.Write("Odd.wav", Riff(chunks)));
  ASSERT_TRUE(clip->loaded());
  auto voice = device.CreateVoice();
  device.SetClip(voice, clip);
  device.Play(voice);
  device.Play(voice);
  EXPECT_FALSE(device.IsPlaying(voice));
  EXPECT_EQ(log.Count("SDL_mixer can't load"), 1);
}

TEST_F(SdlAudioDeviceTest, ALoopStartedBeforeItsFileArrivedSoundsOnceItIsIn) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioDevice device;
  if (!device.isOpen()) GTEST_SKIP() << "SDL's dummy audio driver didn't open here";
  Engine engine;  // a file that arrives reaches the clips the running engine shares
  const std::string path = folder.PathOf("Music.wav");
  AudioClip::ExpectLater(path);
  auto music = device.CreateVoice();
  auto once = device.CreateVoice();
  device.SetClip(music, AudioClip::Load(path));
  device.SetClip(once, AudioClip::Load(path));
  device.SetLoop(music, true);
  device.Play(music);
  device.Play(once);
  EXPECT_FALSE(device.IsPlaying(music));
  WavFormat longTone;
  longTone.frequency = 44100;
  longTone.frames = 44100 * 5;
  folder.Write("Music.wav", WavBytes(longTone));
  AudioClip::Arrived(path);
  device.ClipArrived(path);
  EXPECT_TRUE(device.IsPlaying(music));
  EXPECT_FALSE(device.IsPlaying(once));  // a one-off effect that was due long ago stays silent
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SdlAudioDeviceTest, PitchIsLoggedOnceAsUnsupported) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioDevice device;
  auto voice = device.CreateVoice();
  device.SetPitch(voice, 1.0f);
  EXPECT_EQ(log.Count("pitch"), 0);
  device.SetPitch(voice, 1.2f);
  device.SetPitch(voice, 0.8f);
  EXPECT_EQ(log.Count("can't change the pitch"), 1);
}

TEST_F(SdlAudioDeviceTest, WithoutAnOutputItLogsOneLineAndKeepsTimeSilently) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudioDevice device;
  EXPECT_FALSE(device.isOpen());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("the game runs without sound")) << log.lines()[0].text;
  auto voice = device.CreateVoice();
  device.SetClip(voice, tone);
  device.Play(voice);
  EXPECT_TRUE(device.IsPlaying(voice));
  device.Stop(voice);
  EXPECT_FALSE(device.IsPlaying(voice));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SdlAudioDeviceTest, OnlyOneDeviceMayBeOpenAtATime) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioDevice device;
  EXPECT_THROW(SdlAudioDevice second, std::logic_error);
}

}  // namespace
