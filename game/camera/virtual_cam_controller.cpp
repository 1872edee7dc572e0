/*
 * Points the virtual camera at the grid on start and, on request, at the player while a coroutine
 * scales the lens by a curve. Start must run first, because the other methods use the CMCam it
 * looks up.
 */
#include "game/camera/virtual_cam_controller.h"

namespace game {

using namespace engine;

namespace {

Ref<Transform> TransformTagged(const char* tag) {
  GameObject* object = GameObject::FindWithTag(tag);
  if (!object) {
    throw MissingReferenceError(std::string("No active object tagged \"") + tag +
                                "\" for the camera to frame.");
  }
  return object->transform().ref<Transform>();
}

}  // namespace

void VirtualCamController::Start() {
  CMCam = RefOf(GetComponent<VirtualCamera>());
  if (!CMCam) throw MissingReferenceError("No VirtualCamera on '" + gameObject().name() + "'.");
  Ref<Transform> grid = TransformTagged("Grid");
  CMCam->lookAt = grid;
  CMCam->follow = grid;
}

void VirtualCamController::AnimationCamZoomIn() {
  // The target changes first: the stage fitting writes the lens only while the camera follows the
  // grid, so it leaves the zoom alone.
  LookPlayer();
  StartCoroutine(ZoomIn());
  SetCamScreenY();
}

void VirtualCamController::LookPlayer() {
  Ref<Transform> player = TransformTagged("Player");
  CMCam->lookAt = player;
  CMCam->follow = player;
}

void VirtualCamController::SetCamScreenY() { CMCam->framing.screenY = kScreenYAtEnd; }

Sequence VirtualCamController::ZoomIn() {
  // Each step scales this fixed size, so factors do not compound: 10 at a curve value of 0.6 gives
  // 6.
  float startSize = CMCam->lens.orthographicSize;
  float elapsed = 0;
  do {
    elapsed += Time::unscaledDeltaTime();
    // The last step may read the curve past 1: 0.99 s plus a 0.02 s frame gives 1.01.
    CMCam->lens.orthographicSize = curve.Evaluate(elapsed / kZoomDuration) * startSize;
    co_await NextFrame();
  } while (elapsed < kZoomDuration);
}

}  // namespace game
