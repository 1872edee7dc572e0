/*
 * Plays out a runner's death and restarts the level. The cause flag set on the runner picks an
 * animation state, a sound, a wait and whether the camera zooms in. A coroutine on the runner then
 * sits out that wait, fades and loads the active scene again.
 */
#include "game/results/death_sequence.h"

#include <array>

#include "game/audio/sound_sfx_manager.h"
#include "game/camera/level_camera_zoom.h"
#include "game/level/player_anim_controller.h"
#include "game/level/tiles_at_play.h"
#include "game/menus/fade_scene_controller.h"

namespace game {

using namespace engine;

void DiebyWhat(PlayerAnimController& runner) {
  struct Cause {
    bool PlayerAnimController::*flag;
    const char* state;
    bool zoomIn;
    const char* sound;
    float wait;
  };
  static constexpr std::array<Cause, 4> kCauses = {{
      {&PlayerAnimController::dieBySpike, "dieSpike", true, "DieBySpike", 2.2f},
      {&PlayerAnimController::dieByElectro, "dieElec", true, "DieByElectric", 2.5f},
      {&PlayerAnimController::dieBySaw, "dieSaw", true, "DieBySaw", 2.2f},
      {&PlayerAnimController::dieFall, "dieFall", false, "DieByFall", 3.0f},
  }};
  // Table order settles ties: with dieBySpike and dieFall both set, the spike row wins. With no
  // flag set, nothing starts and the level is not reloaded.
  for (const Cause& cause : kCauses) {
    if (!(runner.*cause.flag)) continue;
    runner.SetCharacterSate(cause.state);
    if (cause.zoomIn) ZoomLevelCameraIn();
    SoundSFXManager::instance->PlaySFX(cause.sound);
    runner.StartCoroutine(Die(runner, cause.wait));
    return;
  }
}

Sequence Die(PlayerAnimController& runner, float time1) {
  runner.isMoving = false;
  co_await WaitForSeconds(time1);
  StartSceneFade(runner, true, 0.5f);
  // As long as the fade, so a spike death reloads after 2.2 + 0.5 = 2.7 s of game time.
  co_await WaitForSeconds(0.5f);
  // The level comes again with the tiles the player had laid before Play.
  if (auto* tiles = FindObjectOfType<TilesAtPlay>()) tiles->KeepForReload();
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
  runner.isDie = false;
}

}  // namespace game
