#include "content/stage/scripted_runners.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/stage/characters.h"
#include "content/stage/stage_parts.h"
#include "game/level/player_ai_controller.h"
#include "game/level/player_anim_controller.h"
#include "game/level/player_controller.h"
#include "tests/support/harness.h"

using namespace engine;
using game::PlayerAIController;
using game::PlayerAnimController;
using game::PlayerController;
using testsupport::Harness;

namespace {

// Frames of exactly one physics step each, so that every frame is one step and then one Update.
constexpr const char* kStep = "frames 1 0.02";

class ScriptedRunnersTest : public ::testing::Test {
 protected:
  // A stage of its own: a floor from -2 to 20 and whatever the case puts on it.
  void Stage(std::function<void()> extra) {
    h.engine.RegisterScene("Lab", [extra] {
      content::BuildCamera(-2, -1, 20, 8);
      content::BuildGround(-2, -1, 20, 0);
      extra();
    });
    h.Do("scene Lab");
  }
  bool StepUntil(const std::function<bool()>& condition, int steps) {
    for (int i = 0; i < steps; ++i) {
      h.Do(kStep);
      if (condition()) return true;
    }
    return false;
  }
  PlayerAIController& ai() { return h.Find<PlayerAIController>(); }
  PlayerAnimController& shown() { return h.Find<PlayerAnimController>(); }
  PlayerController& runner() { return h.Find<PlayerController>(); }
  float X(const Component& c) { return c.transform().position().x; }

  Harness h;
};

TEST_F(ScriptedRunnersTest, AWalkerTheSceneLeavesStillStandsIdle) {
  Stage([] {
    content::BuildAiRunner({0, 0}, false);
    content::BuildBlock("Post", "Untagged", 1.2f, 0, 1.7f, 2);  // in the ray's reach
  });
  for (int i = 0; i < 50; ++i) {
    h.Do(kStep);
    ASSERT_EQ(shown().currentState, "idle") << "step " << i;
  }
  EXPECT_NEAR(X(ai()), 0, 1e-4f);
  EXPECT_FALSE(ai().isMoving);
  EXPECT_EQ(shown().currentAnimation, "idle");
  EXPECT_EQ(h.log.Count("Untagged"), 0) << "the post in its ray did not stop it";
}

TEST_F(ScriptedRunnersTest, AWalkerWalksAlongItsOwnRightAxisAndShowsRun) {
  Stage([] { content::BuildAiRunner({0, 0}, true); });
  h.Do("frames 25 0.02");
  EXPECT_NEAR(X(ai()), 1.0f, 1e-3f);  // 25 steps of 0.02 s at 2 units a second
  EXPECT_EQ(shown().currentState, "run");
  ai().transform().SetEulerAngles({0, -180, 0});
  h.Do("frames 25 0.02");
  EXPECT_NEAR(X(ai()), 0.0f, 1e-3f);
}

// The post stops it once: one log line of its tag, the cat switched off, the win shown; from
// then on the physics step shows the jump if it ever bounced, else the idle.
class WalkerStopTest : public ScriptedRunnersTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WalkerStopTest, AWalkerStopsForGoodAtAnythingButTheCat) {
  const bool bounce = GetParam();
  const char* after = bounce ? "jump" : "idle";
  Stage([bounce] {
    if (bounce) content::BuildBounceZone(1, 2, 0);
    content::BuildBlock("Post", "Post", 7, 0, 7.5f, 3);
    content::BuildCat({12, 0});
    content::BuildAiRunner({0, 0}, true);
  });
  ASSERT_TRUE(StepUntil([&] { return !ai().isMoving; }, 400));
  EXPECT_EQ(ai().isJumping, bounce);
  EXPECT_EQ(shown().currentState, "win") << "the frame it stops";
  EXPECT_EQ(GameObject::FindWithTag("cat"), nullptr) << "the cat is switched off";
  float x = X(ai());
  EXPECT_NEAR(x, 7 - 0.55f - 1.0f, 0.05f) << "the ray meets the post a ray's length ahead";
  for (int i = 0; i < 60; ++i) {
    h.Do(kStep);
    ASSERT_EQ(shown().currentState, after) << "step " << i;
  }
  EXPECT_FALSE(ai().isMoving);
  EXPECT_NEAR(X(ai()), x, 1e-4f);
  EXPECT_EQ(h.log.Count("Post"), 1);
}

