#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/level/element_btn_controller.h"
#include "platform/network.h"
#include "tests/content/levels/level_scene.h"
#include "tests/support/harness.h"

using namespace engine;
using testsupport::Harness;

namespace {

// Three element kinds, one of them with no stock: its button hides itself at the start.
constexpr const char* kLevel =
    "coins: 100\n"
    "stock: box 3, bounce 1\n"
    "grid:\n"
    "#..........#\n"
    "#..@...>.^.#\n"
    "############\n";

class RewardX2ElementTest : public ::testing::Test {
 protected:
  ~RewardX2ElementTest() override { Network::SetReachabilityOverride(std::nullopt); }
  void Enter(const std::string& level, bool online) {
    Network::SetReachabilityOverride(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                            : NetworkReachability::NotReachable);
    leveltest::RegisterLevel(h, level, kLevel);
    h.Do("scene " + level + "\nframes 2");
  }
  // Every element button's stock by its object's name, with whether it is showing.
  std::map<std::string, std::pair<int, bool>> Stocks() {
    std::map<std::string, std::pair<int, bool>> stocks;
    for (auto* element : FindObjectsOfType<game::ElementBtnController>(true)) {
      stocks[element->gameObject().name()] = {element->counterPress,
                                              element->gameObject().activeInHierarchy()};
    }
    return stocks;
  }
  Harness h;
};

TEST_F(RewardX2ElementTest, EachPressAddsTwoToEveryShowingElementButton) {
  Enter("212", true);
  auto before = Stocks();
  ASSERT_GE(before.size(), 3u);
  int hidden = 0;
  for (const auto& entry : before) hidden += !entry.second.second;
  ASSERT_GE(hidden, 1) << "a kind with no stock is hidden from the start";
  h.Do("click btnX2Element\nframes 1");
  EXPECT_EQ(h.log.Count("run rewardVideo ads x2Element"), 1);
  for (const auto& [name, stock] : Stocks()) {
    const auto& [count, showing] = stock;
    EXPECT_EQ(count, before[name].first + (showing ? 2 : 0)) << name;
  }
  h.Do("click btnX2Element\nframes 1");
  for (const auto& [name, stock] : Stocks()) {
    EXPECT_EQ(stock.first, before[name].first + (stock.second ? 4 : 0)) << name;
  }
}

// Sparks over the badge of every button that got the tiles, and only there.
TEST_F(RewardX2ElementTest, EachShowingButtonsBadgeSparksWhenTheRewardRuns) {
  Enter("212", true);
  auto effects = GameObject::FindGameObjectsWithTag("effectElement");
  std::size_t showing = 0;
  for (const auto& entry : Stocks()) showing += entry.second.second;
  ASSERT_EQ(effects.size(), showing) << "one effect on each showing element button";
  for (GameObject* effect : effects) {
    EXPECT_FALSE(effect->GetComponent<UiParticleSystem>()->isPlaying()) << "quiet until then";
  }
  h.Do("click btnX2Element\nframes 3");
  for (GameObject* effect : effects) {
    auto& sparks = *effect->GetComponent<UiParticleSystem>();
    EXPECT_TRUE(sparks.isPlaying());
    ASSERT_GT(sparks.particleCount(), 0);
    EXPECT_NE(sparks.particles()[0].position, sparks.particles()[1].position) << "flying apart";
  }
  h.Do("seconds 2");
  for (GameObject* effect : effects) {
    EXPECT_EQ(effect->GetComponent<UiParticleSystem>()->particleCount(), 0) << "a one-shot";
  }
}

TEST_F(RewardX2ElementTest, WithoutANetworkTheButtonIsOffAndSaysSo) {
  Enter("212", false);
  EXPECT_TRUE(h.log.Contains("Error. Check internet connection!"));
  EXPECT_FALSE(h.Object("btnX2Element").GetComponent<Button>()->interactable);
  auto before = Stocks();
  h.Refusal("click btnX2Element");
  h.Do("frames 1");
  EXPECT_EQ(Stocks(), before);
}

}  // namespace
