// The editor's driver commands, and the editor's grid under a finger: a tap paints a cell, a drag
// a line, the palette picks the brush, and the draft waits for the next open of the editor after
// Back; Save keeps it in the player's own levels and Play-test plays it. No checker is offered
// here, so the proof line says so; the proof itself is tested beside the checker.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "content/editor/editor_controller.h"
#include "content/editor/editor_grid.h"
#include "game/level/user_level_play.h"
#include "game/menus/scene_names.h"
#include "game/progress/user_levels.h"
#include "tests/support/harness.h"

using content::Cell;
using content::editor::EditorController;
using content::editor::EditorGrid;
using engine::GameObject;
using nlohmann::json;
using testsupport::Harness;

namespace {

// Takes a fresh report on each call, so the result is the draft as it stands at that moment. A
// value read before a command does not follow the change.
json Editor(Harness& h) { return h.Report()["editor"]; }

// Counts rows from the top, while the cells in `edit` count from the bottom: in a grid 7 high,
// cell y is at row 6 - y, so `edit 0,6` shows in Row 0 and y = 3 in Row 3. The 6 added to the
// position skips "grid:" and its line break, so the level text must hold that heading.
std::string Row(Harness& h, int fromTop) {
  std::string level = Editor(h)["level"];
  std::istringstream lines(level.substr(level.find("grid:\n") + 6));
  std::string line;
  for (int i = 0; i <= fromTop; ++i) std::getline(lines, line);
  return line;
}

// Gives the cell's screen point as the "X Y" pair that `press screen` and `drag` take. It asks the
// grid in the scene, so the editor has to be open before this is called.
std::string ScreenAt(Harness& h, Cell cell) {
  engine::Vector2 p = h.Find<EditorGrid>().ScreenPointOf(cell);
  return std::to_string(p.x) + " " + std::to_string(p.y);
}

// The bottom row starts as ground, which is why erasing 9,0 leaves nine '#' and a dot. The two
// cells joined by a colon are both painted: 2,3:5,3 fills columns 2 to 5, four cells.
TEST(EditorCommandsTest, EditPaintsCellsAndLinesCountedFromTheBottomLeft) {
  Harness h;
  h.Do("scene Editor\nedit 0,6 *\nedit 2,3:5,3 =\nedit 9,0 erase");
  EXPECT_EQ(Row(h, 0), "*.........");
  EXPECT_EQ(Row(h, 3), "..====....");
  EXPECT_EQ(Row(h, 6), "#########.");
}

// After `size 6 4` the grid has four rows, so y = 1 is Row 2. Two undos take back the edit and
// then the size, and leave the stock step. One redo brings back only the size, so the edit is
// still waiting and canRedo stays true.
TEST(EditorCommandsTest, StockSizeUndoAndRedoChangeTheDraft) {
  Harness h;
  h.Do("scene Editor\nstock bounce 3\nsize 6 4\nedit 1,1 >");
  std::string level = Editor(h)["level"];
  EXPECT_NE(level.find("stock: box 1, bounce 3\n"), std::string::npos) << level;
  EXPECT_EQ(Row(h, 2), ".>....");
  h.Do("undo\nundo");
  EXPECT_EQ(Row(h, 0), "..........") << "back to ten wide";
  h.Do("redo");
  EXPECT_EQ(Row(h, 0), "......");
  EXPECT_TRUE(Editor(h)["canRedo"]);
}

// JSON objects print their keys in alphabetical order, so the line `proof` prints begins with
// canRedo; searching from the end finds the latest one. The floating cat is tied to its cell 3,3,
// while the second problem has no "cell" key at all, so a reader must test for the key first.
TEST(EditorCommandsTest, ProofPrintsTheProblemsWithTheirCells) {
  Harness h;
  h.Do("scene Editor\nedit 3,3 @\nproof");
  std::string last = h.output().substr(h.output().rfind("{\"canRedo\""));
  json proof = json::parse(last);
  EXPECT_EQ(proof["proof"]["state"], "blocked");
  EXPECT_EQ(proof["proof"]["words"], "Fix the marked cells first");
  ASSERT_EQ(proof["problems"].size(), 2u);
  EXPECT_EQ(proof["problems"][0]["cell"], json::array({3, 3}));
  EXPECT_EQ(proof["problems"][0]["message"], "the cat must stand on ground: put '#' under it");
  EXPECT_FALSE(proof["problems"][1].contains("cell"));
}

TEST(EditorCommandsTest, AKeptLevelWithNoCheckerOfferedSaysSo) {
  Harness h;
  h.Do("scene Editor\nedit 1,1 >\nedit 8,1 @");
  EXPECT_EQ(Editor(h)["proof"]["state"], "no-checker");
  EXPECT_EQ(Editor(h)["problems"], json::array());
}

// Four portals make the two pairs a level may hold, so the fifth is turned down. The script still
// runs to its end, and the reason shows both in the report and on the editor's own problem line.
TEST(EditorCommandsTest, ARefusedChangeIsNoErrorButANotice) {
  Harness h;
  h.Do(
      "scene Editor\nedit 1,1 portal\nedit 2,1 portal\nedit 1,2 portal\nedit 2,2 portal\n"
      "edit 3,3 portal");
  EXPECT_EQ(Editor(h)["notice"], "A level holds at most 2 portal pairs");
  EXPECT_EQ(h.Object("ProblemLine").GetComponent<engine::Text>()->text,
            "A level holds at most 2 portal pairs");
}

// The first refusal needs a harness where no scene has been opened, so it comes before `scene
// Editor`. Columns run from 0 to 9, which makes 10,0 the first cell outside. The listed lines get
// the usage back instead of a notice, including sizes and amounts out of range.
TEST(EditorCommandsTest, BadWordsAndNoOpenEditorAreRefused) {
  Harness h;
  EXPECT_EQ(h.Refusal("edit 1,1 #"), "line 1: no editor is open (scene Editor opens it)");
  h.Do("scene Editor");
  EXPECT_EQ(h.Refusal("edit 10,0 #"), "line 1: edit: cell 10,0 is outside the 10 x 7 grid");
  for (const char* bad : {"edit 1,1 x", "edit 1 #", "edit 1,1", "stock box 10", "stock gold 1",
                          "size 3 5", "size 17 5", "size 8 15", "undo now", "coins 0",
                          "coins 100001", "coins many", "coins 50 more"}) {
    EXPECT_NE(h.Refusal(bad).find("usage: "), std::string::npos) << bad;
  }
}

TEST(EditorCommandsTest, ATapPaintsTheCellUnderTheFingerWithThePickedBrush) {
  Harness h;
  h.Do("scene Editor\nframes 2\ntap btnSaw\nframes 1");
  // The press and the release each get a frame of their own. Cell 4,2 lies in Row 4, since 6 - 2 =
  // 4.
  h.Do("press screen " + ScreenAt(h, {4, 2}) + "\nframes 1\nrelease\nframes 1");
  EXPECT_EQ(Row(h, 4), "....*.....");
  EXPECT_TRUE(Editor(h)["canUndo"]);
  h.Do("tap btnUndo\nframes 1");
  EXPECT_EQ(Row(h, 4), "..........");
}

TEST(EditorCommandsTest, ADragPaintsALineAsOneStep) {
  Harness h;
  h.Do("scene Editor\nframes 2\ntap btnGround\nframes 1");
  // The points are worked out once the editor is open. Columns 2 to 7 are six cells, and a single
  // undo has to clear them and leave nothing more to undo, or the drag was stored cell by cell.
  const std::string from = ScreenAt(h, {2, 3}), to = ScreenAt(h, {7, 3});
  h.Do("drag " + from + " " + to + " 10\nframes 1");
  EXPECT_EQ(Row(h, 3), "..######..");
  h.Do("undo");
  EXPECT_EQ(Row(h, 3), "..........");
  EXPECT_FALSE(Editor(h)["canUndo"]);
}

// The 60 frames after each click or `back` give the scene change time to finish before the scene's
// name is checked. The undo at the end shows that the history outlives the scene along with the
// grid.
TEST(EditorCommandsTest, BackKeepsTheDraftForTheNextOpenOfTheEditor) {
  Harness h;
  h.Do("scene MainMenu\nframes 2\nclick btnCreate\nframes 60");
  ASSERT_EQ(h.Report()["scene"], "Editor");
  EXPECT_EQ(GameObject::Find("CoinsBar"), nullptr) << "no coins in the editor";
  h.Do("edit 5,5 !\nback\nframes 60");
  ASSERT_EQ(h.Report()["scene"], "MainMenu");
  EXPECT_NE(GameObject::Find("CoinsBar"), nullptr) << "the menu shows its coins again";
  h.Do("click btnCreate\nframes 60");
  EXPECT_EQ(Row(h, 1), ".....!....");
  h.Do("undo");
  EXPECT_EQ(Row(h, 1), "..........") << "its undo steps too";
}

}  // namespace

