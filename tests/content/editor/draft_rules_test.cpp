// The draft's rule problems: the parser's own words, each at the cell the parser names, the rest
// under the grid; none exactly when the game takes the level.

#include "content/editor/draft_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/level_format/level_file.h"

using content::Cell;
using content::editor::Brush;
using content::editor::DraftProblem;
using content::editor::LevelDraft;
using content::editor::ProblemsOf;
using content::editor::StockKind;

namespace {

// The fresh draft with a runner on the floor at (1, 1) and the cat at (8, 1): a level the game
// takes.
LevelDraft Playable() {
  // Neither character needs its own ground painted, because the fresh draft has a floor along y =
  // 0 and both stand at y = 1. The cases below each break one thing in this layout, so it must
  // stay free of problems itself.
  LevelDraft draft;
  draft.Paint({1, 1}, Brush::Of('>'));
  draft.Paint({8, 1}, Brush::Of('@'));
  return draft;
}

// One edit to the playable draft and the single problem it must cause. An empty cell means the
// problem belongs to the level as a whole and is shown under the grid.
struct RuleCase {
  const char* name;
  std::function<void(LevelDraft&)> arrange;
  std::optional<Cell> cell;
  std::string message;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class DraftRulesTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(DraftRulesTest, EachProblemIsTheParsersAtItsCell) {
  const RuleCase& c = GetParam();
  LevelDraft draft = Playable();
  c.arrange(draft);
  const std::vector<DraftProblem> problems = ProblemsOf(draft);
  ASSERT_EQ(problems.size(), 1u) << problems.front().message;
  EXPECT_EQ(problems[0].cell, c.cell);
  EXPECT_EQ(problems[0].message, c.message);
  // Only the stage's own rule is one the parser does not make.
  const bool stagesOwn = c.message.starts_with("a tile dropped");
  // The two sides must agree: the text parses for the blocked way back, which ProblemsOf adds by
  // itself, and fails to parse for the other cases. The match is on the message's opening words,
  // so rewording that rule means changing the prefix too.
  EXPECT_EQ(content::ParseLevel(draft.Text(), "t").level.has_value(), stagesOwn);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRule, DraftRulesTest,
    ::testing::Values(
        RuleCase{"RunnerInTheAir",
                 [](LevelDraft& d) {
                   // The edit is at (1, 0) but the problem is expected at (1, 1): it points at the
                   // runner, not at the missing floor.
                   d.Paint({1, 0}, Brush::Eraser());
                 },
                 Cell{1, 1}, "the runner must stand on ground: put '#' under it"},
        RuleCase{"RunnerWithNoHeadRoom",
                 [](LevelDraft& d) {
                   d.Paint({1, 2}, Brush::Of('#'));
                 },
                 Cell{1, 1}, "the runner is two cells tall: the cell above it must be '.'"},
        RuleCase{"CatInTheAir",
                 [](LevelDraft& d) {
                   // Painting a second cat moves the first from (8, 1), so the draft still has one
                   // cat, now with air under it at (8, 2), and one problem.
                   d.Paint({8, 3}, Brush::Of('@'));
                 },
                 Cell{8, 3}, "the cat must stand on ground: put '#' under it"},
        RuleCase{"HalfAPortalPair",
                 [](LevelDraft& d) {
                   // The first portal placed is the orange 'A'. With no second one painted, its
                   // partner stays missing.
                   d.Paint({4, 2}, Brush::Portal());
                 },
                 Cell{4, 2}, "portal 'A' has no blue partner 'a'"},
        RuleCase{"NoRunner",
                 [](LevelDraft& d) {
                   d.Paint({1, 1}, Brush::Eraser());
                 },
                 std::nullopt, "the grid has no runner ('>' or '<')"},
        RuleCase{"NoCat",
                 [](LevelDraft& d) {
                   d.Paint({8, 1}, Brush::Eraser());
                 },
                 std::nullopt, "the grid has no cat ('@')"},
        RuleCase{"NoTiles", [](LevelDraft& d) { d.SetStock(StockKind::Box, 0); }, std::nullopt,
                 "the stock holds no tile: every level needs the player's tiles"},
        RuleCase{"HintStepWithoutAHint",
                 [](LevelDraft& d) { d.SetTutorialStep2("Now press Play"); }, std::nullopt,
                 "'tutorialStep2' needs a 'tutorial' to follow"},
        RuleCase{"TheTilesWayBackBlocked",
                 [](LevelDraft& d) {
                   d.Paint({0, 5}, Brush::Of('#'));
                 },
                 Cell{0, 5},
                 "a tile dropped where it cannot stay comes back to this cell: keep it '.'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DraftRulesTest, AKeptLevelHasNoProblemAndParses) {
  LevelDraft draft = Playable();
  EXPECT_TRUE(ProblemsOf(draft).empty());
  EXPECT_TRUE(content::ParseLevel(draft.Text(), "t").level);
}

// The portal is painted before the cat yet its problem is expected after the cat's, so the order
// cannot come from the order of the edits.
TEST(DraftRulesTest, TheGridsProblemsComeFirstEachAtItsOwnCell) {
  LevelDraft draft;  // no runner, no cat
  draft.Paint({3, 3}, Brush::Portal());
  draft.Paint({6, 4}, Brush::Of('@'));
  const std::vector<DraftProblem> problems = ProblemsOf(draft);
  ASSERT_EQ(problems.size(), 3u);
  // In the parser's order: the characters, then the portals.
  EXPECT_EQ(problems[0].cell, (Cell{6, 4}));
  EXPECT_EQ(problems[1].cell, (Cell{3, 3}));
  // The missing runner has no cell to point at, so it follows the problems that do.
  EXPECT_EQ(problems[2].cell, std::nullopt);
  EXPECT_EQ(problems[2].message, "the grid has no runner ('>' or '<')");
}

}  // namespace
