#pragma once
// What follows the end of a run. The win and death sequences drive the level's camera, the win
// screen and the coin display, all of which build on the runner; the runner reaches them through
// this component on its own object, so the level's folder depends on none of them.

#include "platform/engine.h"

namespace game {

class PlayerAnimController;

class RunEnding : public engine::Component {
 public:
  // The win sequence, which the runner starts on itself.
  virtual engine::Sequence Win(PlayerAnimController& runner) = 0;
  // The death dispatch: the first raised cause of the runner plays out, then the level restarts.
  virtual void DiebyWhat(PlayerAnimController& runner) = 0;
};

}  // namespace game
