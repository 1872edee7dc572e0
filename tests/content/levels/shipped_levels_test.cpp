#include "tests/support/shipped_levels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "content/level_format/level_file.h"
#include "content/setup/content_paths.h"
#include "game/level/drag_drop_tile.h"
#include "game/level/player_anim_controller.h"
#include "game/progress/catalogue_loader.h"
#include "platform/services.h"
#include "tests/support/harness.h"
#include "tools/levelcheck/level_run.h"
#include "tools/levelcheck/placement.h"
#include "tools/levelcheck/solver.h"

using namespace engine;
using levelcheck::Outcome;
using levelcheck::Placement;

namespace {

std::vector<std::string> Files() { return content::ShippedLevelFiles(); }

// An inclusive limit, applied from level 6 on; earlier levels may have more answers.
constexpr int kMostAnswers = 6;

// GoogleTest allows no slashes or dots in a case name, so the folder and everything from the first
// dot are cut: "levels/level3.txt" gives "level3". With no slash, rfind returns npos, and adding 1
// wraps to 0, which keeps the whole name.
std::string LevelName(const ::testing::TestParamInfo<std::string>& info) {
  std::string stem = info.param.substr(info.param.rfind('/') + 1);
  return stem.substr(0, stem.find('.'));
}

class ShippedLevelTest : public ::testing::TestWithParam<std::string> {
 protected:
  engine::PlatformServices services;  // whose log settings end with the test
  void SetUp() override {
    Debug::SetTerminalEnabled(false);
    content::LevelParseResult parsed = content::LoadLevelFile(GetParam());
    ASSERT_TRUE(parsed.level) << parsed.ErrorText();
    level = *parsed.level;
    std::string error;
    std::optional<Placement> loaded =
        levelcheck::LoadSolution(levelcheck::SolutionPathFor(GetParam()), error);
    ASSERT_TRUE(loaded) << error << " (run `pawpath levels check` to write it)";
    solution = *loaded;
  }
  int Number() const { return levelcheck::LevelNumberOf(GetParam()); }

