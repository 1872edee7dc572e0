/*
 * Looks up the controller afresh on each call, so no reference is kept between levels.
 */
#include "game/camera/level_camera_zoom.h"

#include "game/camera/virtual_cam_controller.h"

namespace game {

using namespace engine;

void ZoomLevelCameraIn() {
  auto* camera = FindObjectOfType<VirtualCamController>();
  if (!camera) throw MissingReferenceError("No VirtualCamController in the level.");
  camera->AnimationCamZoomIn();
}

}  // namespace game
