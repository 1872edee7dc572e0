#pragma once
// The cinematic camera rig, "Prefabs/Objects/CinematicCam": a virtual camera that frames the
// level grid and zooms in on the runner at the end of a run. And the cameras of a stage scene:
// the main camera under the rig, framing the stage clear of the stage's UI on any screen shape.

#include "game/camera/stage_framing.h"
#include "platform/engine.h"

namespace content {

constexpr const char* kCinematicCamPath = "Prefabs/Objects/CinematicCam";

// The zoom at the end of a run: from the whole stage to a little over half of it, easing in and
// out over the zoom's one second.
constexpr const char* kZoomInCurve = R"({"keys": [[0, 1, 0, 0], [1, 0.55, 0, 0]]})";

void RegisterCameraRig(engine::Engine& engine);

// The main camera ("Main Camera", tagged "MainCamera"), driven by a copy of the rig that shows
// the world rectangle [stageMin, stageMax] whole, and the win camera on a camera of its own.
game::StageFraming& BuildStageCameras(engine::Vector2 stageMin, engine::Vector2 stageMax);
// Keeps the stage clear of the elements of `canvas` that hang from its bottom or top edge.
void FrameClearOfUi(game::StageFraming& framing, engine::GameObject& canvas);

}  // namespace content
