#pragma once
// What a level check beside the game is asked, and what it answers. Each message is one line of
// JSON: the same text crosses the pipe from the checker's process natively and postMessage from
// its Web Worker in the browser, so both give their callers the same answers byte for byte.
//
//   request   {"level": TEXT, "number": N, "placed": [["box", COLUMN, ROW], …], "budget": RUNS}
//   progress  {"progress": RUNS, "budget": RUNS}
//   verdict   {"verdict": "winnable", "tiles": K, "stock": N, "answers": A, "answersComplete": B,
//              "solution": [["box", COLUMN, ROW], …], "runs": RUNS}
//             and "won-with-no-tiles", "not-winnable", "undecided", "cancelled", or "failed"
//             with its "reason".

#include <optional>
#include <string>
#include <string_view>

#include "content/level_format/level_file.h"
#include "tools/levelcheck/placement.h"

namespace levelcheck {

// A request is input from outside the checker's process: these bound it.
constexpr int kMostBudget = 100000000;
constexpr int kMostLevelNumber = 999999;  // the largest a level file's name gives
constexpr size_t kMostPlacedTiles = 64;
// A level file's bound, with room for its escaping and the rest of the request.
constexpr size_t kMostRequestBytes = 2 * content::kMaxLevelFileBytes + 4096;

struct CheckRequest {
  std::string levelText;  // a level file's text
  int levelNumber = 1;    // names the level's scene, as the level files' names do
  Placement placed;       // tiles already on the board, kept in every answer
  int budget = 20000;     // runs before the check gives up undecided
  // Counts every answer with the fewest tiles (an editor's "4 answers"); otherwise the check
  // stops at its first confirmed win, which is all a hint needs and far quicker.
  bool countAnswers = false;
};

enum class CheckOutcome { Winnable, WonWithNoTiles, NotWinnable, Undecided, Cancelled, Failed };

struct CheckVerdict {
  CheckOutcome outcome = CheckOutcome::Undecided;
  int tiles = 0;  // a winning placement's tiles, the placed ones among them
  int stock = 0;  // every tile of the level's stock
  int answers = 0;
  bool answersComplete = false;  // every winning placement with that many tiles was counted
  Placement solution;            // one of them, in a solution file's order
  int runs = 0;
  std::string reason;  // what failed: the level's errors, or the check breaking off

  bool operator==(const CheckVerdict&) const = default;
};

struct CheckProgress {
  int runs = 0;
  int budget = 0;
};

// One message from a check: progress or, last, its verdict.
struct CheckMessage {
  std::optional<CheckProgress> progress;
  std::optional<CheckVerdict> verdict;
};

std::string_view OutcomeWord(CheckOutcome outcome);

std::string EncodeRequest(const CheckRequest& request);
// Checks every bound; on a problem returns nothing and says what in `error`.
std::optional<CheckRequest> DecodeRequest(std::string_view text, std::string& error);

std::string EncodeProgress(const CheckProgress& progress);
std::string EncodeVerdict(const CheckVerdict& verdict);
std::optional<CheckMessage> DecodeMessage(std::string_view text, std::string& error);

}  // namespace levelcheck
