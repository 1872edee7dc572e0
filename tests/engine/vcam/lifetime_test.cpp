/*
 * Drives a virtual camera frame by frame and checks where the main camera ends up when targets are
 * destroyed, missing, late or refused, and when scenes or engines are replaced. Most tests build a
 * scene through a lambda that runs at load, step some frames, then read the camera back through
 * the fixture's static helpers. Those helpers look objects up by name or tag on each call, so they
 * see the scene loaded at that moment. A frame must run before positions mean anything.
 */
#include <gtest/gtest.h>

#include "platform/services.h"
#include "tests/engine/vcam/vcam_fixture.h"

using namespace engine;
using namespace vcamtest;

namespace {

using TargetLifetimeTest = VcamTest;

TEST_F(TargetLifetimeTest, ADestroyedTargetLeavesTheCameraWhereItWas) {
  LoadRig({3, 4, 0}, [] {
    VirtualCamera& v = AddVirtualCamera("Vcam");
    // Follow is already the same target, so destroying it takes both references at once and leaves
    // no second target to fall back on.
    v.lookAt = target().ref<Transform>();
    v.framing.damping = 0.5f;
  });
  // This frame puts the camera on the target at (3, 4) before the target jumps, so the damped move
  // has a known start.
  Frames(1);
  target().SetPosition({6, 8, 0});
  Frames(5);  // half way along a damped move
  Vector3 before = cameraAt();
  // Proves the camera is still between the start, 3, and the goal, 6. Had it arrived, standing
  // still afterwards would prove nothing.
  ASSERT_GT(before.x, 3);
  ASSERT_LT(before.x, 6);

  Destroy(target().gameObject());
  Frames(1);
  EXPECT_EQ(GameObject::Find("Target"), nullptr);
  EXPECT_FALSE(vcam("Vcam").follow);
  // Ten more frames would show any leftover damping still pulling towards (6, 8).
  Frames(10);
  EXPECT_FLOAT_EQ(cameraAt().x, before.x);
  EXPECT_FLOAT_EQ(cameraAt().y, before.y);
  EXPECT_EQ(driver().activeVirtualCamera(), &vcam("Vcam")) << "the lens still applies";
}

TEST_F(TargetLifetimeTest, TheLookAtTargetIsFramedWhenThereIsNoFollowTarget) {
  LoadRig({}, [] {
    GameObject& other = GameObject::Create("Other");
    other.transform().SetPosition({-5, 2, 0});
    VirtualCamera& v = AddVirtualCamera("Vcam");
    v.lookAt = other.transform().ref<Transform>();
  });
  Frames(1);
  EXPECT_FLOAT_EQ(cameraAt().x, 0) << "the follow target comes first";

  // With the follow target gone, framing passes to the look-at target, so the camera goes from x 0
  // to Other's -5.
  Destroy(target().gameObject());
  Frames(2);
  EXPECT_FLOAT_EQ(cameraAt().x, -5);
  EXPECT_FLOAT_EQ(cameraAt().y, 2);
}

TEST_F(TargetLifetimeTest, WithoutTargetsTheCameraStandsAtTheVirtualCamera) {
  LoadRig({}, [] {
    VirtualCamera& v = AddVirtualCamera("Vcam", 10, false);
    v.transform().SetPosition({7, -1, 0});
    v.lens.orthographicSize = 3;
  });
  Frames(1);
  EXPECT_FLOAT_EQ(cameraAt().x, 7);
  EXPECT_FLOAT_EQ(cameraAt().y, -1);
  // Only x and y come from the virtual camera: its z is 0, yet the main camera keeps its own -10.
  EXPECT_FLOAT_EQ(cameraAt().z, -10);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 3);
}

TEST_F(TargetLifetimeTest, TheVirtualCameraMovesWithItsFramingAndKeepsItsZ) {
  LoadRig({2, 3, 0}, [] { AddVirtualCamera("Vcam").transform().SetPosition({0, 0, 5}); });
  Frames(1);
  Vector3 at = vcam("Vcam").transform().position();
  EXPECT_FLOAT_EQ(at.x, 2);
  EXPECT_FLOAT_EQ(at.y, 3);
  EXPECT_FLOAT_EQ(at.z, 5);
}

// Following its own child would feed back: each framing step moves the child too, so the goal is
// never reached. The target is refused and the camera stands at the virtual camera's (1, 1).
TEST_F(TargetLifetimeTest, ATargetThatMovesWithTheVirtualCameraIsRefusedOnce) {
  LoadRig({}, [] {
    VirtualCamera& v = AddVirtualCamera("Vcam", 10, false);
    v.transform().SetPosition({1, 1, 0});
    // An off-centre framing, so that following the child would visibly shift the camera from (1,
    // 1).
    v.framing.screenY = 0.8f;
    GameObject& child = GameObject::Create("Child");
    child.transform().SetParent(&v.transform(), false);
    v.follow = child.transform().ref<Transform>();
  });
  Frames(5);
  EXPECT_FLOAT_EQ(cameraAt().x, 1);
  EXPECT_FLOAT_EQ(cameraAt().y, 1);
  // Five frames ran with the bad target in place, but the message is logged once, not per frame.
  EXPECT_EQ(log.Count("'Child', that moves with it"), 1);
}

