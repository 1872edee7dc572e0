// The editor's tutorial lines, typed through the text entry as the driver types: each answer is
// one step of the draft, cleaned as any typed text is, and a cancel leaves the line.

#include <gtest/gtest.h>

#include <string>

#include "content/editor/editor_controller.h"
#include "platform/engine.h"
#include "platform/text_entry.h"
#include "tests/support/harness.h"

using content::editor::EditorController;
using testsupport::Harness;

namespace {

// Ends in a newline, so a test can append its next command directly.
const std::string kOnCard = "scene Editor\nclick btnLevel\n";

// Reads the draft itself, while Shown reads the button's label; the two can differ while text is
// being typed.
std::string Line(Harness& h) { return h.Find<EditorController>().draft().level().tutorial; }

std::string Shown(Harness& h, const char* button) {
  return h.Object(button).GetComponentInChildren<engine::Text>()->text;
}

TEST(TutorialLinesTest, TypingSetsTheLineAsOneStepThatUndoGivesBack) {
  Harness h;
  h.Do(kOnCard);
  EXPECT_EQ(Shown(h, "btnTutorial"), "Add a tutorial line");
  h.Do("click btnTutorial\ntype Drop a box on the spikes");
  // The first space ends the command's name and the second belongs to the text, so the line keeps
  // one leading space.
  h.Do("click btnTutorial\ntype  Then walk over it");
  EXPECT_EQ(Line(h), " Then walk over it") << "only one space parts the command from its text";
  EXPECT_EQ(Shown(h, "btnTutorial"), " Then walk over it");
  std::string level = h.Report()["editor"]["level"];
  EXPECT_NE(level.find("tutorial:  Then walk over it\n"), std::string::npos) << level;
  // One undo brings back the whole earlier answer, not the text less a character.
  h.Do("undo");
  EXPECT_EQ(Line(h), "Drop a box on the spikes");
  // An empty answer clears the line.
  h.Do("click btnTutorial\ntype");
  EXPECT_EQ(Line(h), "");
}

TEST(TutorialLinesTest, ACancelLeavesTheLineAndTheStepsAsTheyWere) {
  Harness h;
  // The last click opens the entry again and leaves it open, with the stored line as its starting
  // text.
  h.Do(kOnCard + "click btnTutorial\ntype Keep me\nclick btnTutorial");
  EXPECT_TRUE(engine::TextEntry::asking());
  EXPECT_EQ(Shown(h, "btnTutorial"), "Keep me|") << "what is typed, a caret after it";
  h.Do("type --cancel");
  EXPECT_FALSE(engine::TextEntry::asking());
  EXPECT_EQ(Line(h), "Keep me");
  EXPECT_EQ(Shown(h, "btnTutorial"), "Keep me");
  // Had the cancel made a step, this undo would take back only that one and the line would still
  // be "Keep me".
  h.Do("undo");
  EXPECT_EQ(Line(h), "") << "the cancel made no step of its own";
}

TEST(TutorialLinesTest, TheSecondLineFollowsAFirst) {
  Harness h;
  h.Do(kOnCard);
  // The second line's button stays disabled while there is no first line.
  EXPECT_FALSE(h.Object("btnTutorialStep2").GetComponent<engine::Button>()->interactable);
  h.Do("click btnTutorial\ntype Tap a tile\nclick btnTutorialStep2\ntype Then tap the grid");
  EXPECT_EQ(h.Find<EditorController>().draft().level().tutorialStep2, "Then tap the grid");
  std::string level = h.Report()["editor"]["level"];
  EXPECT_NE(level.find("tutorial: Tap a tile\ntutorialStep2: Then tap the grid\n"),
            std::string::npos)
      << level;
}

TEST(TutorialLinesTest, TypingWithNothingAskingIsRefused) {
  Harness h;
  EXPECT_EQ(h.Refusal("scene Editor\ntype hello"), "line 2: type: nothing is asking for text");
}

struct Cleaning {
  const char* name;
  std::string typed;
  std::string kept;
  const char* logged;  // a fragment of the log line, or "" for none
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Cleaning. Without it a failure would print the struct's raw bytes.
void PrintTo(const Cleaning& c, std::ostream* os) { *os << c.name; }

class TutorialCleaningTest : public ::testing::TestWithParam<Cleaning> {};

TEST_P(TutorialCleaningTest, TheAnswerIsCutAndCleanedWithALogLine) {
  const Cleaning& c = GetParam();
  Harness h;
  h.Do(kOnCard + "click btnTutorial\ntype " + c.typed);
  EXPECT_EQ(Line(h), c.kept);
  // Checks both ways: a case with a fragment has to log, and a case without one has to log
  // nothing.
  EXPECT_EQ(h.log.Contains("[TextEntry]"), *c.logged != '\0');
  if (*c.logged) {
    EXPECT_TRUE(h.log.Contains(c.logged));
  }
}

// One character over the 44 that are kept, so only the final "!" is dropped.
const std::string k44 = "Push the box under the ledge and wait for it!";  // 45 characters
// Repeats whole strings, so a character of two bytes stays in one piece: 50 of "é" are 100 bytes.
std::string Times(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// The control characters dropped are \x01, \x7f and the tab, which makes 3; the space after \x01
// is kept. In the last case the two bytes that are not UTF-8 go and the text around them stays.
// The lambda's names become part of the test names, so they may hold only letters, digits and
// underscores, and no two may be the same.
INSTANTIATE_TEST_SUITE_P(
    Answers, TutorialCleaningTest,
    ::testing::Values(
        Cleaning{"Plain", "Mind the saw", "Mind the saw", ""},
        Cleaning{"TooLong", k44, k44.substr(0, 44), "Kept the first 44 characters and dropped 1"},
        // Cut by characters, never inside one: 44 of them are 88 bytes here.
        Cleaning{"TooLongInTwoByteCharacters", Times("é", 50), Times("é", 44), "dropped 6"},
        Cleaning{"ControlCharacters", "Tap\x01 here\x7f\t", "Tap here", "Dropped 3"},
        Cleaning{"NoUtf8", "Go\xff\xfe!", "Go!", "Dropped 2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
