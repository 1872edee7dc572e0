/*
 * Checks the gateway that rewards and interstitials pass through, and two kinds of button that
 * call it when pressed. Small scenes built in code hold a gateway and a button; a click reaches
 * the button's component, and the gateway's log line shows whether the press got through. A frame
 * must run between loading a scene and the first click, because the component adds its handler
 * then. The gateway outlives scene loads, so later scenes in a test run on the first one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/results/adscontroll.h"
#include "game/results/button_interstitial_ads.h"
#include "game/results/interstitial_ads_button_block_time.h"
#include "platform/engine.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using game::Adscontroll;
using game::ButtonInterstitialADs;
using game::InterstitialAdsButtonBlockTime;

namespace {

class RewardGatewayTest : public enginetest::EngineTest {
 protected:
  static void BuildGateway(const char* name) {
    GameObject::Create(name).AddComponent<Adscontroll>();
  }
};

TEST_F(RewardGatewayTest, ARewardRunsAtOnceInOrderBeforeSuccessIsReported) {
  Load(AddScene("Menu", [] { BuildGateway("Ads"); }));
  std::vector<std::string> calls;
  Event<> onRewarded;
  onRewarded.AddListener([&] { calls.push_back("grant"); });
  onRewarded.AddListener([&] { calls.push_back("burst"); });
  Event<> onClosed;
  onClosed.AddListener([&] { calls.push_back("closed"); });

  // The reward listeners run inside the call, in the order they were added, which is why
  // "returned" comes last. The closed event is passed too but is not raised: "closed" is missing
  // from both expected lists.
  bool shown = Adscontroll::instance->ShowRewardedAd(onRewarded, &onClosed);
  calls.push_back("returned");
  EXPECT_TRUE(shown);
  EXPECT_EQ(calls, (std::vector<std::string>{"grant", "burst", "returned"}));

  calls.clear();
  Event<> onInter;
  onInter.AddListener([&] { calls.push_back("inter"); });
  EXPECT_TRUE(Adscontroll::instance->ShowIntersitialAd(onInter, &onClosed));
  EXPECT_EQ(calls, (std::vector<std::string>{"inter"}));
}

TEST_F(RewardGatewayTest, TheFirstGatewayStaysAndALaterCopyTakesItselfOut) {
  int menu = AddScene("Menu", [] { BuildGateway("FirstAds"); });
  int level = AddScene("1", [] { BuildGateway("LaterAds"); });
  Load(menu);
  Adscontroll* first = Adscontroll::instance.get();
  ASSERT_NE(first, nullptr);
  Load(level);
  Frames(1);  // destruction waits for the end of the frame
  EXPECT_EQ(Adscontroll::instance.get(), first);
  EXPECT_NE(GameObject::Find("FirstAds"), nullptr) << "survives the load";
  EXPECT_EQ(GameObject::Find("LaterAds"), nullptr);
  int runs = 0;
  Event<> onRewarded;
  onRewarded.AddListener([&] { ++runs; });
  EXPECT_TRUE(Adscontroll::instance->ShowRewardedAd(onRewarded));
  EXPECT_EQ(runs, 1);
}

// A button on its own object, with the scene's own wiring beside the component's.
template <class Point>
Point& BuildPointButton(int& sceneWiring, int levelBeginShowInter = 0) {
  GameObject& object = GameObject::Create("btnAds");
  // Counts presses apart from the component, so a test can tell a press that was held back from
  // one that did not arrive. The counter is captured by reference and must outlive the button.
  object.AddComponent<Button>().onClick.AddPersistentListener([&] { ++sceneWiring; });
  Point& point = object.AddComponent<Point>();
  // Discarded at compile time for the other button type, which therefore needs no such field.
  if constexpr (std::is_same_v<Point, InterstitialAdsButtonBlockTime>) {
    point.levelBeginShowInter = levelBeginShowInter;
  }
  return point;
}

TEST_F(RewardGatewayTest, EachPressOfAnInterstitialButtonPassesTheGatewayOnce) {
  int sceneWiring = 0;
  Load(AddScene("MainMenu", [&] {
    BuildGateway("Ads");
    BuildPointButton<ButtonInterstitialADs>(sceneWiring);
  }));
  Frames(1);  // the handler is added on the first frame
  Button& button = *GameObject::Find("btnAds")->GetComponent<Button>();
  button.Click();
  EXPECT_EQ(log.Count("Run interstitial ads"), 1);
  button.Click();
  button.Click();
  EXPECT_EQ(log.Count("Run interstitial ads"), 3);
  EXPECT_EQ(sceneWiring, 3);
}

// The gate is the level number, read from the scene's name at the press, not a clock.
TEST_F(RewardGatewayTest, TheBlockingButtonPassesOnlyFromItsLevelOn) {
  struct Case {
    const char* scene;
    int threshold;
    int logged;
  };
  // The threshold is inclusive: with 5, level 4 is held back and level 5 passes. "MainMenu" with
  // threshold 0 shows that a name without a number is not taken as level 0, which would pass. "-3"
  // against -5 shows that the sign is read.
  const Case cases[] = {
      {"4", 5, 0},   {"5", 5, 1},        {"12", 5, 1},
      {"1", 0, 1},   {"MainMenu", 0, 0},  // not a level: the press does nothing
      {"-3", -5, 1},
  };
  for (const Case& c : cases) {
    int sceneWiring = 0;
    Load(AddScene(c.scene, [&] {
      BuildGateway("Ads");
      BuildPointButton<InterstitialAdsButtonBlockTime>(sceneWiring, c.threshold);
    }));
    Frames(1);
    // Empties the log so that the count below covers this case's press alone.
    log.Take();
    GameObject::Find("btnAds")->GetComponent<Button>()->Click();
    EXPECT_EQ(log.Count("Run interstitial ads"), c.logged) << "scene " << c.scene;
    EXPECT_EQ(sceneWiring, 1) << "scene " << c.scene;
  }
}

// The press reads the scene at the moment of the press, so the same button across scene loads
// follows the level it is in.
TEST_F(RewardGatewayTest, TheBlockingButtonReadsTheLevelAtEachPress) {
  int sceneWiring = 0;
  int four = AddScene("4", [&] {
    BuildGateway("Ads");
    GameObject& keep =
        BuildPointButton<InterstitialAdsButtonBlockTime>(sceneWiring, 5).gameObject();
    // Carries the button, its threshold of 5 and its handler into scene "5", so the level is all
    // that differs between the two presses.
    DontDestroyOnLoad(keep);
  });
  int five = AddScene("5");
  Load(four);
  Frames(1);
  Button& button = *GameObject::Find("btnAds")->GetComponent<Button>();
  button.Click();
  EXPECT_EQ(log.Count("Run interstitial ads"), 0);
  Load(five);
  button.Click();
  EXPECT_EQ(log.Count("Run interstitial ads"), 1);
}

}  // namespace
