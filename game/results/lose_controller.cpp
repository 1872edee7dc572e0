/*
 * Each button press starts a coroutine on this panel that resumes time and music before leaving
 * the level.
 */
#include "game/results/lose_controller.h"

#include "game/menus/scene_names.h"
#include "game/results/level_exits.h"

namespace game {

using namespace engine;

void LoseController::Start() {
  timer = WaitForSeconds(0.5f);
  // Weak handles: the select-level listener stays on its button after this panel has gone.
  Ref<LoseController> self = ref<LoseController>();
  resetToken_ = btnReset->onClick.AddListener([self] {
    if (self) self->StartCoroutine(self->ResetGame());
  });
  btnSelectLv->onClick.AddListener([self] {
    if (self) self->StartCoroutine(self->SelectLevel(kSelectLevelSceneName));
  });
}

void LoseController::OnDestroy() {
  // The button may already be gone when the panel is destroyed, hence the test.
  if (Button* reset = btnReset.get()) reset->onClick.RemoveListener(resetToken_);
}

// Not itself a coroutine: time resumes at the call, before the fade's game-time wait begins.
Sequence LoseController::ResetGame() {
  ResumeTimeAndMusic();
  return ReloadLevelBehindFade(*this, timer);
}

Sequence LoseController::SelectLevel(std::string nameScene) {
  ResumeTimeAndMusic();
  return LoadSceneInBackground(std::move(nameScene));
}

}  // namespace game
