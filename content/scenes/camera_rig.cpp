#include "content/scenes/camera_rig.h"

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
  auto& controller = rig.AddComponent<game::VirtualCamController>();
  // Parsed once, on the first build, and reused for later rigs.
  static const AnimationCurve kZoom = AnimationCurve::FromJson(kZoomInCurve);
  controller.curve = kZoom;
  rig.AddComponent<game::StageFraming>();
  return rig;
}

}  // namespace

void RegisterCameraRig(Engine& engine) {
  engine.RegisterTemplate(kCinematicCamPath, BuildCinematicCam);
}

game::StageFraming& BuildStageCameras(Vector2 stageMin, Vector2 stageMax) {
  GameObject& main = GameObject::Create("Main Camera");
  main.SetTag("MainCamera");
  // A stage from (0, 0) to (10, 16) starts the camera at (5, 8).
  Vector2 center = (stageMin + stageMax) * 0.5f;
  main.transform().SetPosition({center.x, center.y, -10});
  main.AddComponent<Camera>();
  // The win camera centres on the runner's body rather than on a fixed height.
  main.AddComponent<game::CameraController>().followPlayer = true;
  main.AddComponent<VirtualCameraDriver>();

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
