// The editor's level card: the coin stepper, and share codes pasted in and copied out through
// the run's own clipboard, each a change the draft takes whole or not at all.

#include <gtest/gtest.h>

#include <string>

#include "content/editor/editor_controller.h"
#include "content/level_format/level_code.h"
#include "content/level_format/level_writer.h"
#include "game/progress/user_levels.h"
#include "platform/clipboard.h"
#include "tests/support/harness.h"

using content::editor::EditorController;
using nlohmann::json;
using testsupport::Harness;

namespace {

// Ledges with their clock, a hint, steel and coins off the fresh draft's: every line a code
// carries differs from what a fresh draft holds.
const char* const kFriendsLevel =
    "coins: 250\nstock: box 2, steel 1\ntutorial: Mind the gap\nfadeAfter: 2.5\n\ngrid:\n"
    "........\n........\n.>..=..@\n###..###\n";

std::string FriendsCode() {
  content::LevelParseResult parsed = content::ParseLevel(kFriendsLevel, "friend");
  EXPECT_TRUE(parsed.level) << parsed.ErrorText();
  return content::EncodeLevelCode(*parsed.level);
}

json EditorOf(Harness& h) { return h.Report()["editor"]; }

std::string CodeLine(Harness& h) { return h.Object("CodeLine").GetComponent<engine::Text>()->text; }

std::string Label(Harness& h, const std::string& row) {
  return h.Object("row_" + row)
      .transform()
      .Find("Value")
      ->gameObject()
      .GetComponent<engine::Text>()
      ->text;
}

// The editor with a draft of its own (one spike) and its level card open.
std::string OpenCardOverADraft(Harness& h) {
  h.Do("scene Editor\nframes 1\nedit 4,3 ^\nclick btnLevel\nframes 1");
  return EditorOf(h)["level"];
}

TEST(EditorCodeTest, APastedCodeBecomesTheDraftAndOneUndoGivesTheOldDraftBack) {
  Harness h;
  const std::string before = OpenCardOverADraft(h);
  h.Do("clipboard copy " + FriendsCode() + "\nclick btnPasteCode\nframes 1");
  EXPECT_EQ(EditorOf(h)["level"], kFriendsLevel);
  EXPECT_EQ(CodeLine(h), "Code opened: Undo brings back the level before");
  EXPECT_EQ(Label(h, "coins"), "Coins 250") << "the card shows the pasted level's values";
  h.Do("undo");
  EXPECT_EQ(EditorOf(h)["level"], before);
  h.Do("undo");
  EXPECT_FALSE(EditorOf(h)["canUndo"]) << "the paste was one step: one more undo is the spike";
  h.Do("redo\nredo");
  EXPECT_EQ(EditorOf(h)["level"], kFriendsLevel);
}

TEST(EditorCodeTest, APastedLevelIsSavedAsANewLevelNotOverTheOneSavedBefore) {
  Harness h;
  h.Do("scene Editor\nframes 1\nedit 1,1 >\nedit 8,1 @\nclick btnSave\nframes 1");
  const std::string mine = EditorOf(h)["level"];
  h.Do("click btnLevel\nframes 1\nclipboard copy " + FriendsCode() +
       "\nclick btnPasteCode\nclick btnLevelDone\nclick btnSave\nframes 1");
  std::vector<game::UserLevel> levels = game::UserLevels::List();
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].text, mine);
  EXPECT_EQ(levels[1].text, kFriendsLevel);
}

// What the clipboard holds, and what the decoder says of it; "" is a clipboard never copied to.
struct RefusedPaste {
  const char* name;
  std::string clipboard;
};

class EditorRefusedCodeTest : public testing::TestWithParam<RefusedPaste> {};

TEST_P(EditorRefusedCodeTest, ShowsTheDecodersWordsOnTheCardAndKeepsTheDraft) {
  Harness h;
  const std::string before = OpenCardOverADraft(h);
  if (!GetParam().clipboard.empty()) h.Do("clipboard copy " + GetParam().clipboard);
  h.Do("click btnPasteCode\nframes 1");
  const std::string why = GetParam().clipboard.empty()
                              ? "nothing to paste: copy a level code first"
                              : content::DecodeLevelCode(GetParam().clipboard).error;
  ASSERT_FALSE(why.empty()) << "the case's code is one the decoder takes";
  EXPECT_EQ(CodeLine(h), "Code refused: " + why);
  EXPECT_EQ(EditorOf(h)["codeNotice"], "Code refused: " + why);
  EXPECT_EQ(EditorOf(h)["level"], before);
  h.Do("undo");
  EXPECT_FALSE(EditorOf(h)["canUndo"]) << "a refused paste is no step";
}

