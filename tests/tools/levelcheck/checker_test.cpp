#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/scenes/level_file.h"
#include "tools/levelcheck/level_run.h"
#include "tools/levelcheck/levels_command.h"
#include "tools/levelcheck/placement.h"
#include "tools/levelcheck/solver.h"

using namespace levelcheck;
using content::Cell;

namespace {

content::LevelDefinition Level(const std::string& text) {
  content::LevelParseResult parsed = content::ParseLevel(text, "inline.txt");
  if (!parsed.level) ADD_FAILURE() << parsed.ErrorText();
  return parsed.level.value_or(content::LevelDefinition{});
}

class CheckerTest : public ::testing::Test {
 protected:
  CheckerTest() { engine::Debug::SetTerminalEnabled(false); }
  ~CheckerTest() override { engine::Debug::SetTerminalEnabled(true); }
};

// Two one-cell gaps in the floor: one steel block is never enough.
constexpr const char* kTwoGaps =
    "coins: 1\nstock: box 1, steel 2\ngrid:\n"
    "#............#\n#............#\n"
    "#.>........@.#\n"
    "###.##.#######\n"
    "###.##.#######\n";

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

TEST_F(CheckerTest, ALevelWonWithNoTilesFails) {
  LevelRun run(Level("coins: 1\nstock: box 1\ngrid:\n#......#\n#......#\n#>...@.#\n########\n"), 1);
  CheckReport report = CheckLevel(run);
  EXPECT_TRUE(report.winnableWithNoTiles());
  EXPECT_FALSE(report.ok());
  EXPECT_EQ(report.runs, 1);
  EXPECT_NE(SummaryLine("free.txt", report).find("FAIL: winnable with no tiles"),
            std::string::npos);
}

TEST_F(CheckerTest, ASpentBudgetIsNotTakenForProof) {
  LevelRun run(Level(kTwoGaps), 1);
  SearchLimits limits;
  limits.maxRuns = 3;
  CheckReport report = CheckLevel(run, limits);
  EXPECT_FALSE(report.solution);
  EXPECT_FALSE(report.searchedEverything);
  EXPECT_NE(SummaryLine("x.txt", report).find("search budget"), std::string::npos);
}

TEST_F(CheckerTest, ARunnerPacingBetweenTwoWallsIsCaughtGoingRoundInCircles) {
  LevelRun run(Level("coins: 1\nstock: box 1\ngrid:\n#......##\n#......#.\n#>.....#@\n"
                     "#########\n"),
               1);
  RunResult result = run.Run({});
  EXPECT_EQ(result.outcome, Outcome::Looped);
  EXPECT_LT(result.seconds, 10);  // long before the time limit
}

TEST_F(CheckerTest, OnlyFreeCellsNearTheRunnersPathAreOffered) {
  LevelRun run(Level("coins: 1\nstock: box 1\ngrid:\n#..........#\n#..........#\n#..........#\n"
                     "#.>...^...@#\n############\n"),
               1);
  RunResult result = run.Run({});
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

TEST(SolutionFile, RoundTripsAndNamesTheLineOfAProblem) {
  Placement placement{{TileKind::Steel, {9, 4}}, {TileKind::Bounce, {2, 1}}};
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
  EXPECT_EQ(LevelNumberOf("/a/custom.txt"), 1);
}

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
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
  std::string error;
  std::optional<Placement> written = LoadSolution((dir_ / "level2.solution.txt").string(), error);
  ASSERT_TRUE(written) << error;
  EXPECT_EQ(written->size(), 2u);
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
  EXPECT_FALSE(std::filesystem::exists(dir_ / "free.solution.txt"));
}

TEST_F(LevelsCommandTest, AnythingButCheckIsAUsageError) {
  EXPECT_EQ(Run({}), 2);
  EXPECT_EQ(Run({"solve"}), 2);
  EXPECT_NE(err.str().find("usage: pawpath levels check"), std::string::npos);
}

}  // namespace
