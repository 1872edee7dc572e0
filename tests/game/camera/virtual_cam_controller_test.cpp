#include "game/camera/virtual_cam_controller.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

using namespace engine;
using enginetest::kFrame;
using game::VirtualCamController;

namespace {

constexpr float kStartSize = 8;

// A main camera under a driver, the grid at (2, -1), the runner at (3, 1), and the rig: a
// virtual camera with a linear zoom curve from 1 down to 0.5.
class VirtualCamControllerTest : public enginetest::EngineTest {
 protected:
  void LoadLevel(bool withRunner = true) {
    Load(AddScene("level", [withRunner] {
      GameObject& main = GameObject::Create("Main Camera");
      main.SetTag("MainCamera");
      main.AddComponent<Camera>();
      main.transform().SetPosition({0, 0, -10});
      main.AddComponent<VirtualCameraDriver>();
      GameObject& grid = GameObject::Create("Grid");
      grid.SetTag("Grid");
      grid.transform().SetPosition({2, -1, 0});
      if (withRunner) {
        GameObject& runner = GameObject::Create("Player");
        runner.SetTag("Player");
        runner.transform().SetPosition({3, 1, 0});
      }
      GameObject& rig = GameObject::Create("CinematicCam");
      rig.AddComponent<VirtualCamera>().lens.orthographicSize = kStartSize;
      rig.AddComponent<VirtualCamController>().curve = AnimationCurve::Linear({{0, 1}, {1, 0.5f}});
    }));
    Frames(1);
  }
  VirtualCamController& controller() { return *FindObjectOfType<VirtualCamController>(); }
  VirtualCamera& vcam() { return *controller().CMCam; }
  Transform& tagged(const char* tag) { return GameObject::FindWithTag(tag)->transform(); }
  Camera& camera() { return *Camera::main(); }
};

TEST_F(VirtualCamControllerTest, TheFirstFrameFramesTheGrid) {
  LoadLevel();
  EXPECT_EQ(controller().CMCam.get(), controller().GetComponent<VirtualCamera>());
  EXPECT_EQ(vcam().follow.get(), &tagged("Grid"));
  EXPECT_EQ(vcam().lookAt.get(), &tagged("Grid"));
  EXPECT_FLOAT_EQ(camera().transform().position().x, 2);
  EXPECT_FLOAT_EQ(camera().transform().position().y, -1);
}

TEST_F(VirtualCamControllerTest,
       TheZoomInTurnsToTheRunnerTakesItsFirstStepAtOnceAndLowersTheFraming) {
  LoadLevel();
  controller().AnimationCamZoomIn();
  EXPECT_EQ(vcam().follow.get(), &tagged("Player"));
  EXPECT_EQ(vcam().lookAt.get(), &tagged("Player"));
  EXPECT_FLOAT_EQ(vcam().framing.screenY, 0.8f);
  // The first pass ran inside the call, with the frame time of the frame it was called in.
  EXPECT_FLOAT_EQ(vcam().lens.orthographicSize, (1 - 0.5f * kFrame) * kStartSize);
  Frames(1);
  // The runner shows at 0.8 of the view's height from the top: the camera stands above it.
  float halfHeight = camera().orthographicSize;
  EXPECT_FLOAT_EQ(camera().transform().position().x, 3);
  EXPECT_NEAR(camera().transform().position().y, 1 + 0.3f * 2 * halfHeight, 1e-4f);
}

TEST_F(VirtualCamControllerTest, WithoutARunnerTheMoveStopsBeforeTheZoomAndTheFraming) {
  LoadLevel(false);
  EXPECT_THROW(controller().AnimationCamZoomIn(), MissingReferenceError);
  Frames(3);
  EXPECT_EQ(vcam().follow.get(), &tagged("Grid"));
  EXPECT_FLOAT_EQ(vcam().lens.orthographicSize, kStartSize);
  EXPECT_FLOAT_EQ(vcam().framing.screenY, 0.5f);
}

// The zoom runs on real time: with the game paused it still ends one second later, on the
// curve's value at the end, and stays there.
TEST_F(VirtualCamControllerTest, TheZoomCompletesInOneSecondOfRealTimeWhilePaused) {
  LoadLevel();
  Time::SetTimeScale(0);
  controller().AnimationCamZoomIn();
  Frames(29);
  EXPECT_NEAR(vcam().lens.orthographicSize, (1 - 0.5f * 30 * kFrame) * kStartSize, 1e-4f);
  Frames(31);
  EXPECT_FLOAT_EQ(vcam().lens.orthographicSize, 0.5f * kStartSize);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 0.5f * kStartSize);
  vcam().lens.orthographicSize = 6;
  Frames(5);
  EXPECT_FLOAT_EQ(vcam().lens.orthographicSize, 6) << "the zoom has ended";
}

TEST_F(VirtualCamControllerTest, ARigWithoutAVirtualCameraIsASceneSetupError) {
  Load(AddScene("level", [] {
    GameObject::Create("Grid").SetTag("Grid");
    GameObject::Create("CinematicCam").AddComponent<VirtualCamController>();
  }));
  Frames(1);
  EXPECT_TRUE(log.Contains("No VirtualCamera on 'CinematicCam'"));
}

}  // namespace
