#pragma once
// A fresh engine on a fresh data folder, with scenes made by the test and a music manager whose
// one track starts muted, so a test can see the music being unmuted.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/audio/sound_music_manager.h"
#include "platform/engine.h"
#include "tests/support/harness.h"

namespace menutest {

constexpr float kFrame = 1.0f / 60.0f;

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() { engine::Debug::SetTerminalEnabled(false); }

  int AddScene(
      const std::string& name, std::function<void()> build = [] {}) {
    engine.RegisterScene(name, std::move(build));
    return engine.sceneCount() - 1;
  }
  void Load(int index) { engine.LoadSceneNow(index); }
  void Load(const std::string& name) { engine.LoadSceneNow(engine.BuildIndexOf(name)); }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.RunFrame(dt);
  }
  std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name; }

  // Builds the app-wide music manager in the scene being built; it keeps itself across loads.
  static void AddMusic() {
    auto& music =
        engine::GameObject::Create("SoundMusicManager").AddComponent<game::SoundMusicManager>();
    game::Music track;
    track.nameAudio = "Theme";
    track.mute = true;
    music.musicList = {track};
  }
  static bool MusicMuted() {
    return game::SoundMusicManager::instance->musicList.front().audioSource->mute();
  }
  int WarningsOrErrors() const {
    int n = 0;
    for (const engine::LogLine& line : log.lines()) n += line.level != engine::LogLevel::Info;
    return n;
  }

  testsupport::DataFolder data;  // before the engine: the prefs file lives there
  engine::Engine engine;
  engine::LogCapture log;
};

}  // namespace menutest
