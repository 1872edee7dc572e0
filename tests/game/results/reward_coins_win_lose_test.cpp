// The win panel's coin multiplier, pressed as a player presses it once level 1 is won.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "content/screens/reward_buttons.h"
#include "game/progress/game_data_manager.h"
#include "game/results/button_reward_coins_win_lose.h"
#include "game/results/coins_manager.h"
#include "game/results/lose_controller.h"
#include "platform/network.h"
#include "tests/content/levels/level_scene.h"
#include "tests/game/results/win_fixture.h"

using namespace engine;
using game::ButtonRewardCoinsWinLose;
using game::GameDataManager;
using testsupport::Harness;
using wintest::CoinLabel;

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kBase = 100;  // level 1's coins, which the level gives its win screen
constexpr const char* kButton = "btnRewardCoinsWin";

// Frames of exactly 1/20 s, so that the 1.5 s wait ends between frames we name.
std::string Twentieths(int n) { return "frames " + std::to_string(n) + " 0.05\n"; }
std::string Taps(int n) {
  std::string taps;
  for (int i = 0; i < n; ++i) taps += std::string("tap ") + kButton + "\n";
  return taps;
}

class RewardCoinsWinLoseTest : public ::testing::Test {
 protected:
  explicit RewardCoinsWinLoseTest(bool online = true) {
    Network::SetReachabilityOverride(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                            : NetworkReachability::NotReachable);
  }

  // Wins level 1 and waits until the panel is open and its count-up has ended on the 100 coins
  // the level pays.
  void Win() {
    wintest::PlayToWin(h, 1);
    h.Do("seconds 7");
    ASSERT_EQ(CoinLabel(h), "+ 100");
    before = GameDataManager::GetCoins();
    ASSERT_EQ(before, 100);
  }
  ButtonRewardCoinsWinLose& Reward() {
    return *h.Object(kButton).GetComponent<ButtonRewardCoinsWinLose>();
  }
  bool Interactable() { return h.Object(kButton).GetComponent<Button>()->interactable; }
  // The alpha of the button's children 0, 1 and 2, which must agree.
  float LookAlpha() {
    Transform& button = h.Object(kButton).transform();
    float alpha = button.GetChild(0).gameObject().GetComponent<Graphic>()->color.a;
    for (int i = 1; i < 3; ++i) {
      EXPECT_EQ(button.GetChild(i).gameObject().GetComponent<Graphic>()->color.a, alpha) << i;
    }
    return alpha;
  }
  int Count(const std::string& line) {
    int n = 0;
    for (const LogLine& l : h.log.lines()) n += l.text == line;
    return n;
  }

  Harness h;
  std::int32_t before = 0;
};

TEST_F(RewardCoinsWinLoseTest, TheButtonShowsItsMultiplierAndStartsOn) {
  h.Do("scene 1\nframes 2");
  EXPECT_EQ(h.Object("textMultiplyCoins").GetComponent<Text>()->text,
            std::string(" x").append(std::to_string(content::kWinMultiplier)));
  EXPECT_TRUE(Interactable());
  EXPECT_EQ(LookAlpha(), 1.0f);
}

