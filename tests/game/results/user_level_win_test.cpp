// A level of the player's own won as a shipped one is: it is proven by the win, pays its coins
// (capped at the smallest shipped reward) on its first win only, unlocks nothing, and leads back.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/level_format/level_file.h"
#include "content/stage/level_builder.h"
#include "game/level/user_level_play.h"
#include "game/menus/scene_names.h"
#include "game/progress/game_data_manager.h"
#include "game/progress/user_levels.h"
#include "tests/support/harness.h"
#include "tools/levelcheck/placement.h"
#include "tools/levelcheck/pointer_replay.h"

using namespace engine;
using testsupport::Harness;

namespace {

// The level number counts from 1 while the file list counts from 0, hence level - 1; at() throws
// for a number outside the list. Binary mode keeps the bytes as they are on disk.
std::string ShippedText(int level) {
  std::ifstream in(content::ShippedLevelFiles().at(level - 1), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The harness is a member, so the wins within one test act on the same run and the same progress,
// which is what lets a second win find the first already paid.
class UserLevelWinTest : public ::testing::Test {
 protected:
  UserLevelWinTest() { Debug::SetTerminalEnabled(false); }

  // Level 1's text as the player's own, won through level 1's solution.
  void Win(const std::string& id) {
    std::string error;
    auto solution = levelcheck::LoadSolution(
        levelcheck::SolutionPathFor(content::ShippedLevelFiles().at(0)), error);
    // A failed ASSERT returns from Win only; the calling test carries on and then fails at its own
    // checks.
    ASSERT_TRUE(solution) << error;
    // The level and the scene to return to are chosen first, because the pointer script plays the
    // user level scene.
    ASSERT_TRUE(game::ChooseUserLevel(id, game::kMyLevelsSceneName));
    h.Do(levelcheck::PointerScript(game::kUserLevelSceneName, *solution));
    // The win is awaited in order: the runner's flag, then the panel at full scale, then two
    // seconds more before the caller reads the coins.
    h.Do("wait report /runner/isWin = true 3600\nwait inspect pnlWin /scale/0 = 1 600\nseconds 2");
  }

  Harness h;
};

TEST_F(UserLevelWinTest, AWinProvesTheLevelAndPaysOnceAndNeverUnlocks) {
  auto id = game::UserLevels::Add(ShippedText(1));
  ASSERT_TRUE(id);
  // Coins and unlocks are read before the win, so the checks measure what the win changed and not
  // absolute totals.
  const int coins = game::GameDataManager::GetCoins();
  const auto unlocked = game::GameDataManager::GetAllLevelUnlocked().Size();
  Win(*id);
  EXPECT_TRUE(game::UserLevels::Find(*id)->proven);
  EXPECT_TRUE(game::UserLevels::HasPaid(*id));
  EXPECT_EQ(game::GameDataManager::GetCoins(), coins + content::SmallestShippedReward());
  EXPECT_EQ(game::GameDataManager::GetAllLevelUnlocked().Size(), unlocked);
  EXPECT_EQ(h.Object("levelName").GetComponent<Text>()->text, "My level " + *id);
  EXPECT_FALSE(GameObject::Find("btnRewardCoinsWin")) << "no multiplier on a level of one's own";
  EXPECT_FALSE(GameObject::Find("pnlGifBox")) << "and no gift";

  // The same id is won again, so the total must still be the first reading plus one reward.
  Win(*id);
  EXPECT_EQ(game::GameDataManager::GetCoins(), coins + content::SmallestShippedReward())
      << "the second win pays nothing";
  // Next leads to the scene that Win passed to ChooseUserLevel.
  h.Do("click btnNextScene\nseconds 2");
  EXPECT_EQ(SceneManager::GetActiveScene().name, game::kMyLevelsSceneName);
}

TEST_F(UserLevelWinTest, ALevelPaysAtMostTheSmallestShippedReward) {
  std::string rich = ShippedText(1);
  // The count 10 is the length of "coins: 100", so only the reward changes and level 1's solution
  // still wins. Were the text not found, replace would throw.
  rich.replace(rich.find("coins: 100"), 10, "coins: 99999");
  auto id = game::UserLevels::Add(rich);
  ASSERT_TRUE(id);
  const int coins = game::GameDataManager::GetCoins();
  Win(*id);
  EXPECT_EQ(game::GameDataManager::GetCoins(), coins + content::SmallestShippedReward());
  // Pins the cap itself: the win above pays 100, not 99999.
  EXPECT_EQ(content::SmallestShippedReward(), 100);
}

TEST_F(UserLevelWinTest, AWinOfATextReplacedMeanwhileProvesAndPaysNothing) {
  auto id = game::UserLevels::Add(ShippedText(1));
  ASSERT_TRUE(id);
  const int coins = game::GameDataManager::GetCoins();
  // The steps of Win are spelled out here because the replacement has to fall between the pointer
  // script and the wait for the win.
  ASSERT_TRUE(game::ChooseUserLevel(*id, game::kMyLevelsSceneName));
  // The editor saves another text while this one is played.
  std::string other = ShippedText(1);
  other.replace(other.find("coins: 100"), 10, "coins: 150");
  std::string error;
  auto placement = levelcheck::LoadSolution(
      levelcheck::SolutionPathFor(content::ShippedLevelFiles().at(0)), error);
  ASSERT_TRUE(placement) << error;
  h.Do(levelcheck::PointerScript(game::kUserLevelSceneName, *placement));
  ASSERT_TRUE(game::UserLevels::Replace(*id, other));
  h.Do("wait report /runner/isWin = true 3600\nwait inspect pnlWin /scale/0 = 1 600");
  // The id now holds the other text, which nobody has won, so it stays unproven and no coins are
  // paid.
  EXPECT_FALSE(game::UserLevels::Find(*id)->proven);
  EXPECT_EQ(game::GameDataManager::GetCoins(), coins);
}

}  // namespace
