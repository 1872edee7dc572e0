#pragma once
// The win camera: while the runner's win flag is raised it centres the plain camera on its own
// object on the runner, switches that camera to a perspective projection, narrows its field of
// view and tints its background towards purple. It never puts any of it back; the next scene
// starts from its own camera.
//
// It belongs on a camera of its own, never on one a virtual camera driver steers: the level's
// main camera shows the virtual camera's zoom, and its sky is the runner's to colour. A win
// camera there would cut the zoom short and fight the runner's colour-back every frame.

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
  PlayerAnimController* Runner();
  engine::Ref<PlayerAnimController> runner_;
};

}  // namespace game
