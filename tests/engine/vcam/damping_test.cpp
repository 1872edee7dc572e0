/*
 * Checks how a damped camera closes in on a target that moves: the distance left shrinks to a
 * hundredth over one damping time, however long the frames are. The damped tests load a rig and
 * run one frame, in which the camera cuts to the target. Only then do they move the target and
 * count frames. Without that first frame the jump would itself be a cut, and no damping would
 * show.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/vcam/vcam_fixture.h"

using namespace engine;
using namespace vcamtest;

namespace {

using DampingTest = VcamTest;

// A camera damped over 0.5 s starts on its target, then the target jumps 10 to the right.
class DampedJump : public VcamTest, public ::testing::WithParamInterface<float> {
 protected:
  void SetUp() override {
    LoadRig({}, [] { AddVirtualCamera("Vcam").framing.damping = 0.5f; });
    Frames(1);
    ASSERT_FLOAT_EQ(cameraAt().x, 0) << "the first frame cuts to the target";
    target().SetPosition({10, 0, 0});
  }
};

TEST_P(DampedJump, CoversNinetyNinePercentInTheDampingTimeHoweverTheFramesAreCut) {
  float frame = GetParam();
  // Rounding takes up the error of the float division: 0.5 s gives 15 frames at 1/30 and 2 frames
  // at 0.25. A plain cast could lose a frame.
  int frames = static_cast<int>(std::lround(0.5f / frame));
  Frames(frames - 1, frame);
  // The margin is tightest at 1/120, where 59 of 60 frames leave about 0.108 of the 10 units, so
  // the camera stands near 9.892.
  EXPECT_LT(cameraAt().x, 9.9f - 1e-3f) << "not there before the damping time";
  Frames(1, frame);
  EXPECT_NEAR(cameraAt().x, 9.9f, 1e-3f);
  // Two more damping times leave 10 * 0.01^3 = 0.00001, well inside the tolerance.
  Frames(frames * 2, frame);
  EXPECT_NEAR(cameraAt().x, 10.0f, 1e-3f);
  EXPECT_LE(cameraAt().x, 10.0f) << "an exponential never overshoots";
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, DampedJump,
                         ::testing::Values(1.0f / 30, 1.0f / 60, 1.0f / 120, 0.25f));

TEST_F(DampingTest, HalfTheDampingTimeLeavesATenthOfTheWay) {
  LoadRig({}, [] {
    VirtualCamera& v = AddVirtualCamera("Vcam");
    v.framing.damping = 1;
  });
  Frames(1);
  target().SetPosition({0, -20, 0});
  Frames(30);  // 0.5 s: 0.01^0.5 = 0.1 of the jump is left
  EXPECT_NEAR(cameraAt().y, -18, 1e-3f);
}

TEST_F(DampingTest, TwoDriversShareOneVirtualCameraWithoutDampingItTwice) {
  LoadRig({}, [] {
    AddVirtualCamera("Vcam").framing.damping = 1;
    GameObject& second = GameObject::Create("Second camera");
    second.AddComponent<Camera>();
    second.AddComponent<VirtualCameraDriver>();
  });
  Frames(1);
  target().SetPosition({0, -20, 0});
  Frames(30);
  // Had each of the two drivers advanced the damping, 30 frames would count as a full second and y
  // would be near -19.8.
  EXPECT_NEAR(cameraAt().y, -18, 1e-3f);
  EXPECT_FLOAT_EQ(GameObject::Find("Second camera")->transform().position().y, cameraAt().y);
}

TEST_F(DampingTest, NoDampingFollowsAtOnce) {
  LoadRig({}, [] { AddVirtualCamera("Vcam").framing.damping = 0; });
  Frames(1);
  target().SetPosition({10, 5, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(cameraAt().x, 10);
  EXPECT_FLOAT_EQ(cameraAt().y, 5);
}

TEST_F(DampingTest, SwitchingVirtualCamerasCutsWithoutDamping) {
  LoadRig({}, [] {
    AddVirtualCamera("Near", 10).framing.damping = 2;
    GameObject& far = GameObject::Create("Far target");
    far.transform().SetPosition({50, 0, 0});
    // Made without the shared target and with the lower priority, so "Near" drives first.
    VirtualCamera& v = AddVirtualCamera("Far", 5, false);
    v.follow = far.transform().ref<Transform>();
    v.framing.damping = 2;
  });
  Frames(1);
  EXPECT_FLOAT_EQ(cameraAt().x, 0);
  vcam("Far").priority = 20;
  Frames(1);
  EXPECT_FLOAT_EQ(cameraAt().x, 50);

  // Back to one that has framed before, from a target that has moved since.
  target().SetPosition({-10, 0, 0});
  vcam("Far").priority = 1;
  // "Near" last stood at 0. Had it resumed its damped move from there, one frame would have
  // covered only a small part of the way to -10.
  Frames(1);
  EXPECT_FLOAT_EQ(cameraAt().x, -10);
}

TEST_F(DampingTest, GameTimeStandsStillAtTimeScaleZeroUnlessTheDriverIgnoresIt) {
  LoadRig({}, [] { AddVirtualCamera("Vcam").framing.damping = 1; });
  Frames(1);
  target().SetPosition({10, 0, 0});
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_FLOAT_EQ(cameraAt().x, 0);

  driver().ignoreTimeScale = true;
  // 60 frames of 1/60 s make one damping time, which leaves 0.1 of the 10 units. The ten frames at
  // time scale zero added nothing.
  Frames(60);
  EXPECT_NEAR(cameraAt().x, 9.9f, 1e-3f);
}

}  // namespace
