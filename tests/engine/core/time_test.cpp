#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class StepCounter : public Component {
 public:
  int steps = 0;
  float stepLength = 0;
  void FixedUpdate() override {
    ++steps;
    stepLength = Time::deltaTime();
  }
};

class TimeTest : public EngineTest {
 protected:
  TimeTest() {
    Load(AddScene("s", [] { GameObject::Create("a").AddComponent<StepCounter>(); }));
    counter = FindObjectOfType<StepCounter>();
  }
  StepCounter* counter = nullptr;
};

TEST_F(TimeTest, FixedStepsFollowGameTimeInStepsOf20Milliseconds) {
  Frames(60);  // one second
  EXPECT_EQ(counter->steps, 50);
  EXPECT_FLOAT_EQ(counter->stepLength, 0.02f);
  Time::SetTimeScale(0.5f);
  Frames(60);
  EXPECT_EQ(counter->steps, 75);
  Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(counter->steps, 75);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), kFrame);
}

TEST_F(TimeTest, ALongFrameIsClampedSoTheGameDoesNotLeap) {
  Frames(1, 5.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kMaximumDeltaTime);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 5.0f);
  EXPECT_EQ(counter->steps, 16);
}

TEST_F(TimeTest, TheLongestFramesAtTimeScaleOneLoseNoStepsToTheCap) {
  Frames(3, 5.0f);  // three clamped frames: one second of game time
  EXPECT_EQ(counter->steps, 50);
}

// However far a frame's scaled time reaches, it runs the capped number of steps and drops the
// rest of its debt, so the next ordinary frame is ordinary again.
class FixedStepCapTest : public TimeTest, public ::testing::WithParamInterface<float> {};

TEST_P(FixedStepCapTest, AFrameRunsAtMostTheCappedStepsAndDropsTheRest) {
  Time::SetTimeScale(GetParam());
  Frames(1);
  EXPECT_EQ(counter->steps, Time::kMaximumFixedSteps);
  Time::SetTimeScale(1);
  Frames(1);
  EXPECT_LE(counter->steps, Time::kMaximumFixedSteps + 1);
  EXPECT_TRUE(std::isfinite(Time::time()));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FixedStepCapTest, ::testing::Values(1000.0f, 1e20f));

}  // namespace
