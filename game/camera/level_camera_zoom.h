#pragma once
// The end-of-run camera move for the runner's sequences: finds the level's VirtualCamController
// by its class and calls its AnimationCamZoomIn. A level without one is a scene setup error.

namespace game {

void ZoomLevelCameraIn();

}  // namespace game
