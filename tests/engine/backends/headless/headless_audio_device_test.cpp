/*
 * Checks HeadlessAudioDevice by itself, with no engine: what it records as events and how it
 * derives a voice's position from a clock. The device reads the fixture's now through a callback,
 * so assigning now moves sound time at once, with no sleeping or frame stepping. The timing tests
 * get a voice from VoiceWith, play it, move now and ask for IsPlaying or Position. The recording
 * tests compare the event list, which Kinds reduces to the order of its kinds.
 */
#include "engine/backends/headless/headless_audio_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/services.h"
#include "tests/engine/audio/wav_file.h"

using namespace engine;
using namespace audiotest;
using Kind = SoundEvent::Kind;

namespace {

// A device on a clock the test moves by hand.
class HeadlessAudioDeviceTest : public ::testing::Test {
 protected:
  engine::PlatformServices services;  // whose log settings end with the test
  HeadlessAudioDeviceTest() {
    Debug::SetTerminalEnabled(false);
    WavFormat half;  // 0.5 s
    halfSecond = AudioClip::Load(folder.Write("Half.wav", WavBytes(half)));
  }

  // A null clip is passed on like any other, which the test of voices with nothing to play relies
  // on. Giving a fresh voice its clip records no event.
  AudioDevice::VoiceId VoiceWith(AudioClipPtr clip) {
    AudioDevice::VoiceId voice = device.CreateVoice();
    device.SetClip(voice, std::move(clip));
    return voice;
  }
  std::vector<Kind> Kinds() const {
    std::vector<Kind> kinds;
    for (const SoundEvent& e : device.events()) kinds.push_back(e.kind);
    return kinds;
  }

