// The player's own levels in the data folder: the rules of the saves (atomic writes, damage kept
// aside, links never followed, a bound on size and count) and the proof that stands for one text.

#include "game/progress/user_levels.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/level_format/user_level_import.h"
#include "tests/game/progress/progress_fixture.h"

namespace {

using game::UserLevel;
using game::UserLevels;

// Two valid levels that differ in coins, stock and grid, so a test can tell which text is stored.
const std::string kLevel =
    "coins: 100\nstock: box 1\n\ngrid:\n#..........#\n#..>....@..#\n############\n";
const std::string kOtherLevel =
    "coins: 150\nstock: box 2\n\ngrid:\n#..........#\n#..>.^..@..#\n############\n";

class UserLevelsTest : public progresstest::ProgressTest {
 protected:
  // The store refuses texts that are not levels, and the check is offered from the content side,
  // so this has to come before a test's first Add.
  UserLevelsTest() { content::OfferUserLevelCheck(); }

  // Writes straight to the path, past the store's own checks, to stage damage and edits made by
  // hand. It makes the levels folder first and replaces whatever the file held.
  static void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(UserLevels::FolderPath());
    std::ofstream(path, std::ios::binary) << text;
  }

  // Keeps the order List gives, so comparisons check order as well as membership. Listing also
  // tidies the folder: it clears temporaries and sets damaged files aside, and some tests call
  // this for that effect.
  static std::vector<std::string> Ids() {
    std::vector<std::string> ids;
    for (const UserLevel& level : UserLevels::List()) ids.push_back(level.id);
    return ids;
  }

  // Sorted because a directory iterator promises no order. It throws if the folder does not exist,
  // so something must have been written first.
  static std::vector<std::string> FolderNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(UserLevels::FolderPath())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(UserLevelsTest, LevelsAreListedInTheOrderMadeAndKeepTheirTextsByteForByte) {
  EXPECT_TRUE(UserLevels::List().empty()) << "no folder yet is no level";
  auto first = UserLevels::Add(kLevel);
  auto second = UserLevels::Add(kOtherLevel);
  // Both ids are dereferenced from here on, so a refused Add has to stop the test.
  ASSERT_TRUE(first && second);
  EXPECT_EQ(Ids(), (std::vector<std::string>{*first, *second}));
  EXPECT_EQ(UserLevels::Find(*second)->text, kOtherLevel);
  EXPECT_FALSE(UserLevels::Find(*first)->proven);
  ASSERT_TRUE(UserLevels::Remove(*first));
  auto third = UserLevels::Add(kLevel);
  ASSERT_TRUE(third);
  EXPECT_EQ(Ids(), (std::vector<std::string>{*second, *third})) << "a new one goes last";
  EXPECT_FALSE(UserLevels::Find(*first)) << "a removed id is not given out again";
}

// Three ways to fail: a grid that is no level, an empty text, and one a single byte over the size
// limit.
TEST_F(UserLevelsTest, ATextThatIsNotALevelIsRefusedAndNothingIsStored) {
  EXPECT_FALSE(UserLevels::Add("grid:\n###\n"));
  EXPECT_FALSE(UserLevels::Add(""));
  EXPECT_FALSE(UserLevels::Add(std::string(UserLevels::kMaxTextBytes + 1, '#')));
  EXPECT_TRUE(UserLevels::List().empty());
  EXPECT_FALSE(Errors().empty());
}

TEST_F(UserLevelsTest, AWriteKilledHalfwayLeavesNoLevelAndItsTemporaryIsCleared) {
  ASSERT_TRUE(UserLevels::Add(kLevel));
  // What a writer killed before its rename leaves: a temporary file beside the level's name.
  const std::string half = UserLevels::TextPath("2") + ".tmp-999-0000000000000000";
  WriteFile(half, kOtherLevel.substr(0, 20));
  // This listing is what clears the temporary file, so it must come before the check that the file
  // is gone.
  EXPECT_EQ(Ids(), (std::vector<std::string>{"1"}));
  EXPECT_FALSE(std::filesystem::exists(half)) << "the owner clears a killed writer's file";
}

TEST_F(UserLevelsTest, AFileThatIsNotALevelIsKeptAsideAndTheRestAreListed) {
  ASSERT_TRUE(UserLevels::Add(kLevel));
  ASSERT_TRUE(UserLevels::Add(kLevel));
  ASSERT_TRUE(UserLevels::Add(kOtherLevel));
  // Overwrites a stored level with a text that breaks off inside its grid.
  WriteFile(UserLevels::TextPath("2"), "coins: 100\nstock: box 1\n\ngrid:\n#..");  // cut short
  // Listing moves the damaged file to its new name, so the folder's names are read only
  // afterwards.
  EXPECT_EQ(Ids(), (std::vector<std::string>{"1", "3"}));
  std::vector<std::string> names = FolderNames();
  ASSERT_EQ(std::count_if(names.begin(), names.end(),
                          [](const std::string& n) { return n.starts_with("2.txt.damaged-"); }),
            1);
  ASSERT_FALSE(Errors().empty());
  EXPECT_NE(Errors().back().find("2.txt"), std::string::npos) << Errors().back();
  // Two levels are listed but three ids have been used. An id taken from the count would be 3,
  // which still belongs to a stored level.
  EXPECT_EQ(UserLevels::Add(kLevel), "4") << "the set-aside level's id stays taken";
}

TEST_F(UserLevelsTest, ALinkAtALevelsNameIsNeverFollowedNorMovedAside) {
  ASSERT_TRUE(UserLevels::Add(kLevel));
  const std::string outside = data.path() + "/outside.txt";
  // The link's target is a valid level, so only the refusal to follow links can keep it out of the
  // list.
  WriteFile(outside, kOtherLevel);
  ASSERT_EQ(::symlink(outside.c_str(), UserLevels::TextPath("2").c_str()), 0);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"1"}));
  EXPECT_TRUE(std::filesystem::is_symlink(UserLevels::TextPath("2"))) << "left as it is";
  EXPECT_FALSE(UserLevels::Replace("2", kLevel));
  EXPECT_EQ(progresstest::ReadBytes(outside).size(), kOtherLevel.size()) << "never written";
}

