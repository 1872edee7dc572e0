/*
 * Drives AudioSource components on a live engine and checks the outcome both through the component
 * and through the voices and events a HeadlessAudioDevice records. The fixture installs the
 * device, writes a half-second clip to a temporary folder and loads a scene with one object, to
 * which NewSource attaches players. Sound time moves as Frames runs the engine, so the timing
 * tests count frames against the clip's 0.5 s. Two tests take the device away first, to see what
 * the component keeps by itself.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/backends/headless/headless_audio_device.h"
#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "tests/engine/audio/wav_file.h"

using namespace engine;
using namespace audiotest;
using Kind = SoundEvent::Kind;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    Debug::SetTerminalEnabled(false);
    engine.SetAudioDevice(&device);
    WavFormat half;  // 0.5 s
    clip = AudioClip::Load(folder.Write("Half.wav", WavBytes(half)));
    // LoadSceneNow goes by the order of registration: 0 is this scene with the speaker, 1 the
    // empty one that a later test switches to.
    engine.RegisterScene("s", [] { GameObject::Create("speaker"); });
    engine.RegisterScene("next", [] {});
    engine.LoadSceneNow(0);
  }

  // Each call adds another AudioSource to the same object, so a test can hold several players that
  // share one clip. A scene with "speaker" in it must be loaded.
  AudioSource& NewSource() {
    auto& source = GameObject::Find("speaker")->AddComponent<AudioSource>();
    source.SetClip(clip);
    return source;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }

  TempFolder folder;
  AudioClipPtr clip;
  HeadlessAudioDevice device;  // before the engine: it outlives the scenes' players
  Engine engine;
};

TEST_F(AudioSourceTest, WithoutADeviceEverythingIsSilentlyIgnored) {
  engine.SetAudioDevice(nullptr);
  AudioSource& source = NewSource();
  source.SetVolume(0.5f);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0);
  EXPECT_EQ(source.volume(), 0.5f);  // the settings are still kept
  EXPECT_EQ(device.voiceCount(), 0);
}

TEST_F(AudioSourceTest, SettingsMadeBeforeTheDeviceIsSetReachItAtFirstUse) {
  engine.SetAudioDevice(nullptr);
  AudioSource& source = NewSource();
  source.SetVolume(0.3f);
  source.SetMute(true);
  source.SetLoop(true);
  engine.SetAudioDevice(&device);
  source.Play();
  // Looping causes no event of its own; it shows in the fields of the play event, so three
  // settings and a play give three events.
  ASSERT_EQ(device.events().size(), 3u);  // volume, mute, then the play
  const SoundEvent& play = device.events().back();
  EXPECT_EQ(play.kind, Kind::Play);
  EXPECT_EQ(play.clip, "Half");
  EXPECT_EQ(play.volume, 0.3f);
  EXPECT_TRUE(play.mute);
  EXPECT_TRUE(play.loop);
}

TEST_F(AudioSourceTest, VolumeIsKeptBetweenZeroAndOne) {
  AudioSource& source = NewSource();
  source.SetVolume(1.7f);
  EXPECT_EQ(source.volume(), 1.0f);
  source.SetVolume(-0.2f);
  EXPECT_EQ(source.volume(), 0.0f);
}

// What reaches the device is what the player would hear: never NaN, never out of 0..1.
TEST_F(AudioSourceTest, NoVolumeOutsideZeroToOneReachesTheDevice) {
  using limits = std::numeric_limits<float>;
  struct Case {
    float set;
    float heard;
  };
  // The infinities clamp to the nearer end, while NaN of either sign becomes 1. The tiniest
  // negative value checks that the lower bound has no slack, and 0.7 that a value in range passes
  // unchanged.
  const Case cases[] = {
      {limits::quiet_NaN(), 1.0f},
      {-limits::quiet_NaN(), 1.0f},
      {limits::infinity(), 1.0f},
      {-limits::infinity(), 0.0f},
      {-0.5f, 0.0f},
      {3.0f, 1.0f},
      {limits::max(), 1.0f},
      {-limits::denorm_min(), 0.0f},
      {0.7f, 0.7f},
  };
  AudioSource& source = NewSource();
  for (const Case& c : cases) {
    source.SetVolume(0.4f);  // so that each case is a change the device records
    // Drops the event of the 0.4 just set, so the list taken below holds what the case itself
    // caused.
    device.TakeEvents();
    source.SetVolume(c.set);
    EXPECT_EQ(source.volume(), c.heard) << c.set;
    std::vector<SoundEvent> events = device.TakeEvents();
    ASSERT_EQ(events.size(), 1u) << c.set;
    EXPECT_EQ(events[0].kind, Kind::Volume);
    EXPECT_EQ(events[0].volume, c.heard) << c.set;
  }
}

TEST_F(AudioSourceTest, PlayingTwiceRestartsTheOnePlayer) {
  AudioSource& source = NewSource();
  source.Play();
  Frames(12);
  // 12 frames are 0.2 s, well inside the clip, so the zero after the second Play comes from the
  // restart and not from the clip ending.
  EXPECT_NEAR(source.time(), 12 * kFrame, 1e-4f);
  source.Play();
  EXPECT_EQ(source.time(), 0);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(device.voiceCount(), 1);
}

TEST_F(AudioSourceTest, APlayerStopsAfterItsClipUnlessItLoops) {
  AudioSource& once = NewSource();
  AudioSource& looping = NewSource();
  looping.SetLoop(true);
  once.Play();
  looping.Play();
  Frames(29);  // 0.483 s
  EXPECT_TRUE(once.isPlaying());
  Frames(2);  // 0.517 s
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(looping.isPlaying());
  looping.Stop();
  EXPECT_FALSE(looping.isPlaying());
}

TEST_F(AudioSourceTest, SoundKeepsTimeWhileTheGameIsPaused) {
  AudioSource& source = NewSource();
  source.Play();
  Time::SetTimeScale(0);
  // 40 frames are 0.667 s, past the 0.5 s end, so the clip must have run out although game time
  // stood still.
  Frames(40);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, EventsCarryTheFrameTheyHappenedIn) {
  AudioSource& source = NewSource();
  Frames(3);
  source.Play();
  ASSERT_EQ(device.events().size(), 1u);
  EXPECT_EQ(device.events()[0].frame, 3u);
}

TEST_F(AudioSourceTest, ADestroyedPlayerFallsSilentAtTheEndOfTheFrame) {
  AudioSource& source = NewSource();
  source.Play();
  // Destruction is deferred: the voice is still counted until the next frame has run.
  Destroy(source);
  EXPECT_EQ(device.voiceCount(), 1);
  Frames(1);
  EXPECT_EQ(device.voiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayersGoWithTheirSceneAndPlayersThatNeverWokeToo) {
  NewSource().Play();
  GameObject& sleeping = GameObject::Create("sleeping");
  // Switched off before the component is added, so the source doesn't wake. Its Play still claims
  // a voice, which the scene change must release too.
  sleeping.SetActive(false);
  auto& neverWoken = sleeping.AddComponent<AudioSource>();
  neverWoken.SetClip(clip);
  neverWoken.Play();
  EXPECT_EQ(device.voiceCount(), 2);
  engine.LoadSceneNow(1);
  EXPECT_EQ(device.voiceCount(), 0);
}

}  // namespace
