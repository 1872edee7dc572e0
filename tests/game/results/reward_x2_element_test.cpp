/*
 * Checks the level button that adds two tiles to each element button on show, and the particle
 * effects that go with it. The tests enter a small level written here, press the button through
 * harness scripts, and compare snapshots of every element button's stock and visibility taken
 * before and after. Hidden buttons are kept in the snapshots, because the reward must leave them
 * alone. Effects are found by their tag, which is the only link between them and the reward.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/level/element_btn_controller.h"
#include "game/results/reward_x2_element_controller.h"
#include "platform/engine/particles.h"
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
  // Both the network state and the level text have to be in place before the scene command, which
  // loads the level under the name registered here.
  void Enter(const std::string& level, bool online) {
    Network::SetReachabilityOverride(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                            : NetworkReachability::NotReachable);
    leveltest::RegisterLevel(h, level, kLevel);
    h.Do("scene " + level + "\nframes 2");
  }
  // Every element button's stock by its object's name, with whether it is showing.
  std::map<std::string, std::pair<int, bool>> Stocks() {
    std::map<std::string, std::pair<int, bool>> stocks;
    // Passing true brings in inactive objects as well; without it the kind with no stock would be
    // missing and nothing would show that it stays unchanged.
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
    // A showing button that starts at 3 must read 5 here and 7 after the second press, while a
    // hidden one keeps its count.
    EXPECT_EQ(count, before[name].first + (showing ? 2 : 0)) << name;
  }
  h.Do("click btnX2Element\nframes 1");
  // Still measured from the first snapshot, so the 4 is two presses of 2 adding up.
  for (const auto& [name, stock] : Stocks()) {
    EXPECT_EQ(stock.first, before[name].first + (stock.second ? 4 : 0)) << name;
  }
}

// Sparks over the badge of every button that got the tiles, and only there.
TEST_F(RewardX2ElementTest, EachShowingButtonsBadgeSparksWhenTheRewardRuns) {
  Enter("212", true);
  // These pointers are held across the script calls below, which is sound only because no command
  // in this test leaves the level.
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
  EXPECT_FALSE(h.Object("btnX2Element").GetComponent<Button>()->interactable);
  auto before = Stocks();
  h.Do("tap btnX2Element");
  // Compares visibility along with the counts, so a press that merely showed or hid a button would
  // fail too.
  EXPECT_EQ(Stocks(), before);
  // Other buttons of the level say the same line: a second one of these, started now, must add
  // its own.
  const int said = h.log.Count("Error. Check internet connection!");
  GameObject& another = GameObject::CreateWith<RectTransform>("AnotherX2Element");
  another.AddComponent<Button>();
  another.AddComponent<game::RewardX2ElementController>();
  // The new controller gets a frame to start in, with the offline override from entering the level
  // still in force.
  h.Do("frames 1");
  EXPECT_EQ(h.log.Count("Error. Check internet connection!"), said + 1);
}

// Every effect tagged for the element buttons plays with the reward, whichever kind it is.
TEST_F(RewardX2ElementTest, EachPressPlaysEveryElementEffect) {
  Enter("212", true);
  // Both effects are created and tagged after the level has started, so a list of effects gathered
  // at the start would miss them: the tag has to be looked up later. One is a UI particle system
  // and the other a plain one, two component types that the reward must both handle.
  GameObject& ui = GameObject::CreateWith<RectTransform>("UiEffect");
  ui.SetTag("effectElement");
  auto& uiParticles = ui.AddComponent<UiParticleSystem>();
  GameObject& world = GameObject::Create("WorldEffect");
  world.SetTag("effectElement");
  auto& worldParticles = world.AddComponent<ParticleSystem>();
  h.Do("frames 1");
  ASSERT_FALSE(uiParticles.isPlaying());
  ASSERT_FALSE(worldParticles.isPlaying());
  h.Do("click btnX2Element\nframes 1");
  EXPECT_TRUE(uiParticles.isPlaying());
  EXPECT_TRUE(worldParticles.isPlaying());
}

}  // namespace
