// The My levels card's share codes, pressed as a player does: Paste code takes a friend's code
// from the clipboard and plays it, a code that is refused says why on the card and adds nothing,
// and a row's Share puts that level's code on the clipboard.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/level_format/level_code.h"
#include "content/level_format/level_file.h"
#include "content/level_format/level_writer.h"
#include "game/level/user_level_play.h"
#include "game/menus/my_levels_list.h"
#include "game/progress/user_levels.h"
#include "platform/clipboard.h"
#include "tests/support/harness.h"

using namespace engine;
using testsupport::Harness;

namespace levelsharing {
namespace {

// Drives the My levels card through the clipboard and checks the notice, the active scene and the
// saved levels after the presses. Shipped levels serve as the material: ShippedText reads a file
// by its level number, counted from 1, CodeOf turns it into a share code, and Written gives the
// form in which results are compared. Levels are compared as written text, since a code is made
// from the parsed level and not from the file's own bytes. The tests count on starting with no
// saved levels.
std::string ShippedText(int number) {
  std::ifstream in(content::ShippedLevelFiles().at(number - 1), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A level's one written form: what a code of it decodes to.
std::string Written(const std::string& text) {
  // The parse result is dereferenced unchecked, so the text must be a valid level.
  return content::WriteLevel(*content::ParseLevel(text, "level").level);
}

std::string CodeOf(int number) {
  return content::EncodeLevelCode(*content::ParseLevel(ShippedText(number), "level").level);
}

class MyLevelsSharingTest : public ::testing::Test {
 protected:
  MyLevelsSharingTest() { Debug::SetTerminalEnabled(false); }
  std::string Notice() { return h.Object("txtMyLevelsNotice").GetComponent<Text>()->text; }
  std::string Scene() { return SceneManager::GetActiveScene().name; }
  Harness h;
};

TEST_F(MyLevelsSharingTest, PastingAGoodCodeAddsTheLevelAndPlaysIt) {
  // The paste has to accept blanks and a line break around the code.
  ASSERT_TRUE(Clipboard::Copy("  " + CodeOf(2) + "\n"));  // as a chat gives it
  h.Do("scene MyLevels\nframes 5\ntap btnPasteCode\nwait report /scene = MyLevel 60\nframes 5");
  const std::vector<game::UserLevel> levels = game::UserLevels::List();
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].text, Written(ShippedText(2)));
  ASSERT_NE(game::PlayingUserLevel(), nullptr);
  EXPECT_EQ(game::PlayingUserLevel()->id, levels[0].id);
  EXPECT_EQ(h.Object("LevelName").GetComponent<Text>()->text, "My level " + levels[0].id);
}

TEST_F(MyLevelsSharingTest, ARefusedPasteSaysWhyOnTheCardAndAddsNothing) {
  std::string damaged = CodeOf(1);
  // Swapping one middle character for a different one, B for A and A for anything else, keeps the
  // code's length and its start, so it is refused by its check and not as some other text.
  damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
  struct Case {
    std::string pasted;
    std::string says;
  };
  const Case cases[] = {
      {damaged, "That code did not open: damaged: its check does not match"},
      {"hello friend", "That code did not open: not a level code"},
      {"pp9-AAAA", "That code did not open: made by a newer version of the game (version 9)"},
      {"", "Nothing to paste: copy a level code first"},
  };
  // The card stays open through all the cases, so each notice has to replace the one before it.
  h.Do("scene MyLevels\nframes 5");
  for (const Case& c : cases) {
    ASSERT_TRUE(Clipboard::Copy(c.pasted));
    h.Do("tap btnPasteCode\nframes 5");
    EXPECT_EQ(Notice(), c.says) << c.pasted;
    EXPECT_EQ(Scene(), "MyLevels") << c.pasted;
    EXPECT_TRUE(game::UserLevels::List().empty()) << c.pasted;
  }
}

TEST_F(MyLevelsSharingTest, ShareCopiesTheCodeOfThatRowsLevel) {
  // Two different levels are saved so that the decoded code tells which row was shared: Row2 holds
  // the second one added, shipped level 3.
  ASSERT_TRUE(game::UserLevels::Add(ShippedText(1)));
  ASSERT_TRUE(game::UserLevels::Add(ShippedText(3)));
  h.Do("scene MyLevels\nframes 5\ntap Row2/btnShareMyLevel\nframes 2");
  EXPECT_EQ(Notice(), "Code copied: paste it to a friend");
  content::LevelCodeResult decoded = content::DecodeLevelCode(Clipboard::Paste());
  ASSERT_TRUE(decoded.level) << decoded.error;
  EXPECT_EQ(content::WriteLevel(*decoded.level), Written(ShippedText(3)));
  EXPECT_EQ(Scene(), "MyLevels");
}

TEST_F(MyLevelsSharingTest, WordsLeftForTheNextOpenShowOnceOnTheCard) {
  game::MyLevelsList::TellOnNextOpen("That code did not open: not a level code");
  h.Do("scene MyLevels\nframes 5");
  EXPECT_EQ(Notice(), "That code did not open: not a level code");
  // Closing the card and opening it again shows that the first showing used the words up.
  h.Do("tap btnCloseMyLevels\nframes 2\ntap btnMyLevels\nframes 2");
  EXPECT_EQ(Notice(), "");
}

}  // namespace
}  // namespace levelsharing
