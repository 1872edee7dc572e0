// Objects with a clock of their own: one that fades away after its lifetime, one that switches
// another off after a delay, and the switch that starts a level's clocks when the run begins.

#include <gtest/gtest.h>

#include "game/level/auto_destroy.h"
#include "game/level/destroy_game_object.h"
#include "game/level/player_anim_controller.h"
#include "game/level/switch_on_at_play.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;
using game::AutoDestroy;
using game::DestroyGameObject;

namespace {

constexpr Color kTint{0.2f, 0.4f, 0.6f, 1};

class TimedObjectsTest : public EngineTest {
 protected:
  ~TimedObjectsTest() override { Time::SetTimeScale(1); }

  // A sprite with the default lifetime, or without a sprite when `withSprite` is false.
  void BuildFading(bool withSprite = true) {
    AddScene("Stage", [this, withSprite] {
      GameObject& block = GameObject::Create("Block");
      if (withSprite) block.AddComponent<SpriteRenderer>().color = kTint;
      fading = block.AddComponent<DestroyGameObject>().ref<DestroyGameObject>();
      object = block.ref();
    });
    Load(0);
  }
  float scale() { return object->transform().localScale().x; }
  // Frames until the object is gone, at most `limit`.
  int FramesUntilGone(int limit) {
    for (int n = 1; n <= limit; ++n) {
      Frames(1);
      if (!object) return n;
    }
    return -1;
  }

  Ref<GameObject> object;
  Ref<DestroyGameObject> fading;
};

TEST_F(TimedObjectsTest, AFadingObjectStartsAtItsLifetimeAndIsGoneFiveSecondsLater) {
  BuildFading();
  Frames(299);  // the first frame started it: 298 frames, just under 5 s, have passed since
  EXPECT_FALSE(fading->dying);
  EXPECT_EQ(scale(), 1);
  Frames(3);
  ASSERT_TRUE(fading->dying);
  // At once a quarter of its size and alpha, its own colour kept.
  EXPECT_NEAR(scale(), 0.25f, 0.002f);
  Color c = object->GetComponent<SpriteRenderer>()->color;
  EXPECT_NEAR(c.a, 0.25f, 0.002f);
  EXPECT_EQ(c.r, kTint.r);
  EXPECT_EQ(c.g, kTint.g);
  EXPECT_EQ(c.b, kTint.b);
  EXPECT_EQ(fading->color, kTint);
  Frames(150);  // 2.5 s: half way
  EXPECT_NEAR(scale(), 0.125f, 0.002f);
  EXPECT_NEAR(object->GetComponent<SpriteRenderer>()->color.a, 0.125f, 0.002f);
  int rest = FramesUntilGone(400);
  EXPECT_NEAR(rest, 150, 3);  // 5 s in all after the drop
}

TEST_F(TimedObjectsTest, APausedGameHoldsBothTheLifetimeAndTheFade) {
  BuildFading();
  Frames(200);
  Time::SetTimeScale(0);
  Frames(600);  // ten seconds paused
  EXPECT_FALSE(fading->dying);
  Time::SetTimeScale(1);
  Frames(102);
  ASSERT_TRUE(fading->dying);
  float held = scale();
  Time::SetTimeScale(0);
  Frames(600);
  ASSERT_TRUE(object);
  EXPECT_EQ(scale(), held);
  Time::SetTimeScale(1);
  EXPECT_NEAR(FramesUntilGone(400), 300, 3);
}

TEST_F(TimedObjectsTest, AnObjectWithoutASpriteStillShrinksAndGoes) {
  BuildFading(false);
  Frames(302);
  EXPECT_FALSE(fading->sprite);
  EXPECT_NEAR(scale(), 0.25f, 0.002f);
  EXPECT_NEAR(FramesUntilGone(400), 300, 3);
  EXPECT_FALSE(log.Contains("Error"));
}

TEST_F(TimedObjectsTest, ALongerLifetimeWaitsLongerAndTheFadeRunsOnce) {
  AddScene("Stage", [this] {
    GameObject& block = GameObject::Create("Block");
    auto& d = block.AddComponent<DestroyGameObject>();
    d.LifeTime = 8;
    fading = d.ref<DestroyGameObject>();
    object = block.ref();
  });
  Load(0);
  int frames = 0;
  while (!fading->dying && frames < 1000) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 481, 2);  // 8 s after the first frame
  Frames(60);
  // One fade, not one per frame after the lifetime: it has lost a second's worth.
  EXPECT_NEAR(scale(), 0.2f, 0.002f);
}