// Presses in one frame, and on the frames of the wait, and after it: one reward, 1.5 s of game
// time after the first.
TEST_F(RewardCoinsWinLoseTest, OneWinPaysTheMultiplierOnceHoweverManyPresses) {
  Win();
  h.Report();  // drops the sounds so far
  EXPECT_FALSE(Reward().coinsReciveFX->isPlaying());
  h.Do(Taps(1));
  EXPECT_TRUE(Reward().coinsReciveFX->isPlaying()) << "the sparkle of coins at the press";
  h.Do(Taps(2) + Twentieths(1) + Taps(1) + Twentieths(10) + Taps(2) + Twentieths(10));
  EXPECT_FALSE(Interactable()) << "off after the first press";
  EXPECT_EQ(LookAlpha(), 0.5f);
  EXPECT_EQ(GameDataManager::GetCoins(), before) << "not before 1.5 s of game time";
  nlohmann::json report = h.Report(Twentieths(6));
  EXPECT_EQ(GameDataManager::GetCoins(), before + content::kWinMultiplier * kBase);
  EXPECT_EQ(leveltest::PlayCount(report, "CoinsDrop"), 1);
  EXPECT_EQ(leveltest::PlayCount(report, "Coins"), 1) << "the coin display refreshed once";
  for (const auto& label : game::CoinsManager::intance->coinsUIText) {
    EXPECT_EQ(label->text, std::to_string(before + content::kWinMultiplier * kBase));
  }

  // Neither later presses nor the scene's own wiring pay again while it is off.
  h.Do(Taps(2) + Twentieths(40));
  Reward().RewardCoins();
  h.Do(Twentieths(40));
  EXPECT_EQ(GameDataManager::GetCoins(), before + content::kWinMultiplier * kBase);
  EXPECT_EQ(Count("run reward ADS coins"), 1);
  EXPECT_EQ(Count("----Running "), 1);
}

// The label reads "+ 100" when pressed: it counts on to the 200 the multiplier pays over 2 s of
// real time, paused or not, while the grant waits for game time.
TEST_F(RewardCoinsWinLoseTest, TheLabelCountsUpToWhatTheMultiplierPaysInRealTime) {
  Win();
  h.Do("timescale 0\n" + Taps(1) + Twentieths(20));
  const int halfway = std::stoi(CoinLabel(h).substr(2));
  EXPECT_GT(halfway, 130);
  EXPECT_LT(halfway, 170);
  h.Do(Twentieths(21));
  EXPECT_EQ(CoinLabel(h), "+ " + std::to_string(100 * content::kWinMultiplier));
  h.Do(Twentieths(20));
  EXPECT_EQ(CoinLabel(h), "+ " + std::to_string(100 * content::kWinMultiplier)) << "and stays";
  EXPECT_EQ(GameDataManager::GetCoins(), before) << "the grant waits for game time";
  h.Do("timescale 1\n" + Twentieths(32));
  EXPECT_EQ(GameDataManager::GetCoins(), before + content::kWinMultiplier * kBase);
}

// The figure the win panel's coin label shows, or -1 while it shows none.
int ShownFigure(Harness& h) {
  const std::string label = CoinLabel(h);
  if (label.rfind("+ ", 0) != 0) return -1;
  try {
    return std::stoi(label.substr(2));
  } catch (const std::exception&) {
    return -1;
  }
}

// x2 pressed while the win's own count-up is still running, early in it or halfway, or once it has
// ended on the level's coins: from the figure shown at the press, every frame's label only rises,
// and it ends on what the multiplier paid.
class PressDuringCountUpTest : public RewardCoinsWinLoseTest,
                               public ::testing::WithParamInterface<int> {};

TEST_P(PressDuringCountUpTest, TheLabelEndsOnWhatTheMultiplierPaid) {
  wintest::PlayToWin(h, 1);
  for (int i = 0; i < 60 * 10 && ShownFigure(h) < GetParam(); ++i) h.Do("frames 1");
  ASSERT_GE(ShownFigure(h), GetParam());
  if (GetParam() < kBase) {
    ASSERT_LT(ShownFigure(h), kBase) << "the win's count-up is still running";
  } else {
    h.Do("seconds 1");
    ASSERT_EQ(ShownFigure(h), kBase) << "the win's count-up has ended";
  }
  before = GameDataManager::GetCoins();
  ASSERT_EQ(before, kBase) << "the win has paid";
  std::vector<int> figures{ShownFigure(h)};
  h.Do(Taps(1));
  figures.push_back(ShownFigure(h));
  for (int i = 0; i < 80; ++i) {
    h.Do(Twentieths(1));
    figures.push_back(ShownFigure(h));
  }
  const std::int32_t paid = GameDataManager::GetCoins() - before;
  EXPECT_EQ(paid, content::kWinMultiplier * kBase);
  const auto fall = std::is_sorted_until(figures.begin(), figures.end());
  EXPECT_TRUE(fall == figures.end())
      << "the label falls to " << *fall << " on frame " << fall - figures.begin()
      << " after the press, from " << *(fall - 1);
  EXPECT_EQ(CoinLabel(h), "+ " + std::to_string(paid));
}