  content::LevelDefinition level;
  Placement solution;
};

TEST_P(ShippedLevelTest, TheSolutionUsesTilesOfTheStockOnly) {
  // An empty solution would pass the stock loop below without using a tile, so it is refused
  // first.
  ASSERT_FALSE(solution.empty());
  for (levelcheck::TileKind kind : levelcheck::kTileKinds) {
    long used = std::count_if(solution.begin(), solution.end(),
                              [&](const levelcheck::Tile& t) { return t.kind == kind; });
    EXPECT_LE(used, levelcheck::StockOf(level.stock, kind)) << levelcheck::KindName(kind);
  }
}

TEST_P(ShippedLevelTest, IsLostWithNoTilesAndWonWithItsSolutionLaidDirectly) {
  levelcheck::LevelRun run(level, Number());
  // Any outcome but a win will do here. The same LevelRun then plays the solution, so a losing run
  // must leave nothing behind that spoils the next.
  EXPECT_NE(run.Run({}).outcome, Outcome::Win) << "winnable with no tiles";
  levelcheck::RunResult won = run.Run(solution);
  EXPECT_EQ(won.outcome, Outcome::Win) << levelcheck::OutcomeName(won.outcome) << " " << won.cause;
}

// A player's hands: point at the cell, tap the tile's button, press and release there; then Play.
TEST_P(ShippedLevelTest, TheSolutionWinsWhenPlacedByPointerAsAPlayerWould) {
  testsupport::Harness h;
  h.Do("scene " + std::to_string(Number()) + "\nframes 5");
  for (const levelcheck::Tile& tile : solution) {
    std::ostringstream at;
    // The pointer aims at the middle of the cell: column 4, row 1 becomes "4.5 1.5".
    at << tile.cell.column + 0.5f << " " << tile.cell.row + 0.5f;
    h.Do("move " + at.str() + "\nframes 1\nclick " + std::string(levelcheck::ButtonOf(tile.kind)) +
         "\nframes 1\npress " + at.str() + "\nframes 1\nrelease\nframes 1");
  }
  std::vector<game::DragDropTile*> tiles = FindObjectsOfType<game::DragDropTile>();
  // A tap that yielded no tile, or more than one, shows up here, before the run is judged.
  ASSERT_EQ(tiles.size(), solution.size());
  for (game::DragDropTile* tile : tiles) {
    Vector3 p = tile->transform().position();
    bool onItsCell = std::any_of(solution.begin(), solution.end(), [&](const levelcheck::Tile& t) {
      // A tile's position is its cell's corner, not the middle the pointer aimed at, and the
      // comparison is exact. A tile sent elsewhere, as a blocked one is, matches no cell of the
      // solution.
      return p == Vector3(static_cast<float>(t.cell.column), static_cast<float>(t.cell.row), 0);
    });
    EXPECT_TRUE(onItsCell) << "a tile rests at " << p.x << " " << p.y;
  }
  h.Do("click btnPlay");
  auto& runner = h.Find<game::PlayerAnimController>();
  // The cap of 3600 frames makes a runner that neither wins nor dies fail the test instead of
  // hanging it.
  for (int frame = 0; frame < 60 * 60 && !runner.isWin && !runner.isDie; ++frame) h.Do("frames 1");
  EXPECT_TRUE(runner.isWin) << (runner.isDie ? "the runner died" : "the runner never got there");
}

// The search itself: still finds a win, with no more tiles than the shipped solution.
TEST_P(ShippedLevelTest, TheCheckerFindsAWinWithAsFewTilesAsTheSolution) {
  if (!testsupport::SearchedLevel(Number())) GTEST_SKIP() << "not among PAWPATH_SEARCHED_LEVELS";
  levelcheck::LevelRun run(level, Number());
  levelcheck::SearchLimits limits;
  limits.countAnswers = Number() >= 6;  // the puzzles' answers are held below
  levelcheck::CheckReport report = levelcheck::CheckLevel(run, limits);
  EXPECT_FALSE(report.winnableWithNoTiles());
  ASSERT_TRUE(report.solution) << levelcheck::SummaryLine(GetParam(), report);
  EXPECT_EQ(report.solution->size(), solution.size())
      << "the fewest tiles changed: run `pawpath levels check` and look at the level again";
  EXPECT_EQ(*report.solution, solution)
      << "the checker now finds " << levelcheck::Describe(*report.solution)
      << " first: run `pawpath levels check` to write it";
  // From level 6 on a level is a puzzle, not a search: a handful of winning placements at the
  // fewest tiles, no more.
  if (Number() >= 6) {
    EXPECT_TRUE(report.answersComplete);
    EXPECT_LE(report.answers, kMostAnswers) << levelcheck::SummaryLine(GetParam(), report);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::ValuesIn(Files()), LevelName);

TEST(ShippedLevels, ThereAreTwelveAndEachIsAPortraitSizedStage) {
  // Twelve is a lower bound, so levels can be added without touching this test.
  ASSERT_GE(Files().size(), 12u);
  for (const std::string& file : Files()) {
    content::LevelParseResult parsed = content::LoadLevelFile(file);
    ASSERT_TRUE(parsed.level) << parsed.ErrorText();
    EXPECT_GE(parsed.level->width, 10) << file;
    EXPECT_LE(parsed.level->width, 14) << file;
  }
}

// The level catalogue and the level files are one to one: entry k is level k + 1, and every
// level file has its entry. A file past a missing number would never be registered, so the
// folder holds none.
TEST(ShippedLevels, TheLevelCatalogueHasOneEntryForEachLevelFileInOrder) {
  game::LevelDataBase catalogue =
      game::LoadLevelDataBase(content::ContentPath("catalogues/levels.json"));
  std::vector<std::string> files = Files();
  // Must stop the test on a mismatch, since the loop indexes files by catalogue entry.
  ASSERT_EQ(catalogue.LevelCount(), static_cast<int>(files.size()));
  for (int k = 0; k < catalogue.LevelCount(); ++k) {
    EXPECT_EQ(catalogue.GetLevel(k).index, k);
    EXPECT_EQ(catalogue.GetLevel(k).isUncloked, k == 0) << "only level 1 is open to a new player";
    EXPECT_EQ(levelcheck::LevelNumberOf(files[k]), k + 1) << files[k];
  }
  static const std::regex kLevelFile(R"(level([0-9]+)\.txt)");
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(files.front()).parent_path())) {
    std::smatch match;
    std::string name = entry.path().filename().string();
    // The whole name has to match, so companions such as level3.solution.txt and level3.path.txt
    // are passed over.
    if (!std::regex_match(name, match, kLevelFile)) continue;
    // With 12 entries, level12.txt passes and a stray level14.txt fails.
    EXPECT_LE(std::stoi(match[1]), catalogue.LevelCount())
        << name << " has no catalogue entry, or a level before it is missing";
  }
}

}  // namespace

namespace {

// A tile released on a blocked spot goes to the fallback cell (0, 5), which every level keeps
// free and in view; a press there picks the tile up again, and the level can still be won with it.
TEST(ShippedLevels, ABlockedTileIsPickedUpFromTheFallbackAndStillWinsLevel9) {
  testsupport::Harness h;
  h.Do("scene 9\nframes 5\nmove 9.5 2.5\nframes 1\nclick btnBounce\nframes 1");
  std::vector<game::DragDropTile*> tiles = FindObjectsOfType<game::DragDropTile>();
  ASSERT_EQ(tiles.size(), 1u);
  game::DragDropTile& pad = *tiles[0];
  EXPECT_FALSE(pad.isCanPlace) << "the ledge's ground blocks the spot";
  h.Do("press 9.5 2.5\nframes 1\nrelease\nframes 1");
  ASSERT_EQ(pad.transform().position(), Vector3(0, 5, 0));
  h.Do("press 0.5 5.15\nframes 1");
  ASSERT_TRUE(pad.selected) << "picked up from the fallback";
  h.Do("move 4.5 1.5\nframes 1\nrelease\nframes 1");
  EXPECT_EQ(pad.transform().position(), Vector3(4, 1, 0));
  h.Do("click btnPlay");
  auto& runner = h.Find<game::PlayerAnimController>();
  for (int frame = 0; frame < 60 * 60 && !runner.isWin && !runner.isDie; ++frame) h.Do("frames 1");
  EXPECT_TRUE(runner.isWin) << (runner.isDie ? "the runner died" : "the runner never got there");
}

}  // namespace
