/*
 * Boils a finished check's counts and the runner's travel down to one weighted score and a line of
 * text, without running a level itself.
 */
#include "tools/levelcheck/level_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/levelcheck/solver.h"

namespace levelcheck {

namespace {

constexpr double kPerTile = 10;
constexpr double kPerDoubling = 4;  // of the runs to the first win, or of the answers
constexpr double kCellsPerPoint = 5;

// A count below 1 is taken as 1, so zero gives 0 doublings rather than minus infinity; 8 gives 3.
double DoublingsOf(int count) { return std::log2(static_cast<double>(std::max(count, 1))); }

}  // namespace

LevelStats StatsOf(const CheckReport& report, float travel) {
  LevelStats stats;
  stats.tiles = report.solution ? static_cast<int>(report.solution->size()) : 0;
  stats.answers = report.answers;
  stats.runsToFirstWin = report.runsToFirstWin;
  stats.travel = travel;
  return stats;
}

double Difficulty(const LevelStats& stats) {
  // For 2 tiles, 8 runs, 2 answers and 10 cells: 20 + 4 * (3 - 1) + 2 = 30.
  return kPerTile * stats.tiles +
         kPerDoubling * (DoublingsOf(stats.runsToFirstWin) - DoublingsOf(stats.answers)) +
         stats.travel / kCellsPerPoint;
}

std::string StatsText(const LevelStats& stats) {
  // A longer line would be cut to 159 characters.
  char text[160];
  std::snprintf(text, sizeof text,
                "tiles %d, answers %d, runs to first win %d, travel %.1f, difficulty %.1f",
                stats.tiles, stats.answers, stats.runsToFirstWin, stats.travel, Difficulty(stats));
  return text;
}

}  // namespace levelcheck
