#pragma once
// A level's difficulty, from what its check measures: how many tiles it needs, how many ways
// there are to place them, how long the search took to find one, and how far the runner goes.

#include <string>

namespace levelcheck {

struct CheckReport;

struct LevelStats {
  int tiles = 0;           // the fewest tiles that win
  int answers = 0;         // winning placements with that many tiles
  int runsToFirstWin = 0;  // the checker's runs up to its first win, the empty board's among them
  float travel = 0;        // cells the runner covers in the solution's run
};

// Reads the figures off a check that counted its answers and found a win; `travel` is the
// solution's run's.
LevelStats StatsOf(const CheckReport& report, float travel);

// 10 a tile, 4 for every doubling of the runs to the first win, less 4 for every doubling of the
// answers, and 1 for every 5 cells the runner travels (content/levels/README.md says why).
double Difficulty(const LevelStats& stats);

// "tiles 2, answers 4, runs to first win 38, travel 14.2, difficulty 27.4"
std::string StatsText(const LevelStats& stats);

}  // namespace levelcheck