namespace {

// The list is read again after the second save, because `levels` is a copy. One entry that now
// holds the '*' means the first was overwritten; two would mean that each save adds a level.
TEST(EditorSaveTest, SaveKeepsTheDraftInMyLevelsAndASecondSaveReplacesIt) {
  Harness h;
  h.Do("scene Editor\nframes 1\nedit 1,1 >\nedit 8,1 @\nclick btnSave\nframes 1");
  std::vector<game::UserLevel> levels = game::UserLevels::List();
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].text, h.Find<EditorController>().draft().Text());
  EXPECT_EQ(h.Object("ProblemLine").GetComponent<engine::Text>()->text, "Saved in My levels");
  h.Do("edit 5,3 *\nclick btnSave\nframes 1");
  levels = game::UserLevels::List();
  ASSERT_EQ(levels.size(), 1u) << "the same level, saved again";
  EXPECT_NE(levels[0].text.find("*"), std::string::npos);
  EXPECT_FALSE(levels[0].proven) << "no checker here proved it";
}

TEST(EditorSaveTest, ADraftThatBreaksARuleCannotBeSavedOrPlayed) {
  Harness h;
  h.Do("scene Editor\nframes 1\nedit 1,1 >");  // no cat
  EXPECT_FALSE(h.Object("btnSave").GetComponent<engine::Button>()->interactable);
  EXPECT_FALSE(h.Object("btnPlayTest").GetComponent<engine::Button>()->interactable);
  // Save is also called directly, past the disabled button: the controller itself must refuse a
  // draft with a broken rule and store nothing.
  EXPECT_FALSE(h.Find<EditorController>().Save());
  EXPECT_TRUE(game::UserLevels::List().empty());
}

