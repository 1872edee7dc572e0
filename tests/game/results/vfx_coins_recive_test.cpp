/*
 * Checks a burst of coins that fly from a screen point to the coin bar, drawn from a fixed pool of
 * sprites. BuildBurst registers the coin template, loads a scene with the bar and the burst, and
 * runs one frame, which builds the pool. The tests then call AnimationCoins and step time in
 * tenths of a second. A coin in flight is an active child of the burst, while coinsQueue holds the
 * idle ones, so a landing shows both as a coin switched off and as a longer queue.
 */
#include "game/results/vfx_coins_recive.h"

#include <gtest/gtest.h>

#include <set>

#include "results_fixture.h"

using namespace engine;
using game::VFXCoinsRecive;
using resultstest::ResultsTest;

namespace {

constexpr const char* kCoinTemplate = "Prefabs/Test/Coin";
// Seconds per frame: a flight of 0.5 s is still under way after four such frames and lands on the
// fifth.
constexpr float kTenth = 0.1f;

// The cast is unchecked, so the object must have been created with a RectTransform.
Vector2 Center(const GameObject& object) {
  return static_cast<const RectTransform&>(object.transform()).screenRect().center();
}

// Builds the scene and reads the pool back through the burst's children. BuildBurst, or a scene
// builder that sets burst, has to run before Coins or Flying, as both go through that pointer.
class CoinBurstTest : public ResultsTest {
 protected:
  // The coin bar near the top right of a persistent-looking layer, and the burst over the whole
  // screen of a level's layer, both pivoted at the screen's centre.
  void BuildBurst(int maxCoins, float duration = 0.5f, float spreadX = 0, float spreadY = 0) {
    engine.RegisterTemplate(kCoinTemplate, []() -> GameObject& {
      GameObject& coin = GameObject::CreateWith<RectTransform>("Coin");
      auto& rect = static_cast<RectTransform&>(coin.transform());
      rect.sizeDelta = {60, 60};
      rect.SetAnchors({0, 0}, {0, 0});  // the burst puts its coins where it needs them
      coin.AddComponent<Image>();
      return coin;
    });
    // The parameters are captured by value, so the builder holds its own copies whenever the scene
    // runs it; this is captured to hand the burst back to the test.
    Load(AddScene("Level", [=, this] {
      GameObject& coins = GameObject::CreateWith<RectTransform>("CanvasCoins");
      coins.AddComponent<Canvas>();
      static_cast<RectTransform&>(coins.transform()).Fill();
      GameObject& bar = GameObject::CreateWith<RectTransform>("CoinsBar");
      bar.transform().SetParent(&coins.transform(), false);
      auto& barRect = static_cast<RectTransform&>(bar.transform());
      barRect.SetAnchors({1, 1}, {1, 1});
      barRect.anchoredPosition = {-170, -110};
      barRect.sizeDelta = {260, 100};
      bar.AddComponent<Image>();

      GameObject& canvas = GameObject::CreateWith<RectTransform>("CanvasBurst");
      canvas.AddComponent<Canvas>().sortingOrder = 50;
      static_cast<RectTransform&>(canvas.transform()).Fill();
      GameObject& object = GameObject::CreateWith<RectTransform>("CoinBurst");
      object.transform().SetParent(&canvas.transform(), false);
      static_cast<RectTransform&>(object.transform()).Fill();
      burst = &object.AddComponent<VFXCoinsRecive>();
      burst->prefabCoins = kCoinTemplate;
      burst->maxCoins = maxCoins;
      // With the shortest and longest time equal, the random flight time can only be the given
      // duration, so landings fall on a known frame.
      burst->minAnimDuaration = burst->maxAnimDuaration = duration;
      burst->ease = Ease::Linear;
      burst->spreadX = spreadX;
      burst->spreadY = spreadY;
    }));
    // The burst makes its pool on its first frame, so the fields above have to be set before this
    // and AnimationCoins called after it.
    Frames(1, kTenth);
  }

