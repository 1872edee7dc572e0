// The level select's My levels card: it lists the player's own levels, plays one, deletes one
// after asking, and says how to make one when there is none.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/level_format/level_file.h"
#include "game/menus/my_levels_list.h"
#include "game/menus/scene_names.h"
#include "game/progress/user_levels.h"
#include "tests/support/harness.h"
#include "tools/driver/object_names.h"

using namespace engine;
using testsupport::Harness;

namespace {

// Presses through the My levels card and checks what it shows against the levels saved in
// UserLevels. Tests that need levels save them before the scene is loaded, then read rows by paths
// such as Row2/txtProven, because the same label names recur from row to row. The saved levels all
// share the text of the first shipped level, so they are told apart by id alone. LevelOneText
// reads that file in binary mode, which keeps its bytes unchanged.
std::string LevelOneText() {
  std::ifstream in(content::ShippedLevelFiles().at(0), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class MyLevelsTest : public ::testing::Test {
 protected:
  MyLevelsTest() { Debug::SetTerminalEnabled(false); }
  bool Shown(std::string_view name) { return GameObject::Find(name) != nullptr; }
  // The text of the label at a path of names, as the driver names objects.
  std::string TextAt(const std::string& path) {
    std::string error;
    GameObject* object = driver::FindNamedObject(path, error);
    // A missing label gives a text naming its path, so a comparison fails with a readable message
    // instead of a null dereference.
    if (!object || !object->GetComponent<Text>()) return "(no label " + path + ")";
    return object->GetComponent<Text>()->text;
  }
  Harness h;
};

TEST_F(MyLevelsTest, EmptyItSaysHowToMakeOne) {
  h.Do("scene SelectLevel\nseconds 1\ntap btnMyLevels\nframes 5");
  ASSERT_TRUE(Shown("pnlMyLevels"));
  EXPECT_TRUE(Shown("txtNoLevels"));
  EXPECT_FALSE(Shown("Row1"));
  h.Do("tap btnCloseMyLevels\nframes 5");
  EXPECT_FALSE(Shown("pnlMyLevels"));
}

TEST_F(MyLevelsTest, ItListsPlaysAndBringsThePlayerBack) {
  auto first = game::UserLevels::Add(LevelOneText());
  auto second = game::UserLevels::Add(LevelOneText());
  // The order matters: second is dereferenced only after it is known to hold an id. The first
  // level is left unproven so that the two rows must differ.
  ASSERT_TRUE(first && second && game::UserLevels::MarkProven(*second, LevelOneText()));
  h.Do("scene SelectLevel\nseconds 1\ntap btnMyLevels\nframes 5");
  EXPECT_FALSE(Shown("txtNoLevels"));
  EXPECT_EQ(TextAt("Row1/txtName"), "My level " + *first);
  EXPECT_EQ(TextAt("Row1/txtProven"), "Not proven");
  EXPECT_EQ(TextAt("Row2/txtProven"), "Proven");
  EXPECT_FALSE(Shown("Row3"));
  h.Do("tap Row2/btnPlayMyLevel\nwait report /scene = MyLevel 60\nframes 5");
  EXPECT_EQ(h.Object("LevelName").GetComponent<Text>()->text, "My level " + *second);
  EXPECT_EQ(h.Object("ProofLine").GetComponent<Text>()->text, "Proven winnable");
  // The card was opened from SelectLevel, yet leaving the level leads to the MyLevels scene, which
  // comes up with the card open.
  h.Do("click btnPause\nframes 1\ntap btnBackGame\nwait report /scene = MyLevels 600\nframes 5");
  EXPECT_TRUE(Shown("pnlMyLevels")) << "the way out leads back to the open card";
}

TEST_F(MyLevelsTest, DeleteAsksFirstAndKeepLeavesTheLevel) {
  auto id = game::UserLevels::Add(LevelOneText());
  ASSERT_TRUE(id);
  h.Do("scene MyLevels\nframes 5\ntap Row1/btnDeleteMyLevel\nframes 2");
  ASSERT_TRUE(Shown("pnlDeleteMyLevel"));
  EXPECT_EQ(h.Object("txtDelete").GetComponent<Text>()->text, "Delete my level " + *id + "?");
  h.Do("tap btnCancelDelete\nframes 2");
  EXPECT_FALSE(Shown("pnlDeleteMyLevel"));
  EXPECT_TRUE(game::UserLevels::Find(*id));
  h.Do("tap Row1/btnDeleteMyLevel\nframes 2\ntap btnConfirmDelete\nframes 2");
  EXPECT_FALSE(game::UserLevels::Find(*id));
  EXPECT_TRUE(Shown("txtNoLevels"));
}

TEST_F(MyLevelsTest, ALongListTurnsItsPages) {
  for (int i = 0; i < game::MyLevelsList::kRowsPerPage + 1; ++i) {
    ASSERT_TRUE(game::UserLevels::Add(LevelOneText()));
  }
  h.Do("scene MyLevels\nframes 5");
  EXPECT_EQ(h.Object("txtMyLevelsPage").GetComponent<Text>()->text, "1 / 2");
  h.Do("tap btnNextMyLevels\nframes 2");
  // The 5 follows from four rows to a page: levels 1 to 4 fill the first page and the fifth stands
  // alone on the second. The loop adapts to kRowsPerPage, but this text does not.
  EXPECT_EQ(TextAt("Row1/txtName"), "My level 5");
  EXPECT_FALSE(Shown("Row2"));
}

}  // namespace
