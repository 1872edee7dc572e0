// The editor's draft: painting cells and lines, erasing, portal pairs kept paired, one runner and
// one cat, resizing that keeps what fits, undo and redo across every kind of change, and the
// format's limits refused.

#include "content/editor/level_draft.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/level_format/level_file.h"

using content::Cell;
using content::editor::Brush;
using content::editor::LevelDraft;
using content::editor::StockKind;

namespace {

// The grid as the file writes it, top line first.
std::vector<std::string> Rows(const LevelDraft& draft) { return draft.level().rows; }

// A draft of air alone, with nothing to undo.
LevelDraft Blank(int width, int height) {
  // The level has neither runner nor cat, and a draft is still made from it: a draft may be
  // unplayable while it is being edited. The rows must match the width and height given, one
  // string for each line of the grid.
  content::LevelDefinition level;
  level.width = width;
  level.height = height;
  level.rows.assign(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
  level.stock.box = 1;
  level.coins = 100;
  return *LevelDraft::FromLevel(level);
}

TEST(LevelDraftTest, AFreshDraftIsAirOverAFloorWithOneBox) {
  LevelDraft draft;
  EXPECT_EQ(draft.width(), LevelDraft::kStartWidth);
  EXPECT_EQ(draft.height(), LevelDraft::kStartHeight);
  EXPECT_EQ(draft.At({0, 0}), '#');
  EXPECT_EQ(draft.At({0, 1}), '.');
  EXPECT_EQ(draft.level().stock.box, 1);
  EXPECT_FALSE(draft.CanUndo());
}

TEST(LevelDraftTest, PaintSetsOneCellCountedFromTheBottomLeft) {
  LevelDraft draft = Blank(5, 3);
  EXPECT_TRUE(draft.Paint({1, 2}, Brush::Of('^')));
  // Rows run from the top while cells count from the bottom, so a cell's row index is height - 1 -
  // y. Here y = 2 in a grid 3 tall lands in row 0.
  EXPECT_EQ(Rows(draft), (std::vector<std::string>{".^...", ".....", "....."}));
  EXPECT_FALSE(draft.Paint({1, 2}, Brush::Of('^'))) << "no change, no step";
  EXPECT_FALSE(draft.Paint({5, 0}, Brush::Of('#'))) << "outside the grid";
}

TEST(LevelDraftTest, ALineFollowsTheRowOrColumnTheDragMovedAlongTheMost) {
  LevelDraft draft = Blank(6, 4);
  // The drag covers 4 cells sideways and 1 up, so the line keeps the starting row and fills x = 0
  // to 4. The next one covers 1 sideways and 3 up, so it keeps the starting column and fills y = 0
  // to 3.
  EXPECT_TRUE(draft.PaintLine({4, 0}, {0, 1}, Brush::Of('#')));  // mostly sideways: row 0
  EXPECT_TRUE(draft.PaintLine({5, 0}, {4, 3}, Brush::Of('|')));  // mostly up: column 5
  EXPECT_EQ(Rows(draft), (std::vector<std::string>{".....|", ".....|", ".....|", "#####|"}));
  ASSERT_TRUE(draft.Undo());
  EXPECT_EQ(Rows(draft), (std::vector<std::string>{"......", "......", "......", "#####."}))
      << "a line is one step";
}

TEST(LevelDraftTest, TheEraserLeavesAir) {
  LevelDraft draft;
  EXPECT_TRUE(draft.PaintLine({2, 0}, {4, 0}, Brush::Eraser()));
  EXPECT_EQ(Rows(draft).back(), "##...#####");
}

TEST(LevelDraftTest, PlacingASecondRunnerOrCatMovesTheOneThereWas) {
  LevelDraft draft;
  draft.Paint({1, 1}, Brush::Of('>'));
  draft.Paint({8, 1}, Brush::Of('@'));
  // Both facings count as the same runner, so painting '<' clears the '>' at (1, 1).
  draft.Paint({3, 1}, Brush::Of('<'));
  draft.Paint({6, 2}, Brush::Of('@'));
  // The fresh grid is 7 rows tall, so index 5 is y = 1 and index 4 is y = 2.
  EXPECT_EQ(Rows(draft)[5], "...<......");
  EXPECT_EQ(Rows(draft)[4], "......@...");
  // A drag with the runner puts it where the drag ends, not along the way.
  draft.PaintLine({0, 1}, {5, 1}, Brush::Of('>'));
  EXPECT_EQ(Rows(draft)[5], ".....>....");
}

// An upper-case letter is the orange end and its lower-case twin the blue one. A new portal
// completes the pair still open before another letter is begun, which gives A, a, B, b here.
TEST(LevelDraftTest, PortalsArePlacedAPairAtATimeOrangeThenBlue) {
  LevelDraft draft;
  draft.Paint({1, 1}, Brush::Portal());
  draft.Paint({5, 1}, Brush::Portal());
  draft.Paint({1, 3}, Brush::Portal());
  draft.Paint({5, 3}, Brush::Portal());
  EXPECT_EQ(Rows(draft)[5], ".A...a....");
  EXPECT_EQ(Rows(draft)[3], ".B...b....");
  EXPECT_FALSE(draft.Paint({7, 3}, Brush::Portal())) << "a third pair";
  EXPECT_EQ(draft.notice(), "A level holds at most 2 portal pairs");
  EXPECT_EQ(draft.At({7, 3}), '.');
}

TEST(LevelDraftTest, ErasingOrPaintingOverOneEndTakesItsPartnerToo) {
  LevelDraft draft;
  draft.Paint({1, 1}, Brush::Portal());
  draft.Paint({5, 1}, Brush::Portal());
  draft.Paint({1, 3}, Brush::Portal());
  draft.Paint({5, 3}, Brush::Portal());
  EXPECT_TRUE(draft.Paint({5, 1}, Brush::Eraser()));
  EXPECT_EQ(Rows(draft)[5], "..........");
  // Painting a wall over 'B' at (1, 3) also clears 'b' at (5, 3), which becomes air, while the
  // painted cell keeps the wall.
  EXPECT_TRUE(draft.Paint({1, 3}, Brush::Of('#')));
  EXPECT_EQ(Rows(draft)[3], ".#........");
  // The letters free again are the ones the next pair takes.
  draft.Paint({2, 2}, Brush::Portal());
  EXPECT_EQ(draft.At({2, 2}), 'A');
  // The first undo takes back the new 'A' at (2, 2), the second the wall at (1, 3). The partner's
  // removal belongs to the same step as the paint that caused it, so one undo restores both ends.
  ASSERT_TRUE(draft.Undo());
  ASSERT_TRUE(draft.Undo());
  EXPECT_EQ(Rows(draft)[3], ".B...b....") << "undo brings both ends back";
}

TEST(LevelDraftTest, ResizingKeepsTheCellsThatFitFromTheBottomLeft) {
  LevelDraft draft;
  draft.Paint({1, 1}, Brush::Of('>'));
  draft.Paint({9, 6}, Brush::Of('*'));
  // Shrinking to 4 by 3 keeps x = 0 to 3 and y = 0 to 2, so the '*' at (9, 6) is lost and the
  // runner at (1, 1) stays.
  ASSERT_TRUE(draft.Resize(4, 3));
  EXPECT_EQ(Rows(draft), (std::vector<std::string>{"....", ".>..", "####"}));
  // Growing adds air, even in the floor's row, and does not bring back what the shrink removed;
  // undo does that.
  ASSERT_TRUE(draft.Resize(6, 4));
  EXPECT_EQ(Rows(draft), (std::vector<std::string>{"......", "......", ".>....", "####.."}));
  ASSERT_TRUE(draft.Undo());
  ASSERT_TRUE(draft.Undo());
  EXPECT_EQ(draft.At({9, 6}), '*') << "undo gives back what a shrink cut off";
}

TEST(LevelDraftTest, APairCutInHalfByAResizeGoesWhole) {
  LevelDraft draft;
  draft.Paint({1, 1}, Brush::Portal());
  draft.Paint({8, 1}, Brush::Portal());
  draft.Paint({2, 2}, Brush::Portal());  // a pair still being placed
  // At width 5 the end 'a' at (8, 1) falls outside, so 'A' at (1, 1) goes with it though its own
  // cell still fits.
  ASSERT_TRUE(draft.Resize(5, 7));
  EXPECT_EQ(draft.At({1, 1}), '.');
  EXPECT_EQ(draft.At({2, 2}), 'B') << "a pair being placed is no pair cut in half";
}

TEST(LevelDraftTest, TheFormatsLimitsAreRefusedWithWhy) {
  LevelDraft draft;
  // Each call breaks one bound by one cell: width under 4, width over 16, height over 14. The
  // largest size is then accepted, so the limits are inclusive.
  EXPECT_FALSE(draft.Resize(3, 7));
  EXPECT_FALSE(draft.Resize(17, 7));
  EXPECT_FALSE(draft.Resize(10, 15));
  EXPECT_EQ(draft.notice(), "A level is 4 to 16 cells wide and 3 to 14 tall");
  EXPECT_TRUE(draft.Resize(16, 14));
  EXPECT_FALSE(draft.SetStock(StockKind::Steel, 10));
  EXPECT_FALSE(draft.SetStock(StockKind::Steel, -1));
  EXPECT_FALSE(draft.SetCoins(0));
  EXPECT_FALSE(draft.SetFadeAfter(0.05f));
  EXPECT_FALSE(draft.SetOpenAfter(61));
  // The limit is 44 characters: 45 are refused here and 44 are taken below.
  EXPECT_FALSE(draft.SetTutorial(std::string(45, 'x')));
  EXPECT_FALSE(draft.SetTutorial("two\nlines")) << "a line break would write a header line";
  EXPECT_TRUE(draft.SetTutorial(std::string(44, 'x')));
  // The last call succeeded, so no refusal from the calls before it may still be showing.
  EXPECT_TRUE(draft.notice().empty());
}

TEST(LevelDraftTest, AStrokeIsOneStepHoweverFarItGoesAndBack) {
  LevelDraft draft = Blank(6, 4);
  draft.BeginStroke({0, 0}, Brush::Of('#'));
  // Each StrokeTo draws the line from the stroke's first cell afresh. After reaching x = 5, going
  // back to x = 2 leaves x = 0 to 2 painted and returns x = 3 to 5 to air.
  draft.StrokeTo({5, 0});
  draft.StrokeTo({2, 0});  // dragged back: the cells past it are as they were
  draft.EndStroke();
  EXPECT_EQ(Rows(draft).back(), "###...");
  ASSERT_TRUE(draft.Undo());
  EXPECT_EQ(Rows(draft).back(), "......");
  EXPECT_FALSE(draft.CanUndo()) << "the stroke was one step";
}

TEST(LevelDraftTest, AStrokeThatEndsWhereItBeganLeavesNoStep) {
  LevelDraft draft = Blank(6, 4);
  draft.Paint({0, 0}, Brush::Of('#'));
  // The cell is already a wall, so a stroke that comes back to it leaves the grid as it was. An
  // empty step recorded here would use up the undo below and leave the '#' in place.
  draft.BeginStroke({0, 0}, Brush::Of('#'));
  draft.StrokeTo({3, 0});
  draft.StrokeTo({0, 0});
  draft.EndStroke();
  ASSERT_TRUE(draft.Undo());
  EXPECT_EQ(draft.At({0, 0}), '.') << "undo took back the paint before the stroke";
}

// Every kind of change, undone and redone: the draft goes back and forth through each state.
struct Change {
  const char* name;
  std::function<bool(LevelDraft&)> make;
};

const Change kChanges[] = {
    {"paint",
     [](LevelDraft& d) {
       return d.Paint({2, 3}, Brush::Of('*'));
     }},
    {"line",
     [](LevelDraft& d) {
       return d.PaintLine({0, 2}, {9, 2}, Brush::Of('='));
     }},
    {"erase",
     [](LevelDraft& d) {
       // This works because the fresh draft has floor at (0, 0); erasing air would change nothing
       // and return false.
       return d.Paint({0, 0}, Brush::Eraser());
     }},
    {"portal",
     [](LevelDraft& d) {
       return d.Paint({4, 4}, Brush::Portal());
     }},
    {"portal end",
     [](LevelDraft& d) {
       // This completes the pair begun at (4, 4). Both ends lie inside the 8 by 5 grid of the
       // later resize, so they survive it.
       return d.Paint({6, 4}, Brush::Portal());
     }},
    {"runner",
     [](LevelDraft& d) {
       return d.Paint({1, 1}, Brush::Of('>'));
     }},
    {"runner moved",
     [](LevelDraft& d) {
       // This relies on the runner placed just before: one step must cover both clearing (1, 1)
       // and filling (3, 1).
       return d.Paint({3, 1}, Brush::Of('<'));
     }},
    {"resize", [](LevelDraft& d) { return d.Resize(8, 5); }},
    {"stock", [](LevelDraft& d) { return d.SetStock(StockKind::Bounce, 2); }},
    {"coins", [](LevelDraft& d) { return d.SetCoins(250); }},
    {"fade", [](LevelDraft& d) { return d.SetFadeAfter(2.5f); }},
    {"open", [](LevelDraft& d) { return d.SetOpenAfter(7); }},
    {"tutorial", [](LevelDraft& d) { return d.SetTutorial("Drop a box"); }},
    {"tutorial step 2", [](LevelDraft& d) { return d.SetTutorialStep2("Now press Play"); }},
    // A pasted code: every line of the level at once, taken back in one undo.
    {"whole level", [](LevelDraft& d) { return d.ReplaceWith(Blank(5, 3).level()); }},
};

TEST(LevelDraftTest, EveryChangeUndoesAndRedoesInOrder) {
  LevelDraft draft;
  // The first entry is the fresh draft, so states[i] is the text after kChanges[i - 1] and there
  // is one more state than there are changes. Comparing the whole text checks the header values as
  // well as the grid.
  std::vector<std::string> states{draft.Text()};
  for (const Change& change : kChanges) {
    ASSERT_TRUE(change.make(draft)) << change.name;
    states.push_back(draft.Text());
  }
  for (size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(draft.Undo());
    EXPECT_EQ(draft.Text(), states[i - 1]) << "undoing " << kChanges[i - 1].name;
  }
  // Every change has been taken back, so one more undo must find nothing. A change that recorded
  // two steps would fail here or earlier in the loop.
  EXPECT_FALSE(draft.Undo());
  for (size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(draft.Redo());
    EXPECT_EQ(draft.Text(), states[i]) << "redoing " << kChanges[i - 1].name;
  }
  EXPECT_FALSE(draft.Redo());
}

TEST(LevelDraftTest, ANewChangeAfterAnUndoDropsWhatCouldBeRedone) {
  LevelDraft draft;
  draft.Paint({1, 1}, Brush::Of('#'));
  draft.Undo();
  ASSERT_TRUE(draft.CanRedo());
  // The new paint is at another cell than the undone one, so the redo is dropped because of the
  // edit itself, not because it repeats the old change.
  draft.Paint({2, 1}, Brush::Of('#'));
  EXPECT_FALSE(draft.CanRedo());
}

TEST(LevelDraftTest, ALoadedLevelEditsAsItWasWritten) {
  // Written exactly as Text() lays it out, with the header lines in its order and a blank line
  // before the grid, since the comparison is character for character. A header line added for a
  // setting this level leaves out would fail it too.
  const std::string text =
      "coins: 150\nstock: box 1, bounce 2\ntutorial: Hop\n\ngrid:\n"
      "#....#\n#.>.@#\n######\n";
  content::LevelParseResult parsed = content::ParseLevel(text, "t");
  ASSERT_TRUE(parsed.level) << parsed.ErrorText();
  std::optional<LevelDraft> draft = LevelDraft::FromLevel(*parsed.level);
  ASSERT_TRUE(draft);
  EXPECT_EQ(draft->Text(), text);
}

}  // namespace
