#pragma once
// The level checker's search: placements of the level's stock on grid cells, fewest tiles first,
// each one run headless. A tile can only change a run where the runner's body or wall probe
// comes near it, so each placement grows only by cells that its own run came near; a winning
// set of n tiles is always reached that way from a set of n − 1 that its run touches next.

#include <optional>
#include <string>

#include "tools/levelcheck/level_run.h"
#include "tools/levelcheck/placement.h"

namespace levelcheck {

struct SearchLimits {
  int maxRuns = 20000;
  float runSeconds = 60;
};

struct CheckReport {
  RunResult emptyBoard;
  std::optional<Placement> solution;  // a win with the fewest tiles, confirmed by pointer
  bool searchedEverything = false;    // every placement within the stock was looked at
  int runs = 0;
  int replayMisses = 0;  // direct wins that the pointer replay did not repeat
  double seconds = 0;    // wall-clock time of the whole check

  bool winnableWithNoTiles() const { return emptyBoard.outcome == Outcome::Win; }
  bool ok() const { return solution.has_value() && !winnableWithNoTiles(); }
};

CheckReport CheckLevel(LevelRun& run, SearchLimits limits = {});

// The one line the checker prints for a level.
std::string SummaryLine(const std::string& file, const CheckReport& report);

}  // namespace levelcheck
