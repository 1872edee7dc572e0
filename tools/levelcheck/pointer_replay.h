#pragma once
// Plays a placement the way a player does, through the headless driver: for each tile, point at
// its cell, tap its element button, press and release on the cell; then Play, and watch the run.

#include <string>

#include "tools/levelcheck/level_run.h"
#include "tools/levelcheck/placement.h"

namespace levelcheck {

// The driver commands that place the tiles and press Play in the scene `sceneName`.
std::string PointerScript(const std::string& sceneName, const Placement& placement);

struct ReplayResult {
  Outcome outcome = Outcome::TimeUp;
  std::string error;  // a driver command that was refused
};

// Replays in the run's engine; the run's level scene must be loadable by its name there.
ReplayResult ReplayByPointer(LevelRun& run, const Placement& placement, float seconds = 60);

}  // namespace levelcheck
