// What a player sees of a win: the coins, the next level, the win panel, the way on, and the
// progress still there in the next run of the game.

#include <gtest/gtest.h>

#include <memory>

#include "game/progress/game_data_manager.h"
#include "game/results/coins_manager.h"
#include "tests/game/results/win_fixture.h"

using namespace engine;
using testsupport::DataFolder;
using testsupport::Harness;
using wintest::CoinLabel;
using wintest::PlayToWin;

namespace {

nlohmann::json Store(Harness& h) { return h.Report("store Start")["store"]; }

TEST(WinChecks, Level1OnANewDataFolderPaysUnlocksCountsUpAndLeadsToLevel2) {
  DataFolder folder;
  {
    Harness h(folder.path());
    PlayToWin(h, 1);
    EXPECT_EQ(Store(h)["coin"], 0);
    h.Do("seconds 3");
    nlohmann::json store = Store(h);
    EXPECT_EQ(store["coin"], 100) << "level 1 pays its 100 coins";
    EXPECT_EQ(store["levelUnlocked"], nlohmann::json::array({1})) << "level 2 is unlocked";

    h.Do("seconds 1");  // 4 s: the panel is open and counting
    auto& title = *wintest::WinScreen(h).levelName->GetComponent<Text>();
    EXPECT_EQ(title.text, "Level 1");
    EXPECT_EQ(h.Object("pnlWin").transform().localScale(), Vector3::one());
    h.Do("seconds 0.9");  // about 1 s into the count-up: halfway
    int shown = std::stoi(CoinLabel(h).substr(2));
    EXPECT_GT(shown, 30);
    EXPECT_LT(shown, 70);
    h.Do("seconds 1.2");
    EXPECT_EQ(CoinLabel(h), "+ 100");

    h.Do("click btnNextScene\nseconds 1.5");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "2");
  }
  // The next run of the game on the same data folder.
  Harness next(folder.path());
  nlohmann::json store = Store(next);
  EXPECT_EQ(store["coin"], 100);
  EXPECT_EQ(store["levelUnlocked"], nlohmann::json::array({1}));
  next.Do("scene MainMenu\nframes 2");
  for (auto& label : game::CoinsManager::intance->coinsUIText) EXPECT_EQ(label->text, "100");
  next.Do("click btnPlay\nseconds 1");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "2") << "Play continues at the level entered";
}

// The level's Retry stays on screen through the win: leaving by it once the coins are paid
// must not drop the level they paid for.
TEST(WinChecks, LeavingThroughRetryAtThreeSecondsKeepsTheCoinsAndTheUnlock) {
  DataFolder folder;
  {
    Harness h(folder.path());
    PlayToWin(h, 1);
    h.Do("seconds 3\nclick btnReset\nframes 2");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "1");
    EXPECT_EQ(h.Find<game::PlayerAnimController>().currentState, "idle") << "a fresh level";
  }
  Harness next(folder.path());
  nlohmann::json store = Store(next);
  EXPECT_EQ(store["coin"], 100);
  EXPECT_EQ(store["levelUnlocked"], nlohmann::json::array({1}));
}

// The game says it is done: the closing screen with the coins and the levels won, then Menu.
TEST(WinChecks, TheLastLevelPaysUnlocksNothingAndNextGoesToTheClosingScreenThenTheMenu) {
  Harness h;
  const int last = static_cast<int>(content::ShippedLevelFiles().size());
  // Every level before it won, one of them twice.
  h.Do("store AddCoins 1000\nstore AddLevelUnlocked 7");
  for (int level = 1; level < last; ++level)
    h.Do("store AddLevelUnlocked " + std::to_string(level));
  PlayToWin(h, last);
  h.Do("seconds 5");
  const int coinsGet = h.Find<game::PlayerAnimController>().coinsGet;
  ASSERT_GT(coinsGet, 0);
  nlohmann::json store = Store(h);
  EXPECT_EQ(store["coin"], 1000 + coinsGet);
  EXPECT_EQ(store["levelUnlocked"].size(), static_cast<size_t>(last)) << "nothing more unlocked";
  h.Do("click btnNextScene\nwait report /scene = Ending 120");
  EXPECT_EQ(h.Object("txtLevelsWon").GetComponent<Text>()->text,
            "Levels won: " + std::to_string(last) + " of " + std::to_string(last));
  EXPECT_EQ(h.Object("txtCoinsTotal").GetComponent<Text>()->text,
            "Coins: " + std::to_string(1000 + coinsGet));
  h.Do("tap btnMenu\nwait report /scene = MainMenu 120");
}

TEST(WinChecks, TheLevelBeforeTheLastUnlocksItAndNextLoadsIt) {
  Harness h;
  int last = static_cast<int>(content::ShippedLevelFiles().size());
  PlayToWin(h, last - 1);
  h.Do("seconds 5");
  EXPECT_EQ(Store(h)["levelUnlocked"], nlohmann::json::array({last - 1}));
  h.Do("click btnNextScene\nseconds 1");
  EXPECT_EQ(SceneManager::GetActiveScene().name, std::to_string(last));
}

}  // namespace