// ---- Switching off ----

class SwitchOffTest : public EngineTest {
 protected:
  ~SwitchOffTest() override { Time::SetTimeScale(1); }
  void Build(float delay) {
    AddScene("Stage", [this, delay] {
      GameObject& gate = GameObject::Create("Gate");
      GameObject& timer = GameObject::Create("Timer");
      auto& a = timer.AddComponent<AutoDestroy>();
      a.objectDes = gate.ref();
      a.timeDes = delay;
      object = gate.ref();
      timerObject = timer.ref();
    });
    Load(0);
  }
  Ref<GameObject> object;
  Ref<GameObject> timerObject;
};

TEST_F(SwitchOffTest, SwitchesItsObjectOffAfterTheDelayInGameTimeAndDestroysNothing) {
  Build(2);
  Frames(100);
  Time::SetTimeScale(0);
  Frames(600);
  EXPECT_TRUE(object->activeSelf());  // paused: the delay stands still
  Time::SetTimeScale(1);
  Frames(18);
  EXPECT_TRUE(object->activeSelf());
  Frames(3);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_TRUE(object);  // off, not destroyed
  EXPECT_FALSE(object->destroyed());
  EXPECT_TRUE(timerObject->activeSelf());
}

TEST_F(SwitchOffTest, SwitchesOffOnceAndLeavesAnObjectSwitchedBackOnAlone) {
  Build(1);
  Frames(65);
  ASSERT_FALSE(object->activeSelf());
  object->SetActive(true);
  Frames(300);
  EXPECT_TRUE(object->activeSelf());
}

TEST_F(SwitchOffTest, ATimerOnItsOwnObjectSwitchesThatOff) {
  AddScene("Stage", [this] {
    GameObject& gate = GameObject::Create("Gate");
    auto& a = gate.AddComponent<AutoDestroy>();
    a.objectDes = gate.ref();
    a.timeDes = 0.5f;
    object = gate.ref();
  });
  Load(0);
  Frames(32);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_FALSE(log.Contains("Error"));
}

// ---- Clocks that start with the run ----

TEST_F(TimedObjectsTest, ClocksSwitchedOnAtPlayCountFromTheMomentTheRunnerSetsOff) {
  Ref<game::PlayerAnimController> runner;
  Ref<GameObject> gate;
  AddScene("Stage", [&] {
    // Only the flag matters here: the runner's own calls are not what is tested.
    GameObject& r = GameObject::Create("Runner");
    auto& controller = r.AddComponent<game::PlayerAnimController>();
    controller.SetEnabled(false);
    runner = controller.ref<game::PlayerAnimController>();

    GameObject& block = GameObject::Create("Block");
    auto& d = block.AddComponent<DestroyGameObject>();
    d.SetEnabled(false);
    fading = d.ref<DestroyGameObject>();
    object = block.ref();
    GameObject& g = GameObject::Create("Gate");
    auto& a = g.AddComponent<AutoDestroy>();
    a.objectDes = g.ref();
    a.timeDes = 1;
    a.SetEnabled(false);
    gate = g.ref();

    auto& start = GameObject::Create("Clocks").AddComponent<game::SwitchOnAtPlay>();
    start.components = {d.ref(), a.ref()};
  });
  Load(0);
  Frames(600);  // ten seconds of laying tiles
  EXPECT_FALSE(fading->dying);
  EXPECT_TRUE(gate->activeSelf());
  runner->isMoving = true;
  Frames(58);
  EXPECT_TRUE(gate->activeSelf());
  Frames(4);
  EXPECT_FALSE(gate->activeSelf());
  Frames(236);
  EXPECT_FALSE(fading->dying);
  Frames(4);
  EXPECT_TRUE(fading->dying);
}

}  // namespace
