#pragma once
// Drives a level's virtual camera: it frames the level grid from the first frame, and at the end
// of a run (a death by a hazard, or a win) turns to the runner, zooms in along `curve` and lowers
// the framing point so the runner shows in the lower part of the view.

#include "platform/curve.h"
#include "platform/engine.h"
#include "platform/vcam.h"

namespace game {

class VirtualCamController : public engine::Component {
 public:
  // The virtual camera on the same object, looked up on the first frame.
  engine::Ref<engine::VirtualCamera> CMCam;
  // Elapsed share of the one-second zoom to a factor of the starting orthographic size.
  engine::AnimationCurve curve;

  static constexpr float kZoomDuration = 1;
  static constexpr float kScreenYAtEnd = 0.8f;

  void Start() override;

  // The end-of-run camera move: LookPlayer, then the zoom's first step, then SetCamScreenY.
  void AnimationCamZoomIn();
  // Follows and looks at the runner (the object tagged "Player").
  void LookPlayer();
  void SetCamScreenY();
  // Over one second of real time, so it completes while the game is paused.
  engine::Sequence ZoomIn();
};

}  // namespace game
