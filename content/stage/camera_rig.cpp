#include "content/stage/camera_rig.h"

#include "game/camera/camera_controller.h"
#include "game/camera/virtual_cam_controller.h"
#include "game/menus/safe_area_screen.h"
#include "platform/curve.h"
#include "platform/vcam.h"

namespace content {

using namespace engine;

namespace {

GameObject& BuildCinematicCam() {
  GameObject& rig = GameObject::Create("CinematicCam");
  auto& vcam = rig.AddComponent<VirtualCamera>();
  // Framing is exact on every frame, so a resize or a pause never leaves the stage off centre.
  vcam.framing.damping = 0;
  // The turn from the stage to the runner at the end of a run swings over the zoom's second
  // rather than cutting.
  vcam.framing.retargetBlend = game::VirtualCamController::kZoomDuration;
  auto& controller = rig.AddComponent<game::VirtualCamController>();
  static const AnimationCurve kZoom = AnimationCurve::FromJson(kZoomInCurve);
  controller.curve = kZoom;
  rig.AddComponent<game::StageFraming>();
  return rig;
}

// The win camera on a plain camera of its own, beside the main one: the screen shows the main
// camera's zoom, which a win camera there would cut short. Its camera is switched off, so it
// never stands in for the main camera.
void BuildWinCamera(Vector3 at) {
  GameObject& win = GameObject::Create("Win Camera");
  win.transform().SetPosition(at);
  win.AddComponent<Camera>().SetEnabled(false);
  // It centres on the runner's body rather than on a fixed height.
  win.AddComponent<game::CameraController>().followPlayer = true;
}

}  // namespace

void RegisterCameraRig(Engine& engine) {
  engine.RegisterTemplate(kCinematicCamPath, BuildCinematicCam);
}

game::StageFraming& BuildStageCameras(Vector2 stageMin, Vector2 stageMax) {
  GameObject& main = GameObject::Create("Main Camera");
  main.SetTag("MainCamera");
  Vector2 center = (stageMin + stageMax) * 0.5f;
  main.transform().SetPosition({center.x, center.y, -10});
  main.AddComponent<Camera>();
  main.AddComponent<VirtualCameraDriver>();
  BuildWinCamera(main.transform().position());

  auto* framing = Resources::Instantiate(kCinematicCamPath).GetComponent<game::StageFraming>();
  if (!framing) throw EngineError(std::string(kCinematicCamPath) + " has no stage framing.");
  framing->stageMin = stageMin;
  framing->stageMax = stageMax;
  return *framing;
}

void FrameClearOfUi(game::StageFraming& framing, GameObject& canvas) {
  for (int i = 0; i < canvas.transform().childCount(); ++i) {
    auto* rect = dynamic_cast<RectTransform*>(&canvas.transform().GetChild(i));
    if (!rect) continue;
    // The safe area is a frame around a screen's elements, not one of them: look inside it.
    if (rect->gameObject().GetComponent<game::SafeAreaScreen>()) {
      FrameClearOfUi(framing, rect->gameObject());
      continue;
    }
    if (rect->anchorMax.y <= 0) framing.bottomUi.push_back(rect->ref<RectTransform>());
    if (rect->anchorMin.y >= 1) framing.topUi.push_back(rect->ref<RectTransform>());
  }
}

}  // namespace content
