/*
 * Checks the arithmetic behind coin rewards on its own, then the shop's free-coins button as it
 * works in the menu scene. The shop tests go through one helper that fixes the network state and
 * opens the shop, then press the button and step frames with harness scripts. A press starts its
 * effects at once but pays only after a wait, so the tests look at the coin total on both sides of
 * that wait. Totals are compared with a figure read before the press.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "content/screens/coin_display.h"
#include "content/screens/reward_buttons.h"
#include "game/progress/game_data_manager.h"
#include "game/results/button_reward_video_coins.h"
#include "game/results/reward_amount.h"
#include "game/results/vfx_coins_recive.h"
#include "platform/network.h"
#include "tests/content/levels/level_scene.h"
#include "tests/support/harness.h"

using namespace engine;
using testsupport::Harness;

namespace {

constexpr std::int32_t kMostCoins = std::numeric_limits<std::int32_t>::max();

// The factors are 64-bit so that a case can pass in more than a coin total holds, while the result
// must fit the 32-bit total.
struct Product {
  std::int64_t a, b;
  std::int32_t expected;
};

class RewardProductTest : public ::testing::TestWithParam<Product> {};

TEST_P(RewardProductTest, SaturatesAndNeverGoesBelowZero) {
  const Product& p = GetParam();
  EXPECT_EQ(game::RewardProduct(p.a, p.b), p.expected) << p.a << " x " << p.b;
}

// Two negative factors give 0, not their positive product: -2 x -200 must not pay 400. The largest
// 64-bit value times 3 would overflow even 64-bit arithmetic, so saturation cannot rest on
// multiplying first and clamping afterwards.
INSTANTIATE_TEST_SUITE_P(
    Products, RewardProductTest,
    ::testing::Values(Product{2, 200, 400}, Product{1, kMostCoins, kMostCoins},
                      Product{kMostCoins, 2, kMostCoins},
                      Product{65536, 65536, kMostCoins},  // wraps to 0 in 32 bits
                      Product{50000, 50000, kMostCoins},  // wraps negative in 32 bits
                      Product{std::numeric_limits<std::int64_t>::max(), 3, kMostCoins},
                      Product{-2, 200, 0}, Product{2, -200, 0}, Product{-2, -200, 0},
                      Product{0, 200, 0}));

class RewardVideoCoinsTest : public ::testing::Test {
 protected:
  // The override comes before the scene loads, so the button meets the chosen network state from
  // its first frame.
  void OpenShop(bool online) {
    Network::SetReachabilityOverride(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                            : NetworkReachability::NotReachable);
    h.Do("scene MainMenu\nframes 1\nclick btnShop\nframes 2");
  }
  Harness h;
};

TEST_F(RewardVideoCoinsTest, EachPressGrantsTheFreeCoinsWithTheirSoundAtNormalSpeed) {
  OpenShop(true);
  const std::int32_t before = game::GameDataManager::GetCoins();
  EXPECT_EQ(h.Object("txtAmountCoins").GetComponent<Text>()->text,
            std::string("+").append(std::to_string(content::kFreeCoins)));
  h.Report();  // drops the sounds so far
  const auto& firework =
      h.Object("btnWatch").GetComponent<game::ButtonRewardVideoCoins>()->FXCoinsFireWork;
  EXPECT_FALSE(firework->isPlaying());
  // Time is stopped before the click, so a scale of 1 afterwards can only come from the press
  // itself.
  h.Do("timescale 0\nclick btnWatch\nframes 1");
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the grant runs the game at normal speed";
  EXPECT_TRUE(firework->isPlaying()) << "the coin firework at the press";
  EXPECT_TRUE(h.log.Contains("<color=yellow> run rewardADS coins </color>"));
  h.Do("frames 80 0.0125");  // 1.0 s: not yet
  EXPECT_EQ(game::GameDataManager::GetCoins(), before);
  // 80 frames of 0.0125 s make 1.0 s and 48 more make 1.6 s, so the payment has to fall between
  // the two. The report spans just these later frames, which places the one CoinsDrop sound there
  // too.
  nlohmann::json report = h.Report("frames 48 0.0125");  // 1.6 s
  EXPECT_EQ(game::GameDataManager::GetCoins(), before + content::kFreeCoins);
  EXPECT_EQ(leveltest::PlayCount(report, "CoinsDrop"), 1);
  // Every press is a reward of its own.
  h.Do("click btnWatch\nframes 120");
  EXPECT_EQ(game::GameDataManager::GetCoins(), before + 2 * content::kFreeCoins);
}

TEST_F(RewardVideoCoinsTest, APressThrowsSparksAndABurstOfCoinsThatLandsOnTheBar) {
  OpenShop(true);
  auto& burst = h.Find<game::VFXCoinsRecive>();
  const auto pool = static_cast<std::size_t>(burst.maxCoins);
  ASSERT_EQ(burst.coinsQueue.size(), pool);
  h.Do("click btnWatch\nframes 1");
  EXPECT_TRUE(h.Object("FXCoinsFireWork").GetComponent<UiParticleSystem>()->isPlaying());
  // One pooled coin flies for each coin granted, up to the size of the pool: a pool of 20 and a
  // grant of 50 would send 20 and leave the queue empty.
  const auto flying = std::min<std::size_t>(pool, content::kFreeCoins);
  EXPECT_EQ(burst.coinsQueue.size(), pool - flying);
  const Vector3 start = h.Object("btnWatch").transform().position();
  h.Do("frames 10");
  std::size_t moving = 0;
  for (Transform* coin : burst.transform().children()) {
    // A coin that is active but still sits on the button is not counted, so the total also proves
    // that each one has left its start.
    moving += coin->gameObject().activeSelf() && coin->position() != start;
  }
  EXPECT_EQ(moving, flying) << "every coin of the burst is on its way";
  h.Do("seconds 1.2");
  EXPECT_EQ(burst.coinsQueue.size(), pool) << "every coin has landed and gone back to the pool";
  const Vector3 bar = h.Object(content::kCoinBarName).transform().position();
  // Goes over every child of the burst, not just the coins that flew, so each must rest on the bar
  // to within a hundredth of a unit.
  for (Transform* coin : burst.transform().children()) {
    EXPECT_NEAR(coin->position().x, bar.x, 1e-2f);
    EXPECT_NEAR(coin->position().y, bar.y, 1e-2f);
  }
}

// Leaving the menu during the wait ends the scene, and the grant with it: its coins arrive as
// the button goes, once each, and not again afterwards.
TEST_F(RewardVideoCoinsTest, LeavingTheSceneDuringTheWaitStillPaysEveryPressOnce) {
  OpenShop(true);
  const std::int32_t before = game::GameDataManager::GetCoins();
  // The second press comes while the first is still waiting, so two unpaid grants are pending when
  // the scene changes.
  h.Do("click btnWatch\nframes 10\nclick btnWatch\nframes 10");
  EXPECT_EQ(game::GameDataManager::GetCoins(), before);
  h.Do("scene SelectLevel\nframes 200");
  EXPECT_EQ(game::GameDataManager::GetCoins(), before + 2 * content::kFreeCoins);
}

TEST_F(RewardVideoCoinsTest, WithoutANetworkTheButtonIsOffAndSaysSo) {
  OpenShop(false);
  EXPECT_TRUE(h.log.Contains("Error. Check internet connection!"));
  EXPECT_FALSE(h.Object("btnWatch").GetComponent<Button>()->interactable);
  const std::int32_t before = game::GameDataManager::GetCoins();
  h.Do("tap btnWatch");
  h.Do("frames 120");
  EXPECT_EQ(game::GameDataManager::GetCoins(), before);
}

}  // namespace
