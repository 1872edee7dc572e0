#include "engine/backends/sdl/frame_pacer.h"

#include <gtest/gtest.h>

using engine::FramePacer;

namespace {

constexpr double kWork = 0.004;  // a frame that took 4 ms to update and draw

TEST(FramePacerTest, WithoutVsyncFramesAreCappedNearSixtyASecond) {
  FramePacer pacer(false, 144);
  // The display's 144 Hz plays no part without vsync: 16.67 - 4 leaves 12.67 ms.
  EXPECT_NEAR(pacer.SleepAfter(kWork, false), 1.0 / 60 - kWork, 1e-9);
  EXPECT_EQ(pacer.SleepAfter(0.03, false), 0) << "a slow frame is not made slower";
}

TEST(FramePacerTest, AHiddenWindowSleepsLonger) {
  FramePacer pacer(true, 60);
  EXPECT_NEAR(pacer.SleepAfter(kWork, true), FramePacer::kHiddenFrameSeconds - kWork, 1e-9);
}

TEST(FramePacerTest, VsyncThatHoldsFramesBackIsTrustedAfterTheProbe) {
  FramePacer pacer(true, 60);
  for (int i = 0; i < FramePacer::kProbeFrames; ++i) pacer.SleepAfter(1.0 / 60, false);
  EXPECT_TRUE(pacer.vsyncHolds());
  EXPECT_EQ(pacer.SleepAfter(1.0 / 60, false), 0);
  // Once vsync is trusted, even a short frame gets no sleep; the present does the waiting.
  EXPECT_EQ(pacer.SleepAfter(kWork, false), 0);
}

TEST(FramePacerTest, VsyncThatDoesNotWaitIsFoundOutAndTheCapTakesOver) {
  FramePacer pacer(true, 60);
  // Frames of 1 ms show that the present returned at once. Each is still given about 15.7 ms of
  // sleep.
  for (int i = 0; i < FramePacer::kProbeFrames; ++i) {
    // While probing, the cap keeps the loop from spinning.
    EXPECT_GT(pacer.SleepAfter(0.001, false), 0.01);
  }
  EXPECT_FALSE(pacer.vsyncHolds());
  EXPECT_NEAR(pacer.SleepAfter(kWork, false), 1.0 / 60 - kWork, 1e-9);
}

TEST(FramePacerTest, AFrameThatPresentedNothingWaitsARefreshEvenWithVsync) {
  FramePacer pacer(true, 50);
  // Frames at rest present nothing and return at once; they prove nothing about vsync.
  for (int i = 0; i < 2 * FramePacer::kProbeFrames; ++i) {
    // Twice the probe's length, so a verdict would be reached if these frames counted. Until there
    // is one, the 60 Hz cap applies, not the display's 50.
    EXPECT_NEAR(pacer.SleepAfter(kWork, false, false), 1.0 / 60 - kWork, 1e-9) << i;
  }
  for (int i = 0; i < FramePacer::kProbeFrames; ++i) pacer.SleepAfter(1.0 / 50, false, true);
  ASSERT_TRUE(pacer.vsyncHolds());
  EXPECT_EQ(pacer.SleepAfter(1.0 / 50, false, true), 0) << "the present waited for the display";
  // 20 ms for a 50 Hz refresh less 4 ms of work leaves 16 ms.
  EXPECT_NEAR(pacer.SleepAfter(kWork, false, false), 1.0 / 50 - kWork, 1e-9)
      << "no present to wait for: the display's own rate";
}

// A picture that stands still rests the loop until it is due to change (the caller's clock),
// never longer than the rest limit, never sooner than the display's pace; a frame that presented
// runs at the pace whatever it is told.
TEST(FramePacerTest, AFrameAtRestSleepsUntilItsPictureIsDueToChange) {
  FramePacer pacer(false, 60);
  const double pace = 1.0 / 60 - kWork;
  EXPECT_NEAR(pacer.SleepAfter(kWork, false, false, 0.04), 0.04, 1e-9) << "until the change";
  EXPECT_NEAR(pacer.SleepAfter(kWork, false, false, 5), FramePacer::kRestFrameSeconds, 1e-9)
      << "a change far off still lets a frame run within the rest limit";
  EXPECT_NEAR(pacer.SleepAfter(kWork, false, false, 0.001), pace, 1e-9)
      << "a change due at once waits for the pace";
  EXPECT_NEAR(pacer.SleepAfter(kWork, false, true, 0.04), pace, 1e-9) << "a presented frame";
  EXPECT_NEAR(pacer.SleepAfter(kWork, true, false, 0.04), FramePacer::kHiddenFrameSeconds - kWork,
              1e-9)
      << "a hidden window";
}

TEST(FramePacerTest, AnUnknownRefreshRateIsTakenAsSixty) {
  FramePacer pacer(true, 0);
  for (int i = 0; i < FramePacer::kProbeFrames; ++i) pacer.SleepAfter(0.012, false);
  EXPECT_TRUE(pacer.vsyncHolds()) << "12 ms is more than half of a 60 Hz refresh";
}

}  // namespace
