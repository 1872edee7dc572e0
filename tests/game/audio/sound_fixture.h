#pragma once
// An engine with a recording audio device, and sound managers built from the shipped sounds.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/setup/content_paths.h"
#include "engine/backends/headless/headless_audio_device.h"
#include "game/audio/sound_music_manager.h"
#include "game/audio/sound_sfx_manager.h"
#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "tests/support/harness.h"

namespace audiotest {

constexpr float kFrame = 1.0f / 60.0f;

inline engine::AudioClipPtr Sound(const std::string& name) {
  return engine::AudioClip::Load(content::ContentPath("sounds/" + name + ".wav"));
}

// The name and the sound file are separate, so two entries can share a name and still be told
// apart by the clip that plays.
inline game::Music Track(const std::string& name, const std::string& file, float volume = 1,
                         bool loop = false, bool mute = false, float pitch = 1) {
  game::Music m;
  m.nameAudio = name;
  m.audioClip = Sound(file);
  m.volume = volume;
  m.pitch = pitch;
  m.loop = loop;
  m.mute = mute;
  return m;
}

inline game::SFX Effect(const std::string& name, const std::string& file, float volume = 1,
                        float pitch = 1) {
  game::SFX e;
  e.nameSFX = name;
  e.audioClip = Sound(file);
  e.volume = volume;
  e.pitch = pitch;
  return e;
}

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    engine::Debug::SetTerminalEnabled(false);
    engine.SetAudioDevice(&device);
  }

  // The new scene is the last registered, so its index is the count less one: the second scene
  // gets 2 - 1 = 1.
  int AddScene(const std::string& name, std::function<void()> build) {
    engine.RegisterScene(name, std::move(build));
    return engine.sceneCount() - 1;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
  // The clip names of the plays recorded since the last call.
  std::vector<std::string> Played() {
    std::vector<std::string> names;
    // Taking the events discards the volume and mute ones too; a test that needs those reads the
    // device directly.
    for (const engine::SoundEvent& e : device.TakeEvents()) {
      if (e.kind == engine::SoundEvent::Kind::Play) names.push_back(e.clip);
    }
    return names;
  }
  bool NoErrors() const {
    for (const engine::LogLine& line : log.lines()) {
      if (line.level == engine::LogLevel::Error) return false;
    }
    return true;
  }

  // The managers read the stored volumes as they wake: a folder of the test's own, so that what a
  // player stored on this machine never reaches the test.
  testsupport::DataFolder data;
  engine::HeadlessAudioDevice device;  // before the engine: it outlives the scenes' players
  engine::Engine engine;
  engine::LogCapture log;
};

}  // namespace audiotest