TEST_F(UserLevelsTest, TheStoreHoldsAtMostItsCap) {
  // The same text is accepted each time: levels are told apart by id, not by content.
  for (std::size_t i = 0; i < UserLevels::kMostLevels; ++i) ASSERT_TRUE(UserLevels::Add(kLevel));
  EXPECT_FALSE(UserLevels::Add(kLevel));
  EXPECT_EQ(UserLevels::List().size(), UserLevels::kMostLevels);
  // Ids are counted up from 1, so "7" names the seventh level added.
  ASSERT_TRUE(UserLevels::Remove("7"));
  EXPECT_TRUE(UserLevels::Add(kLevel)) << "room again once one goes";
}

// MarkProven takes the text that was proven along with the id, and refuses when the stored text is
// a different one. That is how a proof arriving after an edit is turned away.
TEST_F(UserLevelsTest, AProofStandsForItsTextAndAReplacedTextLosesIt) {
  auto id = UserLevels::Add(kLevel);
  ASSERT_TRUE(id);
  EXPECT_FALSE(UserLevels::MarkProven(*id, kOtherLevel)) << "a proof of another text";
  EXPECT_FALSE(UserLevels::Find(*id)->proven);
  ASSERT_TRUE(UserLevels::MarkProven(*id, kLevel));
  EXPECT_TRUE(UserLevels::Find(*id)->proven);
  ASSERT_TRUE(UserLevels::Replace(*id, kOtherLevel));
  EXPECT_EQ(UserLevels::Find(*id)->text, kOtherLevel);
  EXPECT_FALSE(UserLevels::Find(*id)->proven);
  EXPECT_FALSE(UserLevels::MarkProven(*id, kLevel)) << "the old text's proof, found late";
  EXPECT_FALSE(UserLevels::Find(*id)->proven);
}

TEST_F(UserLevelsTest, ATextChangedByHandIsNoLongerProvenAndADamagedStateIsKeptAside) {
  auto id = UserLevels::Add(kLevel);
  ASSERT_TRUE(id && UserLevels::MarkProven(*id, kLevel));
  // Only the text changes here and the state file stays, so the proof has to be checked against
  // the text each time it is read.
  WriteFile(UserLevels::TextPath(*id), kOtherLevel);
  EXPECT_FALSE(UserLevels::Find(*id)->proven);
  WriteFile(UserLevels::StatePath(*id), "proven nonsense\n");
  // Reading the level is what sets its damaged state file aside, so this comes before the folder
  // is listed. The level itself is still found, just unproven.
  EXPECT_FALSE(UserLevels::Find(*id)->proven);
  std::vector<std::string> names = FolderNames();
  EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& n) {
    return n.starts_with(*id + ".state.damaged-");
  }));
}

}  // namespace
