#pragma once
// The game's own ending of a run, put on every level's runner: the win and death sequences of
// this folder.

#include "game/level/run_ending.h"

namespace game {

class RunEndSequences : public RunEnding {
 public:
  engine::Sequence Win(PlayerAnimController& runner) override;
  void DiebyWhat(PlayerAnimController& runner) override;
};

}  // namespace game
