#include "game/menus/canvas_controller.h"

namespace game {

using namespace engine;

namespace {
// Game time: the loop rests while the game is paused, when no scene changes.
constexpr float kCheckEvery = 0.25f;
}  // namespace

void CanvasController::Start() { StartCoroutine(FollowMainCamera()); }

Sequence CanvasController::FollowMainCamera() {
  while (true) {
    if (GameObject* main = GameObject::FindWithTag("MainCamera")) {
      Ref<Canvas> canvas = RefOf(GetComponent<Canvas>());
      canvas->worldCamera = RefOf(main->GetComponent<Camera>());
    }
    co_await WaitForSeconds(kCheckEvery);
  }
}

}  // namespace game
