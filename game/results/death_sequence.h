#pragma once
// The runner's death: the first raised cause's animation, camera move and sound, a wait, the
// screen darkening, then the level again. It runs on the runner, so it ends with the level.

#include "platform/engine.h"

namespace game {

class PlayerAnimController;

// Plays out the first raised cause of the runner; with none raised it does nothing.
void DiebyWhat(PlayerAnimController& runner);

// Waits `time1` seconds of game time, darkens the screen and reloads the level with the tiles
// placed at Play.
engine::Sequence Die(PlayerAnimController& runner, float time1);

}  // namespace game
