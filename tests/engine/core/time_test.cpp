#include <gtest/gtest.h>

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

}  // namespace