TEST(EditorSaveTest, PlayTestPlaysTheLevelAndAWinThereProvesIt) {
  Harness h;
  // The runner walks to the cat on its own: a level the game takes, won by pressing Play.
  h.Do("scene Editor\nframes 1\nedit 1,1 >\nedit 4,1 @\nclick btnPlayTest\nframes 60");
  ASSERT_EQ(h.Report()["scene"], game::kUserLevelSceneName);
  // Play-test has already stored the draft by the time the level opens, still unproven. Its id is
  // kept from this list to look the level up again after the win.
  std::vector<game::UserLevel> levels = game::UserLevels::List();
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_FALSE(levels[0].proven);
  // The waits have limits of 1800 and 600 frames, so a run that is never won fails instead of
  // hanging. The win panel must reach full scale before its button is clicked further down.
  h.Do(
      "click btnPlay\nwait report /runner/isWin = true 1800\nwait inspect pnlWin /scale/0 = 1 "
      "600\nseconds 2");
  EXPECT_TRUE(game::UserLevels::Find(levels[0].id)->proven);
  h.Do("click btnNextScene\nseconds 2");
  ASSERT_EQ(h.Report()["scene"], "Editor") << "the win's way out leads back to the editor";
  EXPECT_EQ(Row(h, 5), ".>..@.....") << "with the draft as it was";
}

}  // namespace
