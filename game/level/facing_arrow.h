#pragma once
// A small arrow at the runner's feet, pointing the way it will set off, from the level's start
// until Play. At a phone's size the runner's own art tells its facing too faintly, and a misread
// facing costs a run. The arrow only looks on: it has no collider and touches nothing the runner
// does, so a run is the same with it or without it.

#include "game/level/player_anim_controller.h"
#include "platform/engine.h"

namespace game {

class FacingArrow : public engine::Component {
 public:
  engine::Ref<PlayerAnimController> runner;
  // From the runner's feet to the arrow's middle when the runner faces right, in world units;
  // facing left mirrors it.
  engine::Vector2 offset;

  // Whether the arrow points right (the way a runner with moveForward set walks).
  bool pointsRight() const { return pointsRight_; }

  void Start() override;
  void LateUpdate() override;

 private:
  // Beside the runner's feet on the side it faces, or gone once it walks.
  void Follow();

  bool pointsRight_ = true;
};

}  // namespace game
