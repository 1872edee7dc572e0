#pragma once
// The level checker's search: placements of the level's stock on grid cells, fewest tiles first,
// each one run headless.
//
// A tile can only change a run where the runner's body or wall probe comes near it, and until
// then the run goes exactly as it would without it. So a winning set of n tiles, its tiles taken
// in the order its run meets them, is reached from the first n − 1 of them by one tile that their
// run meets after it has met all of theirs. The search grows each placement only that way: by a
// cell its run comes near after the last of its own tiles, and never from a placement whose run
// leaves one of its tiles untouched (that run is the run of a smaller set, searched already).
// Box and steel block, which act alike, are searched as one kind, and a set is tried once
// whatever order its tiles were added in.
//
// The search goes one size at a time, each size's placements in a fixed order, in parallel, and
// the first of them that wins (confirmed by pointer) ends it: that one is the solution, the same
// however many workers ran it. Counting the answers (every winning placement with the fewest
// tiles) costs the rest of that size, so it is done only when asked for.

#include <functional>
#include <optional>
#include <string>

#include "tools/levelcheck/level_run.h"
#include "tools/levelcheck/placement.h"

namespace levelcheck {

struct SearchLimits {
  int maxRuns = 20000;
  float runSeconds = 60;
  int workers = 1;            // worker processes; 1 runs everything in this one
  bool countAnswers = false;  // search the whole of the fewest tiles' size, not just to a win
};

enum class Verdict {
  Winnable,        // a win with the fewest tiles, confirmed by pointer
  NotWinnable,     // every placement within the stock was run: none wins
  Undecided,       // the budget ran out before either was shown
  WonWithNoTiles,  // the empty board wins: the level needs no tiles at all
};

struct CheckReport {
  Placement placed;      // the tiles the search started from, kept in every answer
  RunResult emptyBoard;  // the run of those tiles alone: the empty board when there are none
  std::optional<Placement> solution;  // a win with the fewest tiles, confirmed by pointer
  // Distinct winning placements with the fewest tiles, each confirmed by pointer; a box and a
  // steel block on the same cell count once. Counted only when asked for (else the solution is
  // the only one found); when the budget ran out among them, at least this.
  bool answersCounted = false;
  int answers = 0;
  bool answersComplete = false;
  std::vector<Placement> answerList;  // those placements, in the order the search met them
  bool searchedEverything = false;    // every placement within the stock was looked at
  bool catOutOfReach = false;         // proven at once: no path of air leads to the cat
  // Runs whose results the search used; a worker may have run a few more past the solution,
  // which are thrown away unseen.
  int runs = 0;
  // Runs the search made up to and with the solution's own: how much of the fixed search order a
  // level takes to give its first answer. 0 when there is none.
  int runsToFirstWin = 0;
  int replayMisses = 0;  // direct wins that the pointer replay did not repeat
  int workers = 1;
  double seconds = 0;  // wall-clock time of the whole check

  bool winnableWithNoTiles() const { return placed.empty() && emptyBoard.outcome == Outcome::Win; }
  Verdict verdict() const;
  bool ok() const { return verdict() == Verdict::Winnable; }
};

// Called as runs finish, with the runs done so far; the search goes on when it returns.
using ProgressCallback = std::function<void(int runs)>;

// `placed`: tiles already on the board (a player's, say), each on a free cell within the stock.
// The search looks only at placements that keep them, adding tiles from the stock left over.
CheckReport CheckLevel(LevelRun& run, SearchLimits limits = {}, const Placement& placed = {},
                       const ProgressCallback& progress = {});

// The one line the checker prints for a level.
std::string SummaryLine(const std::string& file, const CheckReport& report);

}  // namespace levelcheck