  // Idle and flying coins alike, in child order.
  std::vector<GameObject*> Coins() const {
    std::vector<GameObject*> coins;
    for (Transform* child : burst->transform().children()) coins.push_back(&child->gameObject());
    return coins;
  }
  // Each active coin adds one, since the bool counts as 0 or 1.
  int Flying() const {
    int n = 0;
    for (GameObject* coin : Coins()) n += coin->activeSelf();
    return n;
  }

  VFXCoinsRecive* burst = nullptr;
  Vector3 start{100, 200, 0};  // screen pixels, low on the left
};

TEST_F(CoinBurstTest, ThePoolIsBuiltIdleOnTheFirstFrameAndAimsAtTheCoinBar) {
  BuildBurst(6);
  EXPECT_EQ(Coins().size(), 6u);
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(burst->coinsQueue.size(), 6u);
  ASSERT_TRUE(burst->targetObj);
  EXPECT_EQ(burst->targetObj->name(), "CoinsBar");
}

TEST_F(CoinBurstTest, CoinsStartAtThePointAndLandOnTheBarThenGoBackToThePool) {
  BuildBurst(3);
  burst->AnimationCoins(start, 3);
  EXPECT_EQ(Flying(), 3);
  // A coin leaves the queue when it is taken for a flight, so three coins out of three leave it
  // empty.
  EXPECT_TRUE(burst->coinsQueue.empty());
  for (GameObject* coin : Coins()) {
    EXPECT_NEAR(Center(*coin).x, start.x, 1e-3f);
    EXPECT_NEAR(Center(*coin).y, start.y, 1e-3f);
  }
  // 0.4 s of a 0.5 s flight.
  Frames(4, kTenth);
  EXPECT_EQ(Flying(), 3) << "still on the way";
  Vector2 bar = Center(*GameObject::Find("CoinsBar"));
  Frames(1, kTenth);
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(burst->coinsQueue.size(), 3u);
  // The landed coins are inactive but keep the place they landed at, so their centres can still be
  // compared with the bar's.
  for (GameObject* coin : Coins()) {
    EXPECT_NEAR(Center(*coin).x, bar.x, 1e-2f);
    EXPECT_NEAR(Center(*coin).y, bar.y, 1e-2f);
  }
}

// A coin flies by the burst's ease: halfway through an InQuad flight it has come a quarter of
// the way.
TEST_F(CoinBurstTest, CoinsFlyByTheBurstsEase) {
  BuildBurst(1, 1.0f);
  // Set after the pool is built: the ease belongs to the flight, not to the making of the coins.
  burst->ease = Ease::InQuad;
  burst->AnimationCoins(start, 1);
  Vector2 from = Center(*Coins()[0]);
  Vector2 bar = Center(*GameObject::Find("CoinsBar"));
  // Five tenths of a 1 s flight is the halfway point, and InQuad squares it: 0.5 * 0.5 = 0.25.
  Frames(5, kTenth);
  Vector2 at = Center(*Coins()[0]);
  EXPECT_NEAR(at.x, from.x + (bar.x - from.x) * 0.25f, 1e-2f);
  EXPECT_NEAR(at.y, from.y + (bar.y - from.y) * 0.25f, 1e-2f);
}

TEST_F(CoinBurstTest, ABurstLargerThanTheIdlePoolMovesFewerAndABusyPoolMovesNone) {
  BuildBurst(4);
  burst->AnimationCoins(start, 10);
  EXPECT_EQ(Flying(), 4);
  // 0.2 s into flights of 0.5 s, so the four coins are all busy when the second burst is asked
  // for.
  Frames(2, kTenth);
  std::vector<Vector2> before;
  for (GameObject* coin : Coins()) before.push_back(Center(*coin));
  // Starts far from the first burst, so a coin taken again would jump there. No frame runs before
  // the second reading, which is why the positions must match exactly.
  burst->AnimationCoins({900, 900, 0}, 5);
  std::vector<Vector2> after;
  for (GameObject* coin : Coins()) after.push_back(Center(*coin));
  EXPECT_EQ(after, before) << "no flying coin is taken again";
  EXPECT_EQ(Coins().size(), 4u) << "none made";
}

TEST_F(CoinBurstTest, TheSameSpritesComeBackAndFlyAgain) {
  BuildBurst(2);
  std::vector<GameObject*> built = Coins();
  // Sets compare which sprites there are and leave their order aside.
  std::set<GameObject*> pool(built.begin(), built.end());
  for (int round = 0; round < 3; ++round) {
    burst->AnimationCoins(start, 2);
    EXPECT_EQ(Flying(), 2) << "round " << round;
    Frames(5, kTenth);
    EXPECT_EQ(Flying(), 0);
  }
  std::vector<GameObject*> now = Coins();
  EXPECT_EQ(std::set<GameObject*>(now.begin(), now.end()), pool);
  std::set<GameObject*> queued;
  // Emptying the queue is the way to read it, and leaves the burst without idle coins, so this
  // comes last.
  while (!burst->coinsQueue.empty()) {
    queued.insert(burst->coinsQueue.front().get());
    burst->coinsQueue.pop();
  }
  EXPECT_EQ(queued, pool);
}

TEST_F(CoinBurstTest, ABurstStartedWhilePausedStillLands) {
  BuildBurst(2);
  Time::SetTimeScale(0);
  burst->AnimationCoins(start, 2);
  // The frames still pass 0.5 s of real time, and the coins land with the time scale at 0, so
  // flights do not run on game time.
  Frames(5, kTenth);
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(burst->coinsQueue.size(), 2u);
  // The time scale is global; put back so that what runs next is not paused.
  Time::SetTimeScale(1);
}

TEST_F(CoinBurstTest, EachCoinScattersByItsOwnDrawsOfXThenYThenFlightTime) {
  BuildBurst(4, 0.5f, 100, 50);
  // Lowered below the longest time of 0.5 so that the flight time is a real draw between the two.
  burst->minAnimDuaration = 0.2f;
  Random::InitState(42);
  burst->AnimationCoins(start, 10);  // four coins, so twelve draws
  // The thirteenth value after the seed, which marks how many draws the burst made.
  float afterBurst = Random::value();

  // The same seed replays the same sequence, so the loop below can work out each coin's offset by
  // itself.
  Random::InitState(42);
  // The spread is in canvas units and the centres in screen pixels: at a scale factor of 2, an
  // offset of 30 would show as 60 pixels.
  float k = GameObject::Find("CanvasBurst")->GetComponent<Canvas>()->scaleFactor();
  for (GameObject* coin : Coins()) {  // the pool's order is the queue's
    float dx = Random::Range(-100.0f, 100.0f);
    float dy = Random::Range(-50.0f, 50.0f);
    // The flight time is not checked, but its draw has to be made, or the next coin's x would be
    // compared with the wrong value.
    Random::Range(0.2f, 0.5f);
    Vector2 c = Center(*coin);
    EXPECT_NEAR(c.x, start.x + dx * k, 1e-3f);
    EXPECT_NEAR(c.y, start.y + dy * k, 1e-3f);
  }
  // Six of the ten coins asked for had no sprite; a draw for any of them would shift this value.
  EXPECT_EQ(Random::value(), afterBurst) << "no draws for the coins that found no sprite";
}

TEST_F(CoinBurstTest, WithoutACoinBarTheBurstSaysSoAndShowsNothing) {
  engine.RegisterTemplate(
      kCoinTemplate, []() -> GameObject& { return GameObject::CreateWith<RectTransform>("Coin"); });
  // The scene has the burst but no CoinsBar, so the search for its target fails on the first
  // frame.
  Load(AddScene("Bare", [this] {
    GameObject& object = GameObject::CreateWith<RectTransform>("CoinBurst");
    burst = &object.AddComponent<VFXCoinsRecive>();
    burst->prefabCoins = kCoinTemplate;
  }));
  Frames(1);
  EXPECT_TRUE(log.Contains("No active object named CoinsBar"));
  // The call must be harmless without a target: no coin becomes active.
  burst->AnimationCoins(start, 5);
  EXPECT_EQ(Flying(), 0);
}

}  // namespace
