#include "game/camera/camera_controller.h"

#include <gtest/gtest.h>

#include "content/stage/test_stage.h"
#include "game/level/player_anim_controller.h"
#include "platform/vcam.h"
#include "tests/support/harness.h"

using namespace engine;
using game::CameraController;
using game::PlayerAnimController;
using testsupport::Harness;

namespace {

// The test stage, whose win camera stands on a plain camera of its own beside the main camera
// the rig drives. The win flag is raised by hand, on a runner standing still, so nothing else
// moves the camera.
class CameraControllerTest : public ::testing::Test {
 protected:
  CameraControllerTest() {
    h.engine.RegisterScene("101", content::BuildTestStage);
    h.Do("scene 101\nframes 1");
  }
  PlayerAnimController& runner() { return h.Find<PlayerAnimController>(); }
  CameraController& winCamera() { return h.Find<CameraController>(); }
  Camera& camera() { return *winCamera().cam; }
  Harness h;
};

TEST_F(CameraControllerTest, TheFieldOfViewNarrowsFrom60To30InTwoSecondsFromHalfASecondOn) {
  winCamera().followPlayer = false;
  runner().isWin = true;
  h.Do("frames 30");
  EXPECT_TRUE(camera().orthographic) << "the first steps still wait";
  EXPECT_FLOAT_EQ(camera().fieldOfView, 60);
  h.Do("frames 1");
  EXPECT_FALSE(camera().orthographic);
  EXPECT_FLOAT_EQ(camera().fieldOfView, 60 - 15.0f / 60) << "one step's move, 15 degrees a second";
  h.Do("frames 60");
  EXPECT_NEAR(camera().fieldOfView, 60 - 61 * 0.25f, 1e-3f);
  h.Do("frames 58");
  EXPECT_GT(camera().fieldOfView, 30.2f) << "not there before 2.5 s";
  h.Do("frames 2");
  EXPECT_FLOAT_EQ(camera().fieldOfView, 30);
  h.Do("frames 30");
  EXPECT_FLOAT_EQ(camera().fieldOfView, 30) << "never past the aim";
  EXPECT_TRUE(Camera::main()->orthographic) << "the main camera still shows the virtual camera";
  EXPECT_TRUE(Camera::main()->GetComponent<VirtualCameraDriver>()->enabled());
}

TEST_F(CameraControllerTest, StepsStartedBeforeTheFlagFallsStillMakeTheirOneMove) {
  runner().isWin = true;
  h.Do("frames 40");
  // Ten of the forty steps have moved by now. The other thirty are still waiting and finish by
  // frame 70, which takes the view down to 50 degrees.
  runner().isWin = false;
  h.Do("frames 60");
  // Forty steps, one a frame, each a quarter of a degree half a second after it started.
  EXPECT_NEAR(camera().fieldOfView, 60 - 40 * 0.25f, 1e-3f);
}

struct FollowCase {
  bool followPlayer;
  float runnerY;
  float cameraY;
};

class WinCameraHeightTest : public CameraControllerTest,
                            public ::testing::WithParamInterface<FollowCase> {};

TEST_P(WinCameraHeightTest, CentresOnTheRunnersXAndOnItsBodyOrAFixedHeight) {
  const FollowCase& c = GetParam();
  winCamera().followPlayer = c.followPlayer;
  // Game time stops so that a runner placed in the air at y 4 does not fall before the camera is
  // read.
  h.Do("teleport Player 3 " + std::to_string(c.runnerY) + "\ntimescale 0\nframes 1");
  runner().isWin = true;
  h.Do("frames 5");
  Vector3 at = camera().transform().position();
  EXPECT_FLOAT_EQ(at.x, 3);
  EXPECT_FLOAT_EQ(at.y, c.cameraY);
  EXPECT_FLOAT_EQ(at.z, -10);
}

// Without following, the camera stays at -1 wherever the runner is; with it, the camera stands one
// unit above, so 4 gives 5.
INSTANTIATE_TEST_SUITE_P(Heights, WinCameraHeightTest,
                         ::testing::Values(FollowCase{false, 0, -1}, FollowCase{false, 4, -1},
                                           FollowCase{true, 0, 1}, FollowCase{true, 4, 5}));

TEST_F(CameraControllerTest, PausedTheTintStillEndsInOneSecondButTheZoomWaits) {
  h.Do("timescale 0");
  runner().isWin = true;
  h.Do("frames 1");
  // One frame with the flag up is enough to start the tint, and lowering it does not cut the tint
  // short.
  runner().isWin = false;
  Color start = camera().backgroundColor;
  EXPECT_NE(start, CameraController::kWinBackground);
  h.Do("frames 59");
  EXPECT_NE(camera().backgroundColor, CameraController::kWinBackground);
  // The 60th frame after the one that started it completes the second and lands exactly on the
  // target colour.
  h.Do("frames 1");
  EXPECT_EQ(camera().backgroundColor, CameraController::kWinBackground);
  h.Do("seconds 3");
  EXPECT_TRUE(camera().orthographic) << "the zoom step's wait is in game time";
  EXPECT_FLOAT_EQ(camera().fieldOfView, 60);
}

TEST_F(CameraControllerTest, ATintFromTheTargetColourLeavesItUnchanged) {
  camera().backgroundColor = CameraController::kWinBackground;
  runner().isWin = true;
  h.Do("frames 1");
  runner().isWin = false;
  // Seventy frames outlast the one-second tint, so both its course and its end are covered.
  for (int frame = 0; frame < 70; ++frame) {
    h.Do("frames 1");
    ASSERT_EQ(camera().backgroundColor, CameraController::kWinBackground) << "frame " << frame;
  }
}

// The win camera keeps the runner it found; one switched off or gone is no longer the runner, as
// a fresh search would have it.
TEST_F(CameraControllerTest, ARunnerSwitchedOffIsNoLongerTheOneItWatches) {
  h.Do("frames 5");  // the runner found and kept
  PlayerAnimController& first = runner();
  first.isWin = true;
  first.gameObject().SetActive(false);
  // Longer than the 30-frame wait, so a step started by the switched-off runner would have shown
  // by now.
  h.Do("frames 40");
  EXPECT_TRUE(camera().orthographic) << "the win of a runner switched off moves nothing";
  Color start = camera().backgroundColor;
  EXPECT_NE(start, CameraController::kWinBackground);
  first.gameObject().SetActive(true);
  // The flag is still set, so this is the 30-frame wait and then the first move.
  h.Do("frames 31");
  EXPECT_FALSE(camera().orthographic) << "back on, it is found again";
}

}  // namespace
