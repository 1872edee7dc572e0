#pragma once
// The runner's win, at 0, 1.5, 2.9, 3.4, 3.9 and 4.4 s of game time from the goal contact: the
// camera closes in, the win is paid and saved, then the win screen opens and counts the coins up.
// It runs on the runner, so it ends with the level.

#include "platform/engine.h"

namespace game {

class PlayerAnimController;

engine::Sequence Win(PlayerAnimController& runner);

}  // namespace game