std::string WithOneCharacterChanged(std::string code) {
  char& c = code[code.size() / 2];
  c = c == 'A' ? 'B' : 'A';
  return code;
}

INSTANTIATE_TEST_SUITE_P(
    Pastes, EditorRefusedCodeTest,
    testing::Values(RefusedPaste{"Nothing", ""}, RefusedPaste{"NotACode", "hello"},
                    RefusedPaste{"OneCharacterChanged", WithOneCharacterChanged(FriendsCode())},
                    RefusedPaste{"CutShort", FriendsCode().substr(0, 12)},
                    RefusedPaste{"ANewerForm", "pp9-AAAAAAAAAAAA"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditorCodeTest, CopyPutsACodeOfTheDraftOnTheClipboard) {
  Harness h;
  h.Do(
      "scene Editor\nframes 1\nedit 1,1 >\nedit 8,1 @\nedit 3,3:5,3 =\nstock steel 2\ncoins "
      "450\nclick btnLevel\nframes 1\nclick btnCopyCode\nframes 1");
  EXPECT_EQ(CodeLine(h), "Code copied");
  content::LevelCodeResult decoded = content::DecodeLevelCode(engine::Clipboard::Paste());
  ASSERT_TRUE(decoded.level) << decoded.error;
  EXPECT_EQ(content::WriteLevel(*decoded.level), EditorOf(h)["level"]);
  h.Do("edit 6,4 *");
  EXPECT_EQ(CodeLine(h), "") << "the next change clears the line";
}

TEST(EditorCodeTest, ADraftThatBreaksARuleIsNotCopied) {
  // One the loader refuses (no runner), and one it takes but the stage cannot play: the cell a
  // dropped tile comes back to is filled.
  for (const char* edits : {"edit 3,3 @", "edit 1,1 >\nedit 8,1 @\nedit 0,5 #"}) {
    SCOPED_TRACE(edits);
    Harness h;
    h.Do(std::string("clipboard copy kept\nscene Editor\nframes 1\n") + edits +
         "\nclick btnLevel\nframes 1\nclick btnCopyCode\nframes 1");
    EXPECT_EQ(CodeLine(h), "Fix the marked cells first");
    EXPECT_EQ(engine::Clipboard::Paste(), "kept");
  }
}

// The coins a level pays before a press of the card's stepper, the press, and after it.
struct CoinStep {
  int before;
  const char* button;
  int after;
};

class EditorCoinStepperTest : public testing::TestWithParam<CoinStep> {};

TEST_P(EditorCoinStepperTest, StepsByFiftyWithinItsSpan) {
  Harness h;
  h.Do("scene Editor\nframes 1\ncoins " + std::to_string(GetParam().before) +
       "\nclick btnLevel\nframes 1\nclick btn_coins_" + GetParam().button + "\nframes 1");
  const std::string level = EditorOf(h)["level"];
  EXPECT_EQ(level.substr(0, level.find('\n')), "coins: " + std::to_string(GetParam().after));
  EXPECT_EQ(Label(h, "coins"), "Coins " + std::to_string(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(
    Presses, EditorCoinStepperTest,
    testing::Values(CoinStep{100, "plus", 150}, CoinStep{100, "minus", 50},
                    CoinStep{50, "minus", 50}, CoinStep{1000, "plus", 1000},
                    CoinStep{950, "plus", 1000},
                    // Off the step, from a file or a code: onto it at the first press.
                    CoinStep{137, "plus", 150}, CoinStep{137, "minus", 100},
                    CoinStep{20, "plus", 50}, CoinStep{20, "minus", 20},
                    CoinStep{5000, "minus", 1000}, CoinStep{5000, "plus", 5000}),
    [](const auto& info) { return std::to_string(info.param.before) + "_" + info.param.button; });

TEST(EditorCodeTest, EachCoinPressIsAStepOfUndo) {
  Harness h;
  h.Do(
      "scene Editor\nframes 1\nclick btnLevel\nframes 1\nclick btn_coins_plus\nclick "
      "btn_coins_plus\nframes 1");
  EXPECT_EQ(Label(h, "coins"), "Coins 200");
  h.Do("undo\nframes 1");
  EXPECT_EQ(Label(h, "coins"), "Coins 150");
  h.Do("undo\nframes 1");
  EXPECT_EQ(Label(h, "coins"), "Coins 100");
  EXPECT_FALSE(EditorOf(h)["canUndo"]);
}

}  // namespace
