#include "game/camera/camera_controller.h"

#include <cmath>

#include "game/level/player_anim_controller.h"

namespace game {

using namespace engine;

namespace {

Camera& OwnCamera(const Ref<Camera>& cam) {
  if (!cam) throw MissingReferenceError("The win camera has no camera on its object.");
  return *cam;
}

}  // namespace

void CameraController::Start() {
  timerAnimCam = WaitForSeconds(5);
  timerZoomCam = WaitForSeconds(0.5f);
  if (GameObject* runner = GameObject::FindWithTag("Player")) player = runner->ref();
  cam = RefOf(GetComponent<Camera>());
}

// A level holds one runner for its whole life, so the one found is kept: looking through every
// object of the scene on every frame cost more than the physics. A runner that has gone or been
// switched off is looked for afresh, as before.
PlayerAnimController* CameraController::Runner() {
  if (PlayerAnimController* kept = runner_.get()) {
    GameObject& object = kept->gameObject();
    if (!object.destroyed() && object.activeInHierarchy() &&
        object.GetComponent<PlayerAnimController>() == kept) {
      return kept;
    }
  }
  PlayerAnimController* found = FindObjectOfType<PlayerAnimController>();
  runner_ = RefOf(found);
  return found;
}

void CameraController::Update() {
  auto* runner = Runner();
  if (!runner) throw MissingReferenceError("The win camera finds no runner in the scene.");
  if (!runner->isWin) return;
  // A new pair every frame of the raised flag: the overlapping zoom steps are what move the
  // field of view once a frame.
  StartCoroutine(AnimCameraWin());
  StartCoroutine(LerpColorBackground());
}

Sequence CameraController::AnimCameraWin() {
  StartCoroutine(ZoomCamera(defaultFov / zoomMultiplier));
  co_await timerAnimCam;
}

Sequence CameraController::ZoomCamera(float target) {
  Vector3 runner = player->transform().position();
  Vector3 at = transform().position();
  transform().SetPosition({runner.x, followPlayer ? runner.y + 1 : -1.0f, at.z});
  co_await timerZoomCam;
  Camera& camera = OwnCamera(cam);
  camera.orthographic = false;
  float rate = std::fabs(defaultFov / zoomMultiplier - defaultFov) / zoomDuration;
  camera.fieldOfView = mathf::MoveTowards(camera.fieldOfView, target, rate * Time::deltaTime());
}

Sequence CameraController::LerpColorBackground() {
  Color start = OwnCamera(cam).backgroundColor;
  constexpr float kDuration = 1;
  float elapsed = 0;
  do {
    elapsed += Time::unscaledDeltaTime();
    float t = mathf::Clamp01(elapsed / kDuration);
    // a + (b − a)·t can miss b by a rounding step at t = 1; the last pass lands on it exactly.
    OwnCamera(cam).backgroundColor =
        t < 1 ? Color{mathf::LerpUnclamped(start.r, kWinBackground.r, t),
                      mathf::LerpUnclamped(start.g, kWinBackground.g, t),
                      mathf::LerpUnclamped(start.b, kWinBackground.b, t), 1}
              : kWinBackground;
    co_await NextFrame();
  } while (elapsed < kDuration);
}

}  // namespace game