INSTANTIATE_TEST_SUITE_P(Moments, PressDuringCountUpTest, ::testing::Values(1, kBase / 2, kBase),
                         [](const auto& info) { return "AtFigure" + std::to_string(info.param); });

// x2, then Next and x2 again in the fade (once, or in quick pairs): the win pays its multiplier
// once, and the presses of Next after the first start no second scene change.
class NextAndRewardAgainTest : public RewardCoinsWinLoseTest,
                               public ::testing::WithParamInterface<int> {};

TEST_P(NextAndRewardAgainTest, AWinPaysItsMultiplierOnceAndGoesOnOnce) {
  Win();
  h.Do(Taps(1) + Twentieths(40));
  ASSERT_EQ(GameDataManager::GetCoins(), before + content::kWinMultiplier * kBase);
  h.Report();  // drops the rating calls so far
  Ref<GameObject> level = h.Object(kButton).ref();
  for (int pair = 0; pair < GetParam(); ++pair) {
    h.Do("tap btnNextScene\n" + Taps(1) + Twentieths(1));
  }
  ASSERT_EQ(SceneManager::GetActiveScene().name, "1") << "still on the panel";
  EXPECT_FALSE(Interactable()) << "a paid multiplier stays off through the way on";
  EXPECT_FALSE(Reward().isOn());
  EXPECT_EQ(LookAlpha(), 0.5f);
  nlohmann::json rating = h.Report()["rating"];
  for (int i = 0; i < 100 && level; ++i) h.Do(Twentieths(1));
  ASSERT_FALSE(level) << "left the level";
  ASSERT_EQ(SceneManager::GetActiveScene().name, "2");
  Ref<GameObject> next = h.Object(kButton).ref();
  h.Do(Twentieths(60));
  EXPECT_TRUE(next) << "level 2 is entered once, not loaded again";
  EXPECT_EQ(SceneManager::GetActiveScene().name, "2");
  EXPECT_EQ(GameDataManager::GetCoins(), before + content::kWinMultiplier * kBase);
  int wins = 0;
  for (const nlohmann::json& calls : {rating, h.Report()["rating"]}) {
    for (const auto& call : calls) wins += call["call"] == "LogEvent";
  }
  EXPECT_EQ(wins, 1) << "one way on, counted once for the rating prompt";
  EXPECT_TRUE(Interactable()) << "level 2's own button";
}

INSTANTIATE_TEST_SUITE_P(Pairs, NextAndRewardAgainTest, ::testing::Values(1, 4),
                         [](const auto& info) { return std::to_string(info.param) + "Pairs"; });

// The grant waits 1.5 s, and every way on leaves sooner: a reward once started is still paid.
struct WayOn {
  const char* button;
  bool paused;
};

class LeavingTest : public RewardCoinsWinLoseTest, public ::testing::WithParamInterface<WayOn> {};

TEST_P(LeavingTest, LeavingThePanelDuringTheWaitStillPaysTheReward) {
  Win();
  if (GetParam().paused) h.Do("timescale 0");
  Ref<GameObject> level = h.Object(kButton).ref();
  h.Do(Taps(1) + Twentieths(1) + std::string("click ") + GetParam().button + "\n");
  for (int i = 0; i < 100 && level; ++i) h.Do(Twentieths(1));
  ASSERT_FALSE(level) << "left the level";
  EXPECT_EQ(GameDataManager::GetCoins(), before + content::kWinMultiplier * kBase);
  h.Do(Twentieths(60));
  EXPECT_EQ(GameDataManager::GetCoins(), before + content::kWinMultiplier * kBase) << "once";
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTest,
                         ::testing::Values(WayOn{"btnNextScene", false},
                                           WayOn{"btnNextScene", true}, WayOn{"btnRestart", false},
                                           WayOn{"btnSelectLevel", false}),
                         [](const auto& info) {
                           return std::string(info.param.button) +
                                  (info.param.paused ? "Paused" : "");
                         });