INSTANTIATE_TEST_SUITE_P(BouncedOrNot, WalkerStopTest, ::testing::Bool());

TEST_F(ScriptedRunnersTest, ABounceGivesTheWalkerItsJumpSpeedAndItWalksOnThroughTheAir) {
  Stage([] {
    content::BuildBounceZone(1, 2, 0);
    content::BuildAiRunner({0, 0}, true);
  });
  ASSERT_TRUE(StepUntil([&] { return ai().isJumping; }, 100));
  Rigidbody2D& body = *ai().rb;
  EXPECT_NEAR(body.velocity().y, 7.0f, 0.3f);
  EXPECT_NEAR(body.velocity().x, 0, 1e-4f);
  float x = X(ai());
  h.Do("frames 10 0.02");
  EXPECT_GT(ai().transform().position().y, 0.5f);
  EXPECT_NEAR(X(ai()), x + 0.4f, 1e-3f);
  EXPECT_EQ(shown().currentState, "run");
}

// The ray runs towards +X whichever way it faces: once turned, it starts behind the walker and
// crosses its body, which the content keeps out of the ray's layers, so the walker walks away.
TEST_F(ScriptedRunnersTest, TheCatTurnsTheWalkerWhichWalksBackWithoutStoppingOnItself) {
  Stage([] {
    content::BuildCat({4, 0.5f});  // raised into the ray's height
    content::BuildAiRunner({0, 0}, true);
  });
  ASSERT_TRUE(StepUntil([&] { return !ai().moveOn; }, 200));
  EXPECT_EQ(ai().transform().eulerAngles(), Vector3(0, -180, 0));
  float x = X(ai());
  h.Do("frames 25 0.02");
  EXPECT_TRUE(ai().isMoving);
  EXPECT_NE(GameObject::FindWithTag("cat"), nullptr);
  EXPECT_NEAR(X(ai()), x - 1.0f, 0.05f);
  EXPECT_EQ(shown().currentState, "run");
}

TEST_F(ScriptedRunnersTest, ARunnerRunsTowardsPlusXFromItsFirstFrameWhateverItsFacing) {
  Stage([] { content::BuildScriptedRunner({0, 0}); });
  h.Do("frames 25 0.02");
  EXPECT_EQ(runner().currentState, "run");
  EXPECT_EQ(runner().currentAnimation, "run");
  EXPECT_EQ(runner().rb->velocity(), Vector2(2, 0));
  // About 0.04 a step; the floor's friction takes a little of each.
  EXPECT_NEAR(X(runner()), 1.0f, 0.1f);
  runner().transform().SetEulerAngles({0, -180, 0});
  runner().moveOn = false;
  float x = X(runner());
  h.Do("frames 25 0.02");
  EXPECT_NEAR(X(runner()) - x, 1.0f, 0.1f);
  EXPECT_FALSE(runner().moveOn);
}

// The run is started once and then left to loop, not restarted every frame.
TEST_F(ScriptedRunnersTest, TheRunLoopsOnFromItsOneStart) {
  Stage([] { content::BuildScriptedRunner({0, 0}); });
  h.Do("frames 50 0.02");
  TrackEntry* track = runner().skeletonAnimation->animationState().GetCurrent(0);
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->animation().name(), "run");
  EXPECT_NEAR(track->trackTime(), 49 * 0.02f, 0.03f);
}

// Its velocity has no vertical part, set every frame: off the ground it sinks by one step's
// gravity at a time instead of falling.
TEST_F(ScriptedRunnersTest, GravityDoesNotBuildUpBetweenFrames) {
  Stage([] { content::BuildScriptedRunner({0, 4}); });
  h.Do("frames 1 0.02");
  float y = runner().transform().position().y;
  h.Do("frames 10 0.02");
  EXPECT_EQ(runner().rb->velocity().y, 0);
  EXPECT_LT(y - runner().transform().position().y, 0.06f) << "a free fall would drop about 0.2";
  EXPECT_GT(y - runner().transform().position().y, 0.0f);
}

