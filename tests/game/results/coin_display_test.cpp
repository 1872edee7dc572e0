// The game's own coin bar, as the shipped scenes build it: one layer for the whole run, in the
// main menu and in every level, with each level's burst landing on it.

#include "content/screens/coin_display.h"

#include <gtest/gtest.h>

#include "game/progress/game_data_manager.h"
#include "game/results/coins_manager.h"
#include "game/results/vfx_coins_recive.h"
#include "tests/support/harness.h"

using namespace engine;
using testsupport::Harness;

namespace {

// Each comparison adds 0 or 1, so this counts how often the "Coins" clip was played and leaves out
// other sound events.
int CoinSounds(const nlohmann::json& report) {
  int n = 0;
  for (const auto& sound : report["sounds"])
    n += sound["event"] == "play" && sound["clip"] == "Coins";
  return n;
}

std::string BarLabel(Harness& h) {
  return h.Object(content::kCoinBarName).transform().Find("txtCoins")->GetComponent<Text>()->text;
}

// 1250 coins read "1K.2": the thousands, then the hundreds digit, with the last 50 not shown. They
// are added before the menu loads so that the bar's first refresh already has them.
TEST(CoinDisplayTest, OneCoinBarShowsTheTotalFromTheMenuThroughEveryLevel) {
  Harness h;
  h.Do("store AddCoins 1250");
  nlohmann::json menu = h.Report("scene MainMenu\nframes 1");
  EXPECT_EQ(CoinSounds(menu), 1) << "the display's first refresh";
  EXPECT_EQ(BarLabel(h), "1K.2");
  // The address is kept to show later that a level uses this very object and not a rebuilt one of
  // the same name.
  GameObject* layer = &h.Object(content::kCoinsCanvasName);
  Vector3 inMenu = h.Object(content::kCoinBarName).transform().position();

  for (const char* level : {"1", "2"}) {
    nlohmann::json report = h.Report(std::string("scene ") + level + "\nframes 1");
    EXPECT_EQ(&h.Object(content::kCoinsCanvasName), layer) << "the same layer in level " << level;
    EXPECT_EQ(game::CoinsManager::intance.get(), layer->GetComponent<game::CoinsManager>());
    EXPECT_EQ(CoinSounds(report), 0) << "no second display starts";
    EXPECT_EQ(BarLabel(h), "1K.2");
  }
  EXPECT_NE(h.Object(content::kCoinBarName).transform().position(), inMenu)
      << "a level shows the bar in its own place";
  // Going back checks that a level's placement of the shared bar does not stick.
  h.Do("scene MainMenu\nframes 1");
  EXPECT_EQ(h.Object(content::kCoinBarName).transform().position(), inMenu);
}

TEST(CoinDisplayTest, ALevelsBurstFliesFromTheWinPanelOntoTheBar) {
  Harness h;
  h.Do("scene 1\nframes 1");
  auto& burst = h.Find<game::VFXCoinsRecive>();
  // The queue holds the coins at rest: full before the burst, empty while all are flying, and full
  // again once they have landed.
  ASSERT_EQ(burst.coinsQueue.size(), static_cast<size_t>(burst.maxCoins));
  ASSERT_TRUE(burst.targetObj);
  EXPECT_EQ(burst.targetObj->name(), content::kCoinBarName);
  burst.AnimationCoins(h.Object("pnlWin").transform().position(), 200);
  EXPECT_TRUE(burst.coinsQueue.empty());
  // With the time scale at 0 the flight must still finish, so it cannot depend on scaled time.
  h.Do("timescale 0\nseconds 1.2");
  ASSERT_EQ(burst.coinsQueue.size(), static_cast<size_t>(burst.maxCoins));
  Vector3 bar = h.Object(content::kCoinBarName).transform().position();
  // Landed coins stay where the flight ended, so each one is compared with the bar, within 0.01 on
  // x and y.
  for (Transform* coin : burst.transform().children()) {
    EXPECT_NEAR(coin->position().x, bar.x, 1e-2f);
    EXPECT_NEAR(coin->position().y, bar.y, 1e-2f);
  }
}

}  // namespace