// Scene values whose products do not fit in 32 bits, or are not rewards at all. The label counts
// to what is paid, not from what it read at the press.
struct Amounts {
  std::int32_t multiplier;
  std::int32_t base;     // amountTakeCoins
  const char* label;     // what the label reads at the press
  std::int64_t granted;  // coins added on top of the level's 100
  const char* countsTo;
};

void PrintTo(const Amounts& a, std::ostream* out) {
  *out << a.multiplier << " x " << a.base << ", label \"" << a.label << '"';
}

class RewardAmountsTest : public RewardCoinsWinLoseTest,
                          public ::testing::WithParamInterface<Amounts> {};

TEST_P(RewardAmountsTest, ProductsSaturateAndNeverTakeCoinsAway) {
  const Amounts& a = GetParam();
  Win();
  Reward().amountMutipllyCoins = a.multiplier;
  wintest::WinScreen(h).amountTakeCoins = a.base;
  wintest::WinScreen(h).txtCoins->text = a.label;
  h.Do(Taps(1) + Twentieths(45));
  EXPECT_EQ(GameDataManager::GetCoins(), std::min<std::int64_t>(before + a.granted, kMax));
  EXPECT_EQ(CoinLabel(h), a.countsTo);
}

INSTANTIATE_TEST_SUITE_P(
    Products, RewardAmountsTest,
    ::testing::Values(Amounts{2, 200, "+ 100", 400, "+ 400"},
                      Amounts{2, kMax, "+ 2000000000", kMax, "+ 2147483647"},
                      Amounts{65536, 65536, "+ 65536", kMax, "+ 2147483647"},  // 0 in 32 bits
                      Amounts{50000, 50000, "+ 50000", kMax, "+ 2147483647"},  // negative
                      Amounts{2, -200, "+ -5", 0, "+ 0"}, Amounts{-3, 200, "+ 100", 0, "+ 0"},
                      Amounts{2, 200, "+ lots", 400, "+ 400"}));  // whatever the label read

class OfflineTest : public RewardCoinsWinLoseTest {
 protected:
  OfflineTest() : RewardCoinsWinLoseTest(false) {}
};

TEST_F(OfflineTest, WithoutANetworkTheButtonIsOffSaysSoAndPaysNothing) {
  Win();
  EXPECT_FALSE(Interactable());
  EXPECT_EQ(LookAlpha(), 0.5f);
  EXPECT_GE(Count("Error. Check internet connection!"), 1);
  h.Do(Taps(3) + Twentieths(40));
  Reward().RewardCoins();
  h.Do(Twentieths(40));
  EXPECT_EQ(GameDataManager::GetCoins(), before);
  EXPECT_EQ(CoinLabel(h), "+ 100");
  EXPECT_EQ(Count("run reward ADS coins"), 0);
}

// The lose panel's twin, shown as the scene's wiring would show it.
TEST_F(RewardCoinsWinLoseTest, OnTheLosePanelAPressPaysAndShowsNothing) {
  h.Do("scene 1\nframes 2");
  FindObjectOfType<game::LoseController>(true)->gameObject().SetActive(true);
  // What a multiplier would pay and count up from, were this the win panel's.
  wintest::WinScreen(h).amountTakeCoins = kBase;
  wintest::WinScreen(h).txtCoins->text = "+ 7";
  h.Do("frames 1\ntap btnRewardCoinsLose\n" + Twentieths(60));
  EXPECT_EQ(Count("Losing "), 1);
  EXPECT_EQ(Count("run reward ADS coins"), 1);
  EXPECT_EQ(Count("----Running "), 0);
  EXPECT_EQ(GameDataManager::GetCoins(), 0);
  EXPECT_EQ(CoinLabel(h), "+ 7");
  EXPECT_FALSE(h.Object("btnRewardCoinsLose").GetComponent<Button>()->interactable);
}

}  // namespace
