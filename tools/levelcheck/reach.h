#pragma once
// Whether the runner could reach the cat with any tiles at all. Tiles only ever add solid
// things, so when no way through the air leads from the runner's start to the cat, no placement
// can win, and there is no need to try a single one.
//
// The test is generous on purpose, so that it never calls a winnable level lost: any cell but
// the ground counts as air (hazards and fixtures too); the runner, two cells tall, may stand with
// its feet in any cell that has air above it too, and move from there to any of the eight cells
// around; a portal joins its two cells; the air above the stage joins every cell of its top row,
// since a bounce can carry the runner up and over; and the cat counts as reached from any cell
// next to the runner's body.

#include "content/level_format/level_file.h"

namespace levelcheck {

bool CatCanBeReached(const content::LevelDefinition& level);

}  // namespace levelcheck
