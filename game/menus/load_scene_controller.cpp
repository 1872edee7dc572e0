#include "game/menus/load_scene_controller.h"

#include <memory>

#include "game/audio/sound_music_manager.h"

namespace game {

using namespace engine;

void LoadSceneController::Start() {
  btn = RefOf(GetComponent<Button>());
  btn->onClick.AddListener([self = ref<LoadSceneController>()] {
    if (self) self->StartCoroutine(self->LoadScene());
  });
}

Sequence LoadSceneController::LoadScene() {
  Time::SetTimeScale(1);
  SoundMusicManager::instance->MuteMusic(false);
  // A scene that is not part of the game yields no load: the engine has logged it.
  std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(nameScene);
  if (!load) co_return;
  while (!load->isDone()) co_await NextFrame();
}

}  // namespace game