TEST_F(ScriptedRunnersTest, ABounceZonePlaysTheJumpOnceWithNoLiftThenTheRunAgain) {
  Stage([] {
    content::BuildBounceZone(1, 2, 0);
    content::BuildScriptedRunner({0, 0});
  });
  ASSERT_TRUE(StepUntil([&] { return runner().currentState == "jump"; }, 100));
  EXPECT_EQ(runner().previousState, "run");
  EXPECT_EQ(runner().currentAnimation, "jump");
  int steps = 0;
  for (; steps < 100 && runner().currentState == "jump"; ++steps) {
    h.Do(kStep);
    ASSERT_NEAR(runner().transform().position().y, 0, 0.02f) << "no lift, step " << steps;
  }
  // The jump lasts 0.8 s: one play, to the step.
  EXPECT_NEAR(steps, 40, 1);
  EXPECT_EQ(runner().currentState, "run");
  EXPECT_EQ(runner().currentAnimation, "run");
  h.Do("frames 60 0.02");
  EXPECT_EQ(runner().currentState, "run") << "the zone is behind it: no second jump";
}

TEST_F(ScriptedRunnersTest, AgainstAWallTheRunnerFlipsEveryFrameAndKeepsPushingTowardsPlusX) {
  Stage([] {
    content::BuildGround(5, 0, 6, 3).SetName("Wall");
    content::BuildScriptedRunner({0, 0});
  });
  // Its ray sees the wall a cell ahead and turns it; facing left, its ray no longer reaches the
  // wall until the body, still running towards +X, is against it.
  ASSERT_TRUE(StepUntil([&] { return !runner().moveOn; }, 200));
  EXPECT_LT(X(runner()), 5 - 0.4f - 0.5f);
  ASSERT_TRUE(StepUntil([&] { return X(runner()) > 5 - 0.4f - 0.05f; }, 200));
  for (int i = 0; i < 20; ++i) {
    bool facing = runner().moveOn;
    h.Do(kStep);
    ASSERT_NE(runner().moveOn, facing) << "frame " << i;
    ASSERT_EQ(runner().transform().eulerAngles(), Vector3(0, runner().moveOn ? 0.0f : -180.0f, 0));
    ASSERT_EQ(runner().rb->velocity(), Vector2(2, 0));
  }
  EXPECT_NEAR(X(runner()), 5 - 0.4f, 0.05f) << "held at the wall";
}

// A second zone met during the jump plays nothing new, and the run still comes back after it.
TEST_F(ScriptedRunnersTest, ASecondZoneDuringTheJumpKeepsTheStateToReturnTo) {
  Stage([] {
    content::BuildBounceZone(1, 2, 0);
    content::BuildBounceZone(2, 2.5f, 0);
    content::BuildScriptedRunner({0, 0});
  });
  ASSERT_TRUE(StepUntil([&] { return runner().currentState == "jump"; }, 100));
  ASSERT_TRUE(StepUntil([&] { return X(runner()) > 1.7f; }, 100));
  EXPECT_EQ(runner().currentState, "jump");
  ASSERT_TRUE(StepUntil([&] { return runner().currentState == "run"; }, 60));
  EXPECT_EQ(runner().previousState, "run");
}

// A scene setup error: each step says so in the log, and the walk itself goes on.
TEST_F(ScriptedRunnersTest, AWalkerWithNoRunnerAnimationToDriveSaysSoEachStep) {
  Stage([] {
    content::BuildAiRunner({0, 0}, true);
    Destroy(*FindObjectOfType<PlayerAnimController>());
  });
  h.log.Take();
  h.Do("frames 10 0.02");
  EXPECT_EQ(h.log.Count("no runner animation (PlayerAnimController)"), 10);
  EXPECT_GT(X(ai()), 0.3f);
}

// The demo scene that carries both: each ends as its lane says.
TEST_F(ScriptedRunnersTest, TheDemoSceneShowsBothAtWork) {
  h.Do(std::string("scene ") + content::kDemoSceneName + "\nseconds 8");
  EXPECT_FALSE(ai().isMoving);
  EXPECT_TRUE(ai().isJumping);
  EXPECT_EQ(shown().currentState, "jump");
  EXPECT_EQ(GameObject::FindWithTag("cat"), nullptr);
  EXPECT_NEAR(X(runner()), 13 - 0.4f, 0.05f);
  EXPECT_EQ(runner().currentState, "run");
  EXPECT_EQ(h.log.Count("Untagged"), 1);
}

}  // namespace
