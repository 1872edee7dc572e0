#include "game/menus/button_play_main.h"

#include <memory>
#include <string>

#include "game/audio/sound_music_manager.h"
#include "game/menus/scene_names.h"
#include "platform/prefs.h"

namespace game {

using namespace engine;

namespace {

constexpr const char* kLevelKey = "lvSave";

void LogNoLevel(const std::string& stored) {
  Debug::LogWarning("<color=orange>[ButtonPlayMain] \"lvSave\" holds " + stored +
                    ", which names no level: starting level 1.</color>");
}

// The stored level number, after writing 1 for a new player. Anything but a positive whole
// number is no level: it is logged, replaced by 1 and level 1 is played.
int StoredLevel() {
  if (!PlayerPrefs::HasKey(kLevelKey)) {
    PlayerPrefs::SetInt(kLevelKey, 1);
    return 1;
  }
  // A value of another type reads as the default asked for, so 0 here.
  int level = PlayerPrefs::GetInt(kLevelKey, 0);
  if (level >= 1) return level;
  bool whole = level == PlayerPrefs::GetInt(kLevelKey, 1);
  LogNoLevel(whole ? std::to_string(level) : "a value that is not a whole number");
  PlayerPrefs::SetInt(kLevelKey, 1);
  return 1;
}

}  // namespace

void ButtonPlayMain::Start() {
  btn = RefOf(GetComponent<Button>());
  btn->onClick.AddListener([self = ref<ButtonPlayMain>()] {
    if (self) self->StartCoroutine(self->Play());
  });
}

Sequence ButtonPlayMain::Play() {
  Time::SetTimeScale(1);
  SoundMusicManager::instance->MuteMusic(false);
  int level = StoredLevel();
  std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(LevelSceneName(level));
  if (!load && level != 1) {
    // Past the last level: the engine has logged the missing scene.
    LogNoLevel(LevelSceneName(level));
    PlayerPrefs::SetInt(kLevelKey, 1);
    load = SceneManager::LoadSceneAsync(LevelSceneName(1));
  }
  if (!load) co_return;
  while (!load->isDone()) co_await NextFrame();
  load.reset();
}

}  // namespace game