  TempFolder folder;
  AudioClipPtr halfSecond;
  double now = 0;
  // The callback reads now afresh at each call, so the device follows later assignments. It
  // captures the fixture, and now is declared above so that it has its value before the device is
  // built.
  HeadlessAudioDevice device{[this] { return now; }};
};

TEST_F(HeadlessAudioDeviceTest, APlayIsRecordedWithTheClipAndEverySetting) {
  auto voice = VoiceWith(halfSecond);
  device.SetPitch(voice, 1.5f);
  device.SetLoop(voice, true);
  device.SetMute(voice, true);
  // Muting was recorded as an event of its own; without this the list would hold more than the
  // play.
  device.TakeEvents();
  device.Play(voice);
  ASSERT_EQ(device.events().size(), 1u);
  const SoundEvent& e = device.events()[0];
  EXPECT_EQ(e.kind, Kind::Play);
  EXPECT_EQ(e.voice, voice);
  EXPECT_EQ(e.clip, "Half");
  EXPECT_EQ(e.volume, 1.0f);
  EXPECT_EQ(e.pitch, 1.5f);
  EXPECT_TRUE(e.mute);
  EXPECT_TRUE(e.loop);
  EXPECT_EQ(e.frame, 0u);  // no engine is running
}

TEST_F(HeadlessAudioDeviceTest, OnlyChangesAListenerWouldNoticeAreRecorded) {
  auto voice = VoiceWith(halfSecond);
  device.SetVolume(voice, 1);    // unchanged
  device.SetMute(voice, false);  // unchanged
  device.Stop(voice);            // nothing playing
  device.SetVolume(voice, 0.25f);
  device.SetMute(voice, true);
  device.Play(voice);
  device.Play(voice);  // a restart is heard
  device.Stop(voice);
  // Eight calls leave five events: the first three change nothing, and the second Play is recorded
  // as a play with no stop before it.
  EXPECT_EQ(Kinds(),
            (std::vector<Kind>{Kind::Volume, Kind::Mute, Kind::Play, Kind::Play, Kind::Stop}));
  EXPECT_EQ(device.events()[0].volume, 0.25f);
  EXPECT_EQ(SoundEventName(Kind::Volume), std::string("volume"));
}

TEST_F(HeadlessAudioDeviceTest, AVoiceStopsAtTheEndOfItsClipUnlessItLoops) {
  auto once = VoiceWith(halfSecond);
  auto looping = VoiceWith(halfSecond);
  device.SetLoop(looping, true);
  device.Play(once);
  device.Play(looping);
  now = 0.3;
  EXPECT_TRUE(device.IsPlaying(once));
  EXPECT_NEAR(device.Position(once), 0.3f, 1e-6f);
  // 0.2 s past the end of the clip: the single play has stopped and reports 0, while the loop
  // wraps round to 0.7 - 0.5 = 0.2.
  now = 0.7;
  EXPECT_FALSE(device.IsPlaying(once));
  EXPECT_EQ(device.Position(once), 0);
  EXPECT_TRUE(device.IsPlaying(looping));
  EXPECT_NEAR(device.Position(looping), 0.2f, 1e-6f);
}

TEST_F(HeadlessAudioDeviceTest, PlayStartsAgainFromTheBeginning) {
  auto voice = VoiceWith(halfSecond);
  device.Play(voice);
  now = 0.4;
  device.Play(voice);
  // The first play would have ended at 0.5; the one started at 0.4 is 0.2 s in.
  now = 0.6;
  EXPECT_TRUE(device.IsPlaying(voice));
  EXPECT_NEAR(device.Position(voice), 0.2f, 1e-6f);
}

TEST_F(HeadlessAudioDeviceTest, EndingALoopLetsTheCurrentPassFinish) {
  auto voice = VoiceWith(halfSecond);
  device.SetLoop(voice, true);
  device.Play(voice);
  now = 1.2;  // 0.2 s into the third pass
  // The third pass runs from 1.0 to 1.5, and the voice must end with it. Measured from the
  // original start, 1.2 s would already be past the 0.5 s clip and the voice would fall silent at
  // once.
  device.SetLoop(voice, false);
  now = 1.45;
  EXPECT_TRUE(device.IsPlaying(voice));
  EXPECT_NEAR(device.Position(voice), 0.45f, 1e-6f);
  now = 1.55;
  EXPECT_FALSE(device.IsPlaying(voice));
  // A finished clip stays finished when looping is turned on again.
  device.SetLoop(voice, true);
  EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(HeadlessAudioDeviceTest, AMutedVoiceKeepsPlayingSilently) {
  auto voice = VoiceWith(halfSecond);
  device.Play(voice);
  device.SetMute(voice, true);
  now = 0.2;
  EXPECT_TRUE(device.IsPlaying(voice));
  EXPECT_FALSE(device.IsAudible(voice));
  device.SetMute(voice, false);
  EXPECT_TRUE(device.IsAudible(voice));
  // The 0.2 s passed while the voice was muted, so muting hides the sound without holding its
  // clock.
  EXPECT_NEAR(device.Position(voice), 0.2f, 1e-6f);
  device.SetVolume(voice, 0);
  EXPECT_FALSE(device.IsAudible(voice));
}

TEST_F(HeadlessAudioDeviceTest, AVoiceWithNothingToPlayStaysSilentAndUnrecorded) {
  auto unreadable = AudioClip::Load(folder.PathOf("Missing.wav"));
  // Two ways to have nothing to play: no clip at all, and one loaded from a path where no file was
  // written.
  for (AudioClipPtr clip : {AudioClipPtr(), unreadable}) {
    auto voice = VoiceWith(clip);
    device.Play(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
  }
  EXPECT_TRUE(device.events().empty());
}

TEST_F(HeadlessAudioDeviceTest, ANewClipStopsTheOldOne) {
  auto voice = VoiceWith(halfSecond);
  device.Play(voice);
  device.SetClip(voice, AudioClip::Load(folder.Write("Other.wav", WavBytes({}))));
  EXPECT_FALSE(device.IsPlaying(voice));
  ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop}));
  // The stop names the clip that fell silent, not the one that replaced it.
  EXPECT_EQ(device.events()[1].clip, "Half");
}

TEST_F(HeadlessAudioDeviceTest, TakingTheEventsStartsTheListAfresh) {
  auto voice = VoiceWith(halfSecond);
  device.Play(voice);
  EXPECT_EQ(device.TakeEvents().size(), 1u);
  EXPECT_TRUE(device.events().empty());
  // Taking the events empties the list but leaves the voice playing, so there is still something
  // to stop and record.
  device.Stop(voice);
  EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::Stop});
}

TEST_F(HeadlessAudioDeviceTest, AnUnknownVoiceIsAnEngineError) {
  auto voice = VoiceWith(halfSecond);
  device.DestroyVoice(voice);
  EXPECT_EQ(device.voiceCount(), 0);
  // The id outlives its voice here, and using it throws instead of being ignored as a Play without
  // a clip is.
  EXPECT_THROW(device.Play(voice), EngineError);
}

}  // namespace