// How the bootstrap of a scene adds the driver: from another component's Awake.
class AddsTheDriver : public Component {
 public:
  void Awake() override {
    if (GameObject* main = GameObject::FindWithTag("MainCamera")) {
      main->AddComponent<VirtualCameraDriver>();
    }
  }
};

TEST_F(TargetLifetimeTest, ADriverAddedWhileTheSceneWakesDrivesFromTheFirstFrame) {
  // LoadRig would add the driver itself, so this scene is built by hand and leaves that to the
  // Manager's Awake.
  Load(AddScene("bootstrap", [] {
    GameObject& main = GameObject::Create("Main Camera");
    main.SetTag("MainCamera");
    main.AddComponent<Camera>();
    main.transform().SetPosition({0, 0, -10});
    GameObject::Create("Target").transform().SetPosition({1, 2, 0});
    AddVirtualCamera("Vcam").lens.orthographicSize = 4;
    GameObject::Create("Manager").AddComponent<AddsTheDriver>();
  }));
  Frames(1);
  EXPECT_FLOAT_EQ(cameraAt().x, 1);
  EXPECT_FLOAT_EQ(cameraAt().y, 2);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 4);
}

// Sets the rig's targets on its first frame, as a level's camera controller does.
class FrameTheGrid : public Component {
 public:
  // Needs a VirtualCamera on the same object and an object tagged "Grid" in the scene, since
  // neither lookup is checked for null.
  void Start() override {
    auto* vcam = GetComponent<VirtualCamera>();
    Ref<Transform> grid = GameObject::FindWithTag("Grid")->transform().ref<Transform>();
    vcam->lookAt = grid;
    vcam->follow = grid;
  }
};

TEST_F(TargetLifetimeTest, ARigCopiedFromATemplateFramesFromTheFirstFrame) {
  engine.RegisterTemplate("Prefabs/Objects/CinematicCam", []() -> GameObject& {
    GameObject& rig = GameObject::Create("CinematicCam");
    VirtualCamera& vcam = rig.AddComponent<VirtualCamera>();
    vcam.lens.orthographicSize = 6;
    rig.AddComponent<FrameTheGrid>();
    return rig;
  });
  Load(AddScene("level", [] {
    GameObject& main = GameObject::Create("Main Camera");
    main.SetTag("MainCamera");
    main.AddComponent<Camera>();
    main.transform().SetPosition({0, 0, -10});
    GameObject& grid = GameObject::Create("Grid");
    grid.SetTag("Grid");
    grid.transform().SetPosition({2, -1, 0});
    Resources::Instantiate("Prefabs/Objects/CinematicCam");
    main.AddComponent<VirtualCameraDriver>();
  }));
  // The targets are set in Start during this very frame, so the camera reaches (2, -1) only if the
  // driver places it after Start has run.
  Frames(1);
  EXPECT_FLOAT_EQ(cameraAt().x, 2);
  EXPECT_FLOAT_EQ(cameraAt().y, -1);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 6);
}

TEST_F(TargetLifetimeTest, ASceneLoadDropsTheOldVirtualCameras) {
  // Old outranks New, 50 to 1. If it outlived its scene it would win and the size would stay 9
  // instead of 2.
  LoadRig({}, [] { AddVirtualCamera("Old", 50).lens.orthographicSize = 9; });
  Frames(1);
  LoadRig({5, 0, 0}, [] { AddVirtualCamera("New", 1).lens.orthographicSize = 2; });
  Frames(1);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 2);
  EXPECT_FLOAT_EQ(cameraAt().x, 5);
}

TEST(VirtualCameraModuleTest, EachEngineDrivesItsOwnCameras) {
  engine::PlatformServices services;  // whose log settings end with the test
  Debug::SetTerminalEnabled(false);
  // The module joins an engine's frame once; an engine made after the first one must get a hook
  // of its own, not lean on one that went with the engine before it.
  for (int run = 0; run < 2; ++run) {
    // Local to the loop body, so the first engine is destroyed before the second is made, while
    // the services outlast both.
    Engine engine;
    engine.RegisterScene("s", [] {
      GameObject& main = GameObject::Create("Main Camera");
      main.SetTag("MainCamera");
      main.AddComponent<Camera>();
      main.AddComponent<VirtualCameraDriver>();
      GameObject& target = GameObject::Create("Target");
      target.transform().SetPosition({3, 0, 0});
      main.AddComponent<VirtualCamera>().follow = target.transform().ref<Transform>();
    });
    engine.LoadSceneNow(0);
    engine.RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(Camera::main()->transform().position().x, 3) << "engine " << run;
  }
}

}  // namespace
