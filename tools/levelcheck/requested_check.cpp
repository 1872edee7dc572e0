/*
 * Turns a request into a verdict: the level text is parsed, the tiles already placed are checked
 * against its grid and stock, and only then are the surroundings of an engine set up and the
 * search run. The search's report is boiled down to the fields a verdict carries. Bad input, a
 * missing scratch folder and a standard exception from the run all take the same way out, a failed
 * verdict with a reason. The serving function wraps this between decoding the request and encoding
 * each message.
 */
#include "tools/levelcheck/requested_check.h"

#include <array>
#include <set>
#include <stdexcept>

#include "content/level_format/level_file.h"
#include "platform/services.h"
#include "tools/levelcheck/check_isolation.h"
#include "tools/levelcheck/level_run.h"
#include "tools/levelcheck/solver.h"

namespace levelcheck {

namespace {

CheckVerdict FailedVerdict(std::string reason) {
  CheckVerdict verdict;
  verdict.outcome = CheckOutcome::Failed;
  verdict.reason = std::move(reason);
  return verdict;
}

// The tiles a player could have placed: each on a cell of the grid, one to a cell, no more of a
// kind than its stock. Where each one may rest is the run's to find.
std::string ProblemWithThePlaced(const Placement& placed, const content::LevelDefinition& level) {
  // Indexed by the kind's enum value, so a fourth tile kind needs a larger array.
  std::array<int, 3> used{};
  std::set<std::pair<int, int>> cells;
  for (const Tile& tile : placed) {
    if (!level.Contains(tile.cell)) return "a placed " + Describe({tile}) + " is off the grid";
    if (!cells.insert({tile.cell.column, tile.cell.row}).second) {
      return "two placed tiles share a cell: " + Describe({tile});
    }
    // Counts this tile before comparing: with a stock of 2, the third of its kind makes 3 > 2 and
    // is refused. The search would otherwise throw on such a placement.
    if (++used[static_cast<int>(tile.kind)] > StockOf(level.stock, tile.kind)) {
      return "more " + std::string(KindName(tile.kind)) + " tiles are placed than the stock holds";
    }
  }
  return "";
}

int StockTotal(const content::ElementStock& stock) {
  int total = 0;
  for (TileKind kind : kTileKinds) total += StockOf(stock, kind);
  return total;
}

// Placed tiles that win unaided come out as Winnable, since WonWithNoTiles requires that none were
// placed.
CheckVerdict VerdictOf(const CheckReport& report, int stock) {
  CheckVerdict verdict;
  verdict.stock = stock;
  verdict.runs = report.runs;
  switch (report.verdict()) {
    case Verdict::Winnable:
      verdict.outcome = CheckOutcome::Winnable;
      // The solution is set whenever the verdict is Winnable. Its size includes the tiles already
      // placed, not just those the search added.
      verdict.tiles = static_cast<int>(report.solution->size());
      verdict.answers = report.answers;
      verdict.answersComplete = report.answersComplete;
      verdict.solution = *report.solution;
      break;
    case Verdict::WonWithNoTiles:
      verdict.outcome = CheckOutcome::WonWithNoTiles;
      break;
    case Verdict::NotWinnable:
      verdict.outcome = CheckOutcome::NotWinnable;
      break;
    case Verdict::Undecided:
      verdict.outcome = CheckOutcome::Undecided;
      break;
  }
  return verdict;
}

}  // namespace

CheckVerdict RunRequestedCheck(const CheckRequest& request, int workers,
                               const ProgressReport& progress) {
  content::LevelParseResult parsed = content::ParseLevel(request.levelText, "level");
  if (!parsed.level) return FailedVerdict("the level has errors:\n" + parsed.ErrorText());
  std::string problem = ProblemWithThePlaced(request.placed, *parsed.level);
  if (!problem.empty()) return FailedVerdict(problem);
  // Taken now because the level is moved into the run below.
  int stock = StockTotal(parsed.level->stock);
  SearchLimits limits;
  limits.maxRuns = request.budget;
  limits.countAnswers = request.countAnswers;
  limits.workers = workers;
  // A run of its own beside the game's, in a worker process or a Web Worker: its data folder and
  // preferences end with it (inside another run it writes to that run's log).
  engine::PlatformServices services;
  // Declared before the run, as are the services and the scratch folder, so that all three outlive
  // it.
  QuietLog quiet;
  ScratchDataFolder scratch;
  if (!scratch.made()) return FailedVerdict("no scratch folder for the check's runs");
  try {
    LevelRun run(std::move(*parsed.level), request.levelNumber);
    CheckReport report = CheckLevel(run, limits, request.placed, [&](int runs) {
      // Callers may leave the callback out, and calling an empty std::function throws.
      if (progress) progress({runs, request.budget});
    });
    return VerdictOf(report, stock);
  } catch (const std::exception& e) {
    return FailedVerdict(std::string("the check broke off: ") + e.what());
  }
}

void ServeCheck(std::string_view requestText, int workers,
                const std::function<void(const std::string& message)>& send) {
  std::string error;
  std::optional<CheckRequest> request = DecodeRequest(requestText, error);
  if (!request) {
    send(EncodeVerdict(FailedVerdict("the request is refused: " + error)));
    return;
  }
  CheckVerdict verdict = RunRequestedCheck(
      *request, workers, [&](const CheckProgress& done) { send(EncodeProgress(done)); });
  send(EncodeVerdict(verdict));
}

}  // namespace levelcheck
