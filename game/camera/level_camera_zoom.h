#pragma once
// The end-of-run camera move for the runner's sequences: finds the level's VirtualCamController
// by its class and calls its AnimationCamZoomIn. A level without one is a scene setup error.
//
// Apart from virtual_cam_controller.h on purpose: that header brings in platform/curve.h, whose
// Keyframe clashes with the one in platform/skeleton.h that the runner's code includes.

namespace game {

void ZoomLevelCameraIn();

}  // namespace game
