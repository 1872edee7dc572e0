#include "tools/levelcheck/loop_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace levelcheck {
namespace {

using engine::Vector2;

// Feeds the watch one sample per step from `at(step)` and returns the first step it calls a
// repeat, or 0 when it never does.
int FirstRepeat(const std::function<RunnerSample(int)>& at, int steps) {
  LoopWatch watch;
  watch.Start(at(0));
  for (int step = 1; step <= steps; ++step) {
    if (watch.Repeats(at(step))) return step;
  }
  return 0;
}

RunnerSample At(float x, float y = 1, bool facingRight = true) { return {{x, y}, facingRight, 0}; }

TEST(LoopWatchTest, ARunnerThatStaysOnOneSpotForAWindowIsStuck) {
  auto jiggle = [](int step) { return At(3 + 0.005f * static_cast<float>(step % 3)); };
  EXPECT_EQ(FirstRepeat(jiggle, 500), LoopWatch::kStuckFrames);
}

// Out to the right and back, passing the window's first spot as it closes but walking the other
// way, on to the left: going somewhere.
TEST(LoopWatchTest, ARunnerPassingItsSpotAgainAWindowLaterIsNotStuck) {
  auto outAndBack = [](int step) {
    float out = static_cast<float>(std::min(step, 50));
    float back = static_cast<float>(std::max(step - 50, 0));
    return At(3 + 0.1f * (out - back), 1, step < 50);
  };
  EXPECT_EQ(FirstRepeat(outAndBack, 1000), 0);
}

// Bouncing on one pad for ever, higher than the stay-put distance, with no turn to repeat: each
// window ends as it began.
TEST(LoopWatchTest, ARunnerBouncingOnOneSpotIsStuckAfterAWindow) {
  auto bounce = [](int step) {
    float phase = static_cast<float>(step % 25) / 25;
    float height = 4 * phase * (1 - phase);
    return RunnerSample{{3, 1 + height}, true, 4 * (1 - 2 * phase)};
  };
  EXPECT_EQ(FirstRepeat(bounce, 1000), LoopWatch::kStuckFrames);
}

TEST(LoopWatchTest, AWalkingRunnerNeverRepeats) {
  EXPECT_EQ(FirstRepeat([](int step) { return At(0.05f * static_cast<float>(step)); }, 1000), 0);
}

// Laps of 200 steps, turning left at `right` and right again at `left`.
RunnerSample Lap(int step, float left, float right) {
  int t = step % 200;
  bool goingRight = t < 100;
  float along = static_cast<float>(goingRight ? t : 200 - t) / 100;
  return At(left + (right - left) * along, 1, goingRight);
}

TEST(LoopWatchTest, TheSameTurnTwiceRepeatsAndANewTurnDoesNot) {
  // Turns at 100 (left, x = 8) and 200 (right, x = 1); the one at 300 is the first again.
  EXPECT_EQ(FirstRepeat([](int step) { return Lap(step, 1, 8); }, 1000), 300);
  // Each lap a little wider at both ends: never the same turn.
  auto widening = [](int step) {
    float lap = static_cast<float>(step / 200);
    return Lap(step, 1 - lap, 8 + lap);
  };
  EXPECT_EQ(FirstRepeat(widening, 1000), 0);
}

}  // namespace
}  // namespace levelcheck
