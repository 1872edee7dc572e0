#pragma once
// The win camera: while the runner's win flag is raised it centres a plain camera on the runner,
// switches it to a perspective projection, narrows its field of view and tints the background
// towards purple. It never puts any of it back; the next scene starts from its own camera.
//
// A virtual camera driver on the same camera would overwrite its position and field of view
// after every LateUpdate, so the win camera takes the camera over: its first zoom step switches
// that driver off, for good.

#include "platform/engine.h"

namespace game {

class PlayerAnimController;

class CameraController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::Camera> cam;
  float zoomMultiplier = 2;
  float defaultFov = 60;   // degrees
  float zoomDuration = 2;  // seconds to go from defaultFov to defaultFov / zoomMultiplier
  float moveSpeed = 0.1f;
  bool followPlayer = false;
  engine::WaitForSeconds timerAnimCam;
  engine::WaitForSeconds timerZoomCam;

  // Where every tint ends.
  static constexpr engine::Color kWinBackground{0.5283019f, 0.146529f, 0.5105632f, 1};

  void Start() override;
  void Update() override;

 private:
  engine::Sequence AnimCameraWin();
  engine::Sequence ZoomCamera(float target);
  engine::Sequence LerpColorBackground();
  void TakeOverFromVirtualCameras();
  PlayerAnimController* Runner();
  engine::Ref<PlayerAnimController> runner_;
};

}  // namespace game
