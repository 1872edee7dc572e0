/*
 * Start binds the click to the effect chosen by type; the manager is looked up at each click, so
 * it may wake after this Start.
 */
#include "game/audio/button_play_sfx_controller.h"

#include "game/audio/sound_sfx_manager.h"

namespace game {

using namespace engine;

void ButtonPlaySFXController::Start() {
  btn = RefOf(GetComponent<Button>());
  switch (type) {
    case TypeSoundSFXButton::Click:
      btn->onClick.AddListener([] { SoundSFXManager::instance->PlaySFX("Click"); });
      break;
    case TypeSoundSFXButton::Payment:
      btn->onClick.AddListener([] { SoundSFXManager::instance->PlaySFX("Payment"); });
      break;
  }
}

}  // namespace game
