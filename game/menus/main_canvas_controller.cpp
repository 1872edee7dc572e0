/*
 * Resets the time scale at once and leaves the load to a coroutine, so the click handler returns
 * without waiting.
 */
#include "game/menus/main_canvas_controller.h"

namespace game {

using namespace engine;

namespace {
constexpr float kClickDelay = 0.1f;
}

void MainCanvasController::LoadNameScene(const std::string& nameScene) {
  Time::SetTimeScale(1);
  StartCoroutine(LoadAfterClick(nameScene));
}

// Takes the name by value, since a reference to the caller's string could dangle across the wait.
Sequence MainCanvasController::LoadAfterClick(std::string nameScene) {
  co_await WaitForSeconds(kClickDelay);
  SceneManager::LoadScene(nameScene);
}

}  // namespace game
