/*
 * Exercises the level checker in its parts and as a whole, from a level's text to the exit status
 * of the `levels` command. The search tests parse a text, let a LevelRun play it, have CheckLevel
 * try placements within SearchLimits, and read the CheckReport or the line SummaryLine makes of
 * it. The command tests take the same path through files in a temporary folder. Others cover the
 * air path to the cat, the byte form of a run, the worker pool, the difficulty figure and the
 * solution file. Grids are drawn top row first, but a cell is {column, row} with row 0 at the
 * bottom, so read a drawing upwards to check an expected cell.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <regex>
#include <sstream>

#include "content/level_format/level_code.h"
#include "content/level_format/level_file.h"
#include "content/level_format/level_writer.h"
#include "platform/network.h"
#include "platform/services.h"
#include "tests/support/web_skip.h"
#include "tests/tools/levelcheck/two_gaps_level.h"
#include "tools/levelcheck/level_run.h"
#include "tools/levelcheck/level_stats.h"
#include "tools/levelcheck/levels_command.h"
#include "tools/levelcheck/placement.h"
#include "tools/levelcheck/reach.h"
#include "tools/levelcheck/run_codec.h"
#include "tools/levelcheck/solver.h"
#include "tools/levelcheck/worker_pool.h"

using namespace levelcheck;
using content::Cell;

namespace {

// A text that does not parse marks the test as failed and yields an empty definition, so the
// caller goes on running. ADD_FAILURE is used because gtest's fatal macros need a function that
// returns void.
content::LevelDefinition Level(const std::string& text) {
  content::LevelParseResult parsed = content::ParseLevel(text, "inline.txt");
  if (!parsed.level) ADD_FAILURE() << parsed.ErrorText();
  return parsed.level.value_or(content::LevelDefinition{});
}

// The terminal log is turned off in the constructor's body, which runs after the `services` member
// has been built and before the test's own body starts.
class CheckerTest : public ::testing::Test {
 protected:
  engine::PlatformServices services;  // whose log settings end with the test
  CheckerTest() { engine::Debug::SetTerminalEnabled(false); }
};

// The empty board must lose first, here by a fall into a gap, or the level would need no tiles.
// The placement found is then played once more on the same LevelRun, so the report's claim is
// backed by a run outside the search.
TEST_F(CheckerTest, FindsTheFewestTilesAndConfirmsThemByPointer) {
  LevelRun run(Level(kTwoGaps), 1);
  CheckReport report = CheckLevel(run);
  EXPECT_EQ(report.emptyBoard.outcome, Outcome::Died);
  EXPECT_EQ(report.emptyBoard.cause, "dieFall");
  ASSERT_TRUE(report.solution) << SummaryLine("two-gaps.txt", report);
  EXPECT_EQ(*report.solution, (Placement{{TileKind::Box, {3, 1}}, {TileKind::Steel, {6, 1}}}))
      << Describe(*report.solution);
  EXPECT_TRUE(report.ok());
  EXPECT_EQ(RunResult(run.Run(*report.solution)).outcome, Outcome::Win);
}

// The wall in column 8 fills rows 1 to 5, but the air above the stage still leads over it. The
// check for a path of air therefore cannot settle this level, and the verdict has to come from a
// search that ran to its end.
TEST_F(CheckerTest, AnUnwinnableLevelIsSearchedToTheEndAndFails) {
  // The cat stands behind a wall higher than any bounce.
  LevelRun run(Level("coins: 1\nstock: bounce 1\ngrid:\n#.......#..#\n#.......#..#\n"
                     "#.......#..#\n#.......#..#\n#.>.....#@.#\n############\n"),
               1);
  CheckReport report = CheckLevel(run);
  EXPECT_FALSE(report.solution);
  EXPECT_TRUE(report.searchedEverything);
  EXPECT_FALSE(report.ok());
  EXPECT_NE(SummaryLine("walled.txt", report).find("FAIL: not winnable with its stock"),
            std::string::npos);
}

// The runner at (1, 1) walks straight to the cat at (5, 1). That win on the empty board decides
// the level, so the count of runs stays at 1 and no placement is tried.
TEST_F(CheckerTest, ALevelWonWithNoTilesFails) {
  LevelRun run(Level("coins: 1\nstock: box 1\ngrid:\n#......#\n#......#\n#>...@.#\n########\n"), 1);
  CheckReport report = CheckLevel(run);
  EXPECT_TRUE(report.winnableWithNoTiles());
  EXPECT_FALSE(report.ok());
  EXPECT_EQ(report.runs, 1);
  EXPECT_NE(SummaryLine("free.txt", report).find("FAIL: winnable with no tiles"),
            std::string::npos);
}

// Three runs are too few to find the two tiles this level needs. With no win and placements still
// untried the report must stay undecided, because "not winnable" is a claim that needs a finished
// search.
TEST_F(CheckerTest, ASpentBudgetIsReportedUndecidedNeverNotWinnable) {
  LevelRun run(Level(kTwoGaps), 1);
  SearchLimits limits;
  limits.maxRuns = 3;
  CheckReport report = CheckLevel(run, limits);
  EXPECT_FALSE(report.solution);
  EXPECT_FALSE(report.searchedEverything);
  EXPECT_EQ(report.verdict(), Verdict::Undecided);
  EXPECT_EQ(report.runs, 3);
  std::string line = SummaryLine("x.txt", report);
  EXPECT_NE(line.find("x.txt: UNDECIDED: no win found before the budget of 3 runs ran out"),
            std::string::npos)
      << line;
  EXPECT_EQ(line.find("not winnable"), std::string::npos) << line;
}

// Level 1's layout: a box turns the runner away from the spike, and the wall probe sees the box
// at its feet and at its head alike; nowhere else does one box win.
std::string TurnAtTheSpike(const std::string& stock = "box 1") {
  // The runner starts at (7, 1) facing the spike at (9, 1), with the cat behind it at (3, 1). A
  // box in column 8 turns it before the spike and sends it back to the cat. The stock is a
  // parameter so that other tests can offer more kinds of tile on the same layout.
  return "coins: 1\nstock: " + stock +
         "\ngrid:\n#..........#\n#..........#\n#..........#\n#..@...>.^.#\n############\n";
}

SearchLimits Counting() {
  SearchLimits limits;
  limits.countAnswers = true;
  return limits;
}

TEST_F(CheckerTest, CountsEveryDistinctWinningPlacementWithTheFewestTiles) {
  LevelRun run(Level(TurnAtTheSpike()), 1);
  CheckReport report = CheckLevel(run, Counting());
  ASSERT_TRUE(report.ok()) << SummaryLine("turn.txt", report);
  EXPECT_EQ(report.answers, 2);
  EXPECT_TRUE(report.answersComplete);
  // The list comes in the order the search met the answers, so a copy is sorted before it is
  // compared. The two answers are the box at the runner's feet, (8, 1), and at its head, (8, 2).
  std::vector<Placement> answers = report.answerList;
  std::sort(answers.begin(), answers.end());
  EXPECT_EQ(answers,
            (std::vector<Placement>{{{TileKind::Box, {8, 1}}}, {{TileKind::Box, {8, 2}}}}));
  EXPECT_NE(SummaryLine("turn.txt", report).find("the fewest; 2 answers with 1;"),
            std::string::npos)
      << SummaryLine("turn.txt", report);
}

// Two kinds of tile on two winning cells make four placements, yet the count must be 2: swapping a
// box for a steel block on the same cell adds no answer.
TEST_F(CheckerTest, ABoxAndASteelBlockOnTheSameCellAreOneAnswer) {
  LevelRun run(Level(TurnAtTheSpike("box 1, steel 1")), 1);
  CheckReport report = CheckLevel(run, Counting());
  ASSERT_TRUE(report.ok()) << SummaryLine("turn.txt", report);
  EXPECT_EQ(report.answers, 2);
}

// The answers of a size are counted once the whole size is searched; a budget that runs out
// among them says so.
TEST_F(CheckerTest, ABudgetSpentAmongTheAnswersSaysAtLeast) {
  LevelRun run(Level(TurnAtTheSpike()), 1);
  CheckReport full = CheckLevel(run, Counting());
  ASSERT_TRUE(full.ok());
  // The budget grows one run at a time until a search first reports a win. It starts at 2 because
  // the empty board takes the first run, and stays below the full count so that some placement is
  // still untried when the budget ends.
  for (int budget = 2; budget < full.runs; ++budget) {
    SearchLimits limits = Counting();
    limits.maxRuns = budget;
    CheckReport cut = CheckLevel(run, limits);
    // Too small a budget finds no win and says nothing about counting, so the next one is tried.
    // The first that does find a win is the case under test, and the loop ends there.
    if (!cut.solution) continue;
    EXPECT_FALSE(cut.answersComplete) << budget;
    EXPECT_NE(SummaryLine("turn.txt", cut).find("at least"), std::string::npos);
    return;
  }
  FAIL() << "no budget found a win before the last run";
}

// Runs are handed to several processes, but the order in which they finish must not show: the
// solution, the order of the answer list, the number of runs and the verdict have to match the
// serial search exactly.
TEST_F(CheckerTest, ParallelWorkersFindExactlyWhatOneProcessFinds) {
  LevelRun run(Level(kTwoGaps), 1);
  for (bool count : {false, true}) {
    SCOPED_TRACE(count ? "counting the answers" : "up to the first win");
    SearchLimits limits;
    limits.countAnswers = count;
    CheckReport serial = CheckLevel(run, limits);
    limits.workers = 3;
    CheckReport parallel = CheckLevel(run, limits);
    EXPECT_EQ(parallel.workers, 3);
    ASSERT_TRUE(serial.solution && parallel.solution);
    EXPECT_EQ(*parallel.solution, *serial.solution);
    EXPECT_EQ(parallel.answerList, serial.answerList);
    EXPECT_EQ(parallel.runs, serial.runs);
    EXPECT_EQ(parallel.verdict(), serial.verdict());
    // Only the text before the first " (" is compared, such as "x: ok: winnable with 2 tiles". The
    // tiles listed after it are already compared through the solution.
    EXPECT_EQ(SummaryLine("x", parallel).substr(0, SummaryLine("x", parallel).find(" (")),
              SummaryLine("x", serial).substr(0, SummaryLine("x", serial).find(" (")));
  }
}

// Stopping at the first win finds the placement that counting them all meets first, in fewer
// runs, and its line says nothing of how many answers there are.
TEST_F(CheckerTest, TheFirstConfirmedWinEndsTheSearchAndIsTheOneCountingMeetsFirst) {
  struct Case {
    const char* name;
    std::string level;
  };
  const Case cases[] = {
      {"one box at the spike", TurnAtTheSpike()},
      {"a box or a steel block at the spike", TurnAtTheSpike("box 1, steel 1")},
      {"two gaps", kTwoGaps},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelRun run(Level(c.level), 1);
    CheckReport counted = CheckLevel(run, Counting());
    CheckReport decided = CheckLevel(run);
    ASSERT_TRUE(counted.ok() && decided.ok()) << SummaryLine("x.txt", decided);
    // This holds because `answerList` keeps the order of the search. If it were sorted or merged
    // in another order, its front need not be the placement at which the deciding search stops.
    EXPECT_EQ(*decided.solution, counted.answerList.front());
    EXPECT_EQ(decided.answerList, std::vector<Placement>{*decided.solution});
    // A strict comparison: each of these levels must have runs left after its first win, or
    // stopping early would save nothing and the case would not tell the two modes apart.
    EXPECT_LT(decided.runs, counted.runs);
    // The search stops at its first win, so that is where its runs end; counting goes on past
    // the same run.
    EXPECT_EQ(decided.runsToFirstWin, decided.runs);
    EXPECT_EQ(counted.runsToFirstWin, decided.runsToFirstWin);
    std::string line = SummaryLine("x.txt", decided);
    EXPECT_NE(line.find("the fewest; an empty board loses"), std::string::npos) << line;
    EXPECT_EQ(line.find("answer"), std::string::npos) << line;
  }
}

TEST_F(CheckerTest, ACatThatNoAirLeadsToIsProvenLostWithoutTryingAPlacement) {
  struct Case {
    const char* name;
    const char* grid;
  };
  // Both cats sit under a roof in row 2, columns 11 to 15. In the first case a wall in column 11
  // also closes the way. In the second the way is open but one cell high, too low for a runner two
  // cells tall.
  const Case cases[] = {
      {"walled in", "#..............#\n#..............#\n#..........#####\n#.>........#.@.#\n"},
      {"a tunnel too low for the runner",
       "#..............#\n#..............#\n#..........#####\n#.>.........@..#\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelRun run(Level(std::string("coins: 1\nstock: box 2, bounce 2\ngrid:\n") + c.grid +
                       "################\n"),
                 1);
    CheckReport report = CheckLevel(run);
    // The verdict is a firm NotWinnable, not Undecided, although no placement was run: the missing
    // path of air is itself the proof. The four tiles in stock must not lead to a search.
    EXPECT_EQ(report.verdict(), Verdict::NotWinnable);
    EXPECT_TRUE(report.catOutOfReach);
    EXPECT_EQ(report.runs, 1);  // the empty board only
    EXPECT_NE(SummaryLine("x.txt", report).find("no path of air leads to the cat"),
              std::string::npos);
  }
}

// The runner goes to and fro between the walls in columns 0 and 7 and cannot reach the cat at (8,
// 1). The run has to notice the repetition itself and end as Looped, which is much cheaper than
// playing on to the time limit.
TEST_F(CheckerTest, ARunnerPacingBetweenTwoWallsIsCaughtGoingRoundInCircles) {
  LevelRun run(Level("coins: 1\nstock: box 1\ngrid:\n#......##\n#......#.\n#>.....#@\n"
                     "#########\n"),
               1);
  RunResult result = run.Run({});
  EXPECT_EQ(result.outcome, Outcome::Looped);
  EXPECT_LT(result.seconds, 10);  // long before the time limit
}

TEST_F(CheckerTest, OnlyFreeCellsNearTheRunnersPathAreOffered) {
  // The runner starts at (2, 1) and dies at the spike at (6, 1), well short of the cat at (10, 1).
  // The cells offered for tiles come from where this run went, so the part of the stage it did not
  // come near must be absent.
  LevelRun run(Level("coins: 1\nstock: box 1\ngrid:\n#..........#\n#..........#\n#..........#\n"
                     "#.>...^...@#\n############\n"),
               1);
  RunResult result = run.Run({});
  // `reachable` holds one list of cells for each kind of tile, indexed by the kind's number. A
  // kind that is not in stock has an empty list.
  const std::vector<Cell>& cells = result.reachable[static_cast<int>(TileKind::Box)];
  ASSERT_FALSE(cells.empty());
  for (Cell cell : cells) {
    EXPECT_LE(cell.row, 3);         // the top row is beyond the runner's reach
    EXPECT_LE(cell.column, 7);      // it dies at the spike in column 6
    EXPECT_NE(cell, (Cell{2, 1}));  // where it stands
    EXPECT_NE(cell, (Cell{6, 1}));  // the spike
  }
  EXPECT_TRUE(result.reachable[static_cast<int>(TileKind::Steel)].empty());  // none in stock
}

// The level is checked as a player with a network meets it, whatever this machine's network, and
// the process has its own answer back once the level's runs are done.
TEST_F(CheckerTest, ALevelRunAnswersTheNetworkQuestionItselfAndGivesItBack) {
  using engine::Network, engine::NetworkReachability;
  // The value set here differs from the one a LevelRun answers with. The check after the inner
  // block can therefore tell a restored override from one the LevelRun left behind.
  Network::SetReachabilityOverride(NetworkReachability::NotReachable);  // the process's own
  {
    LevelRun run(Level(kTwoGaps), 1);
    run.Run({});
    EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  EXPECT_EQ(Network::reachabilityOverride(), NetworkReachability::NotReachable);
}

// The empty board's free cells are tested once per level; a later run tests again only those near
// its tiles, and offers the cells a run that tests every cell afresh offers: never a tile's own.
TEST_F(CheckerTest, ALaterRunOffersTheCellsThatTestingEveryCellAfreshOffers) {
  struct Case {
    const char* name;
    std::string level;
    Placement tiles;
  };
  const Case cases[] = {
      {"a steel block in the first gap", kTwoGaps, {{TileKind::Steel, {3, 1}}}},
      {"both gaps filled", kTwoGaps, {{TileKind::Box, {3, 1}}, {TileKind::Steel, {6, 1}}}},
      {"a box at the spike", TurnAtTheSpike("box 1, bounce 1"), {{TileKind::Box, {8, 1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new LevelRun plays the tiles as its very first run, so it has no earlier empty-board
    // result to reuse. Its cells are the yardstick for the warm one.
    RunResult afresh = LevelRun(Level(c.level), 1).Run(c.tiles);
    LevelRun warm(Level(c.level), 1);
    // The empty board is played first so that the next run starts from remembered cells. Without
    // this line both sides would do the same work and the comparison would prove nothing.
    warm.Run({});
    RunResult later = warm.Run(c.tiles);
    EXPECT_EQ(later.reachable, afresh.reachable);
    for (const Tile& tile : c.tiles) {
      for (const std::vector<Cell>& cells : later.reachable) {
        EXPECT_EQ(std::count(cells.begin(), cells.end(), tile.cell), 0);
      }
      // `touchFrame` has one entry per cell, row after row from the bottom: in a level 12 wide,
      // cell (8, 1) is entry 1 * 12 + 8 = 20. The entry must hold a frame, since a tile the runner
      // did not come near could not upset the remembered cells.
      EXPECT_NE(later.touchFrame[static_cast<size_t>(tile.cell.row * warm.level().width +
                                                     tile.cell.column)],
                RunResult::kNever)
          << "the runner never came near the tile, so this case proves nothing";
    }
  }
}

// Generous, never wrong: a way through the air is any that a runner two cells tall could take,
// through portals and over the top of the stage.
TEST(CatReach, FollowsAirPortalsAndTheSkyButNotTunnelsTooLow) {
  struct Case {
    const char* name;
    const char* grid;
    bool reached;
  };
  // The cases come in pairs that differ in one thing. With a roof over the cat's room the wall
  // shuts it off; with the roof gone the way leads over the top. The last case has open floor all
  // the way, but a ceiling in row 2 leaves a single cell of height.
  const Case cases[] = {
      {"open floor", "#......#\n#......#\n#>...@.#\n########\n", true},
      {"walled in", "#...####\n#...#..#\n#>..#@.#\n########\n", false},
      {"over a wall, through the air above the stage", "#...#..#\n#...#..#\n#>..#@.#\n########\n",
       true},
      {"through a portal", "#...####\n#...#..#\n#>.A#@a#\n########\n", true},
      {"a gap one cell high", "#......#\n#...####\n#>....@#\n########\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CatCanBeReached(Level(std::string("coins: 1\nstock: box 1\ngrid:\n") + c.grid)),
              c.reached);
  }
}

TEST(RunCodec, BringsARunBackBitForBitAndRefusesBrokenBytes) {
  RunResult result;
  result.outcome = Outcome::Died;
  result.cause = "dieSaw";
  result.seconds = 3.14159f;
  // The sum of two floats gives a value with no short decimal form. Sent as rounded text it could
  // come back changed, and the exact comparison below would fail.
  result.closestToCat = 0.1f + 0.2f;
  result.travel = 12.75f;
  result.reachable[2] = {{3, 1}, {4, 2}};
  // `kNever` stands beside frame 0 so that the codec must keep "not touched" apart from "touched
  // in the first frame".
  result.touchFrame = {RunResult::kNever, 0, 17, 250};
  std::string bytes = EncodeRun(result);
  RunResult back = DecodeRun(bytes);
  EXPECT_EQ(back.outcome, result.outcome);
  EXPECT_EQ(back.cause, result.cause);
  EXPECT_EQ(back.seconds, result.seconds);
  EXPECT_EQ(back.closestToCat, result.closestToCat);
  EXPECT_EQ(back.travel, result.travel);
  EXPECT_EQ(back.reachable, result.reachable);
  EXPECT_EQ(back.touchFrame, result.touchFrame);
  // One byte too few and one byte too many are both refused. A decoder that ignored what is left
  // over would accept a run whose fields had been read out of step.
  EXPECT_THROW(DecodeRun(bytes.substr(0, bytes.size() - 1)), std::runtime_error);
  EXPECT_THROW(DecodeRun(bytes + "x"), std::runtime_error);
}

// The runner walks from its start to the cat: its travel is about that walk, and a portal's jump
// between its mouths is not walked.
TEST_F(CheckerTest, TravelIsTheWalkFromPlayToTheEndNotThePortalsJump) {
  struct Case {
    const char* name;
    const char* row;  // the runner's floor, in a level three rows tall
    float least, most;
  };
  // The first runner starts in column 2 with the cat in column 10, eight cells away. The portal's
  // mouths are in columns 4 and 8, so the second runner walks about two cells on each side and the
  // four between must not count. The bounds are loose because the run ends near the cat, not at an
  // exact spot.
  const Case cases[] = {
      {"eight cells to the cat", "#.>.......@.#", 6.5f, 8.5f},
      {"the same through a portal four cells long", "#.>.A...a.@.#", 1.5f, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelRun run(Level(std::string("coins: 1\nstock: box 1\ngrid:\n#...........#\n") + c.row +
                       "\n#############\n"),
                 1);
    RunResult walked = run.Run({});
    ASSERT_EQ(walked.outcome, Outcome::Win);
    EXPECT_GT(walked.travel, c.least);
    EXPECT_LT(walked.travel, c.most);
  }
}

TEST(Difficulty, RisesWithTilesRunsAndTravelAndFallsWithAnswers) {
  // The fields are tiles, answers, runs to the first win and travel, in that order.
  const LevelStats base{2, 4, 64, 20};
  // 10 a tile, 4 a doubling of the runs, less 4 a doubling of the answers, 1 every 5 cells.
  EXPECT_DOUBLE_EQ(Difficulty(base), 20 + 4 * 6 - 4 * 2 + 4);
  struct Case {
    const char* name;
    LevelStats stats;
    double change;
  };
  // Each case changes one figure of the base level, so the difference is that figure's share
  // alone. With no answers the count is taken as 1, whose logarithm is 0, so the 8 that the base's
  // four answers took away comes back.
  const Case cases[] = {
      {"one tile more", {3, 4, 64, 20}, 10},          {"twice the runs", {2, 4, 128, 20}, 4},
      {"twice the answers", {2, 8, 64, 20}, -4},      {"ten cells more", {2, 4, 64, 30}, 2},
      {"no answer counts as one", {2, 0, 64, 20}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Difficulty(c.stats) - Difficulty(base), c.change, 1e-4);
  }
  EXPECT_EQ(StatsText(base),
            "tiles 2, answers 4, runs to first win 64, travel 20.0, difficulty 40.0");
}

TEST(WorkerPool, RunsJobsInOtherProcessesAndReturnsThemInOrder) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  WorkerPool pool(3);
  // The parent's process id is taken before the batch starts. A job that sees the same id ran in
  // this process, and the word it adds to its result shows it.
  pid_t self = getpid();
  std::vector<std::string> results = pool.Run(
      40, [&](int i) { return std::to_string(i * i) + (getpid() == self ? " here" : " forked"); });
  ASSERT_EQ(results.size(), 40u);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(results[i], std::to_string(i * i) + " forked");
  // A pool of one worker must give the same results in the same order; where its jobs run is left
  // open here.
  EXPECT_EQ(WorkerPool(1).Run(3, [](int i) { return std::to_string(i); }),
            (std::vector<std::string>{"0", "1", "2"}));
}

// Wherever `take` ends the batch, it has heard every result before it in order, and the batch
// ends there however many workers ran it.
TEST(WorkerPool, TakeHearsResultsInOrderAndEndsTheBatchWhereItSays) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  for (int workers : {1, 3}) {
    SCOPED_TRACE(std::to_string(workers) + " workers");
    std::vector<int> heard;
    // `heard` can fill up only if `take` runs in this process: a push made inside a forked worker
    // would change that worker's copy and be lost here.
    std::vector<std::string> results = WorkerPool(workers).Run(
        60, [](int i) { return std::to_string(i % 7); },
        [&](int i, const std::string& result) {
          heard.push_back(i);
          // The results are "0" for jobs 0, 7, 14, 21, 28 and so on. The bound leaves out 21 and
          // those before it, so the batch ends at 28 and holds 29 results. With three workers a
          // later job may already have been started, but its result must not appear.
          return i > 21 && result == "0";  // job 28 ends it
        });
    std::vector<int> inOrder(29);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    EXPECT_EQ(heard, inOrder);
    ASSERT_EQ(results.size(), 29u);
    EXPECT_EQ(results.back(), "0");
  }
}

TEST(WorkerPool, AJobThatFailsInAWorkerFailsTheBatchNamingIt) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  WorkerPool pool(2);
  // The exception is thrown in another process and cannot cross over by itself. The pool has to
  // carry its text back and throw a new one here, with the job's number in front.
  try {
    pool.Run(10, [](int i) -> std::string {
      if (i == 7) throw std::runtime_error("no runner");
      return "ok";
    });
    FAIL() << "the failure was lost";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("job 7: no runner"), std::string::npos) << e.what();
  }
  // So does a result that the one taking them cannot read.
  try {
    // Here the jobs succeed and `take` throws in the parent. The error must still name the job
    // whose result was being read, just as if the job itself had failed.
    pool.Run(
        10, [](int i) { return std::to_string(i); },
        [](int i, const std::string&) -> bool {
          if (i == 4) throw std::runtime_error("unreadable");
          return false;
        });
    FAIL() << "the failure was lost";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("job 4: unreadable"), std::string::npos) << e.what();
  }
}

TEST(SolutionFile, RoundTripsAndNamesTheLineOfAProblem) {
  Placement placement{{TileKind::Steel, {9, 4}}, {TileKind::Bounce, {2, 1}}};
  // The text names the level it solves, and reading it back must pass over that note and return
  // the tiles alone.
  std::string text = FormatSolution(placement, "/x/level5.txt");
  EXPECT_NE(text.find("level5.txt"), std::string::npos);
  std::string error;
  EXPECT_EQ(ParseSolution(text, "s.txt", error), placement) << error;
  EXPECT_FALSE(ParseSolution("box 1 2\nwood 1 2\n", "s.txt", error));
  EXPECT_EQ(error, "s.txt:2: expected 'box|steel|bounce COLUMN ROW'");
  EXPECT_FALSE(ParseSolution("box 1\n", "s.txt", error));
  EXPECT_FALSE(ParseSolution("box 1 2 3\n", "s.txt", error));
  EXPECT_EQ(SolutionPathFor("/a/b/level3.txt"), "/a/b/level3.solution.txt");
}

TEST(LevelNumber, ComesFromTheFileName) {
  EXPECT_EQ(LevelNumberOf("/a/level12.txt"), 12);
  // A name without a number counts as level 1.
  EXPECT_EQ(LevelNumberOf("/a/custom.txt"), 1);
}

// Gives each test a folder named after it, so solution files written by one test are not found by
// another. The destructor removes the folder with whatever the command wrote into it.
class LevelsCommandTest : public CheckerTest {
 protected:
  LevelsCommandTest() {
    dir_ = std::filesystem::temp_directory_path() /
           ("pawpath-levels-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  ~LevelsCommandTest() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (dir_ / name).string();
    std::ofstream(path) << text;
    return path;
  }
  // Empties both streams before the call, so a test sees the output of its latest command alone
  // and must copy an earlier one it still needs. The statuses the tests expect are 0 for success,
  // 1 for a failed level or refused code, 2 for a mistake on the command line, 3 for an undecided
  // level and 4 for a solution file that could not be written.
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return RunLevelsCommand(args, out, err);
  }
  std::filesystem::path dir_;
  std::ostringstream out, err;
};

TEST_F(LevelsCommandTest, AGoodLevelPrintsOneLineAndGetsItsSolutionFile) {
  std::string path = Write("level2.txt", kTwoGaps);
  EXPECT_EQ(Run({"check", path}), 0) << out.str() << err.str();
  EXPECT_NE(out.str().find("level2.txt: ok: winnable with 2 tiles"), std::string::npos)
      << out.str();
  std::string printed = out.str();
  // Exactly one newline: the tiles go to the solution file and the summary line, not to lines of
  // their own.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
  std::string error;
  std::optional<Placement> written = LoadSolution((dir_ / "level2.solution.txt").string(), error);
  ASSERT_TRUE(written) << error;
  EXPECT_EQ(written->size(), 2u);
}

TEST_F(LevelsCommandTest, AnswersAreCountedOnlyWhenAskedFor) {
  std::string path = Write("level1.txt", TurnAtTheSpike());
  EXPECT_EQ(Run({"check", path}), 0) << err.str();
  // "an empty" follows directly after "the fewest; ", which shows that no count of answers stands
  // between them. With --count the same place holds "2 answers with 1; ".
  EXPECT_NE(out.str().find("level1.txt: ok: winnable with 1 tile (box 8 1), the fewest; an empty"),
            std::string::npos)
      << out.str();
  EXPECT_EQ(Run({"check", "--count", path}), 0) << err.str();
  EXPECT_NE(out.str().find("level1.txt: ok: winnable with 1 tile (box 8 1), the fewest; 2 answers "
                           "with 1; an empty"),
            std::string::npos)
      << out.str();
}

TEST_F(LevelsCommandTest, EncodePrintsACodePerFileThatDecodePrintsBackAsTheLevel) {
  std::string first = Write("first.txt", "// a comment goes\n" + TurnAtTheSpike());
  std::string second = Write("second.txt", kTwoGaps);
  ASSERT_EQ(Run({"encode", first, second}), 0) << err.str();
  std::istringstream lines(out.str());
  std::string firstCode, secondCode, extra;
  ASSERT_TRUE(std::getline(lines, firstCode) && std::getline(lines, secondCode)) << out.str();
  // A third read must fail, which proves one line per file and nothing after them.
  EXPECT_FALSE(std::getline(lines, extra)) << out.str();
  ASSERT_EQ(Run({"decode", secondCode}), 0) << err.str();
  // The comparison is with the writer's text of the parsed level, not with the file's own text. A
  // code carries the level and not its wording, which is why the comment in the first file is gone
  // after decoding.
  EXPECT_EQ(out.str(), content::WriteLevel(Level(kTwoGaps)));
  ASSERT_EQ(Run({"decode", "--", firstCode}), 0) << err.str();
  EXPECT_EQ(out.str(), content::WriteLevel(Level(TurnAtTheSpike())));
  EXPECT_EQ(out.str().find("comment"), std::string::npos);
}

TEST_F(LevelsCommandTest, EncodeNamesTheErrorsOfAFileAndStillCodesTheOthers) {
  std::string broken =
      Write("broken.txt", "coins: 1\nstock: box 1\ngrid:\n#......#\n#>..%@.#\n########\n");
  std::string good = Write("good.txt", kTwoGaps);
  EXPECT_EQ(Run({"encode", broken, good}), 1);
  // The position is line and column counted from 1: the '%' is the fifth character of the file's
  // fifth line. The good file's code still goes to the output, while the status is 1.
  EXPECT_NE(err.str().find("broken.txt:5:5: "), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), content::EncodeLevelCode(Level(kTwoGaps)) + "\n");
}

TEST_F(LevelsCommandTest, DecodeRefusesADamagedCodeWithItsReason) {
  std::string code = content::EncodeLevelCode(Level(kTwoGaps));
  // The letter is chosen to differ from the one already there, so the code is changed whatever it
  // was. It still looks like a level code and fails on its check, unlike "hello" below, which is
  // not taken for a code at all.
  code[code.size() - 2] = code[code.size() - 2] == 'A' ? 'B' : 'A';
  EXPECT_EQ(Run({"decode", code}), 1);
  EXPECT_EQ(err.str(), "pawpath: the level code is refused: damaged: its check does not match\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(Run({"decode", "hello"}), 1);
  EXPECT_EQ(err.str(), "pawpath: the level code is refused: not a level code\n");
}

TEST_F(LevelsCommandTest, EncodeAndDecodeRefuseAMistakeOnTheirCommandLineAndGiveTheirHelp) {
  EXPECT_EQ(Run({"encode"}), 2);
  EXPECT_NE(err.str().find("usage: pawpath levels encode FILE..."), std::string::npos) << err.str();
  EXPECT_EQ(Run({"decode"}), 2);
  EXPECT_NE(err.str().find("levels decode needs one code"), std::string::npos) << err.str();
  EXPECT_EQ(Run({"decode", "pp1-AAAA", "pp1-BBBB"}), 2);
  // --jobs belongs to `check`, so `encode` refuses it as unknown and does not take it for a file
  // name.
  EXPECT_EQ(Run({"encode", "--jobs", "2"}), 2);
  EXPECT_NE(err.str().find("unknown argument '--jobs'"), std::string::npos) << err.str();
  EXPECT_EQ(Run({"decode", "--help"}), 0);
  // Help that was asked for goes to the output with status 0, while the same usage text after a
  // mistake goes to the error stream with status 2.
  EXPECT_EQ(out.str().find("usage: pawpath levels decode CODE"), 0u) << out.str();
}

TEST_F(LevelsCommandTest, StatsCountTheAnswersAndAddALineOfFigures) {
  std::string path = Write("level1.txt", TurnAtTheSpike());
  EXPECT_EQ(Run({"check", "--stats", path}), 0) << err.str();
  // The matches in `figures` point into the searched string, so the output is kept in a named
  // variable that outlives them.
  std::string printed = out.str();
  EXPECT_NE(printed.find("; 2 answers with 1;"), std::string::npos) << printed;
  std::smatch figures;
  ASSERT_TRUE(std::regex_search(
      printed, figures,
      std::regex("\nlevel1\\.txt: stats: tiles 1, answers 2, runs to first win ([0-9]+), travel "
                 "([0-9.]+), difficulty ([0-9.]+)\n$")))
      << printed;
  EXPECT_GT(std::stoi(figures[1]), 1);  // the empty board's run, then the placements
  EXPECT_GT(std::stof(figures[2]), 2.0f);
}

// Levels checked side by side in workers still print in the order named, one line each, with
// the errors of a broken file and the solution files of the good ones.
TEST_F(LevelsCommandTest, LevelsCheckedSideBySideReportInTheirOrder) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  std::vector<std::string> args{"check", "--jobs", "2"};
  const char* names[] = {"level1.txt", "broken.txt", "level2.txt", "level3.txt", "free.txt"};
  const std::string texts[] = {
      TurnAtTheSpike(), "coins: 1\nstock: box 1\ngrid:\n#......#\n#>..%@.#\n########\n", kTwoGaps,
      TurnAtTheSpike(), "coins: 1\nstock: box 1\ngrid:\n#......#\n#>...@.#\n########\n"};
  for (int i = 0; i < 5; ++i) args.push_back(Write(names[i], texts[i]));
  // Two of the five levels fail, one unreadable and one won with no tiles, so the status is 1
  // although the other three are good.
  EXPECT_EQ(Run(args), 1);
  std::istringstream lines(out.str());
  for (const char* name : names) {
    std::string line;
    ASSERT_TRUE(std::getline(lines, line)) << out.str();
    // The line must begin with the file's name. Reading one line per name in the order given shows
    // that results from different workers were neither mixed nor reordered, and that the broken
    // file keeps its place.
    EXPECT_EQ(line.find(name), 0u) << line;
  }
  EXPECT_NE(err.str().find("broken.txt:5:5: unknown symbol '%'"), std::string::npos) << err.str();
  for (const char* solution : {"level1.solution.txt", "level2.solution.txt", "level3.solution.txt"})
    EXPECT_TRUE(std::filesystem::exists(dir_ / solution)) << solution;
}

TEST_F(LevelsCommandTest, AnyFailingLevelMakesTheExitCodeNonZero) {
  std::string good = Write("good.txt", kTwoGaps);
  std::string free =
      Write("free.txt", "coins: 1\nstock: box 1\ngrid:\n#......#\n#>...@.#\n########\n");
  std::string broken =
      Write("broken.txt", "coins: 1\nstock: box 1\ngrid:\n#......#\n#>..%@.#\n########\n");
  EXPECT_EQ(Run({"check", good, free, broken}), 1);
  EXPECT_NE(out.str().find("good.txt: ok"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("free.txt: FAIL: winnable with no tiles"), std::string::npos);
  EXPECT_NE(out.str().find("broken.txt: FAIL"), std::string::npos);
  EXPECT_NE(err.str().find(broken + ":5:5: unknown symbol '%'"), std::string::npos) << err.str();
  // A level won on the empty board has failed the check, so no solution file may be left for it.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "free.solution.txt"));
}

// A read-only copy of the levels (an install) proves them without writing: a solution that is
// already there is left alone (the same file, not one written over it), and a solution that
// cannot be written (here a folder stands in its place, which stops root too) is told apart
// from a level that failed.
TEST_F(LevelsCommandTest, ProvingIsNotWriting) {
  std::string path = Write("level2.txt", kTwoGaps);
  ASSERT_EQ(Run({"check", path}), 0) << out.str() << err.str();
  const std::filesystem::path solution = dir_ / "level2.solution.txt";
  // The word `struct` is needed because the function `stat` has the same name and hides the type.
  struct stat before {};
  ASSERT_EQ(::stat(solution.c_str(), &before), 0);
  EXPECT_EQ(Run({"check", path}), 0) << err.str();
  struct stat after {};
  ASSERT_EQ(::stat(solution.c_str(), &after), 0);
  // The same inode number means the same file on disk. A fresh file moved over the old name would
  // have another number even if its contents were equal.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the solution there is the one found";

  std::filesystem::remove(solution);
  std::filesystem::create_directory(solution);
  // The level itself is proven and its line still says ok. The separate status lets a caller tell
  // a folder that cannot be written from a bad level.
  EXPECT_EQ(Run({"check", path}), 4) << out.str();
  EXPECT_NE(out.str().find("level2.txt: ok: winnable with 2 tiles"), std::string::npos)
      << out.str();
  EXPECT_NE(err.str().find("cannot write the solution file"), std::string::npos) << err.str();
  std::string broken = Write("broken.txt", "coins: 1\n");
  EXPECT_EQ(Run({"check", path, broken}), 1) << "a failure outranks an unwritten solution";
}

TEST_F(LevelsCommandTest, AnythingButCheckIsAUsageError) {
  EXPECT_EQ(Run({}), 2);
  EXPECT_EQ(Run({"solve"}), 2);
  EXPECT_NE(err.str().find("usage: pawpath levels check"), std::string::npos);
  // A missing value, zero workers and a word in place of a number are each a mistake on the
  // command line, found before a level is checked.
  EXPECT_EQ(Run({"check", "--jobs"}), 2);
  EXPECT_EQ(Run({"check", "--jobs", "0"}), 2);
  EXPECT_EQ(Run({"check", "--budget", "ten"}), 2);
  EXPECT_NE(err.str().find("--budget needs a whole number"), std::string::npos) << err.str();
}

TEST_F(LevelsCommandTest, HelpIsAnsweredAndAnUnknownOptionIsNoLevelFile) {
  // The last set of arguments names a file that does not exist. Help must be answered without
  // opening it, which the empty error stream confirms.
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"--help"}, {"check", "-h"}, {"check", "--jobs", "2", "--help", "missing.txt"}}) {
    EXPECT_EQ(Run(args), 0) << args.back();
    EXPECT_EQ(out.str().find("usage: pawpath levels check"), 0u) << out.str();
    EXPECT_EQ(err.str(), "") << "help checks no level";
  }
  EXPECT_EQ(Run({"check", "--frobnicate"}), 2);
  EXPECT_EQ(err.str().find("pawpath: unknown argument '--frobnicate'\nusage: pawpath levels check"),
            0u)
      << err.str();
  EXPECT_EQ(out.str(), "") << "no level was checked";
  // After --, a name that looks like an option is a level file.
  std::filesystem::create_directories(dir_ / "-h");
  Write("-h/level2.txt", kTwoGaps);
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  int status = Run({"check", "--", "-h/level2.txt"});
  // The old working directory is set back before the results are examined and before the fixture
  // removes the folder, so the process is not left standing in a deleted one.
  std::filesystem::current_path(before);
  EXPECT_EQ(status, 0) << out.str() << err.str();
  EXPECT_NE(out.str().find("level2.txt: ok: winnable with 2 tiles"), std::string::npos)
      << out.str();
}

TEST_F(LevelsCommandTest, AnUndecidedLevelHasAnExitCodeOfItsOwnAndNoSolution) {
  std::string path = Write("level2.txt", kTwoGaps);
  // Two runs cover the empty board and one more, too few for a level that needs two tiles. The
  // summary still names both workers.
  EXPECT_EQ(Run({"check", "--budget", "2", "--jobs", "2", path}), 3) << out.str();
  EXPECT_NE(out.str().find("level2.txt: UNDECIDED"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("2 workers"), std::string::npos) << out.str();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "level2.solution.txt"));
  std::string broken = Write("broken.txt", "coins: 1\n");
  // With one level undecided and one unreadable, the certain failure decides the status: 1 and not
  // 3.
  EXPECT_EQ(Run({"check", "--budget", "2", path, broken}), 1) << "a failure outranks undecided";
}

}  // namespace
