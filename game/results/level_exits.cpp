/*
 * Undoes a pause, then changes scene in a coroutine the caller runs.
 */
#include "game/results/level_exits.h"

#include "game/audio/sound_music_manager.h"
#include "game/menus/fade_scene_controller.h"

namespace game {

using namespace engine;

void ResumeTimeAndMusic() {
  Time::SetTimeScale(1);
  SoundMusicManager::instance->MuteMusic(false);
}

// `wait` counts game time, so time must be running first; the callers' 0.5 s matches the first
// fade, covering the screen before the load.
Sequence ReloadLevelBehindFade(Component& owner, WaitForSeconds wait) {
  StartSceneFade(owner, true, 0.5f);
  co_await wait;
  StartSceneFade(owner, false, 0.5f);
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
}

Sequence LoadSceneInBackground(std::string nameScene) {
  std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(nameScene);
  if (!load) co_return;
  co_await WaitForLoad(load);
}

}  // namespace game
