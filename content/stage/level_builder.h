#pragma once
// Builds a level scene from a parsed level file: terrain, hazards, pads, portals, the runner and
// the cat, the grid, the cameras, the level's UI with its element buttons and, when the level has
// one, the tutorial panel.

#include <string>

#include "content/level_format/level_file.h"
#include "platform/engine.h"

namespace content {

// The tags of a level's portal pairs, in the order the pairs are listed. The runner's wall probe
// looks through exactly these, which is why a level holds at most two pairs.
struct PortalTags {
  const char* orange;
  const char* blue;
};
PortalTags PortalTagsOf(int pairIndex);

// Where a tile released on a blocked spot goes: the tile itself moves there, to the cell whose
// lower left corner is (0, 5). Every level keeps this cell free and frames it with the stage.
constexpr Cell kTileFallbackCell{0, 5};

// The runner's feet and the cat's stand on the bottom centre of their cells.
engine::Vector2 FeetOf(Cell cell);

// Creates the level's objects in the scene being built.
void BuildLevel(const LevelDefinition& level);

// Loads the file and builds its level. A file with errors never reaches the player as a broken
// stage: the errors go to the log and the scene shows a short message instead.
void BuildLevelScene(const std::string& path);
void BuildBrokenLevelScene(const std::string& message);
// The scene of the player's own level chosen with game::PlayUserLevel, built from its text as a
// shipped level is (a text that does not parse shows the broken level's message). It offers no
// gift and no coin multiplier, and pays at most SmallestShippedReward().
void BuildUserLevelScene();
// The fewest coins a shipped level pays, read once from the shipped files.
int SmallestShippedReward();

}  // namespace content
