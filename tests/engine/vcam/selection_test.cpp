/*
 * Checks which virtual camera drives: the live one with the highest priority, and among equals the
 * one enabled last. Each virtual camera carries a different orthographic size, so the size found
 * in the main camera after a frame names the one that drove. The tests change a priority, or
 * disable, deactivate or destroy a virtual camera, and run a frame before they look, since the
 * choice is made within the frame. The last ones cover a driver with nothing to choose from, one
 * that is disabled and one without a camera.
 */
#include <gtest/gtest.h>

#include "tests/engine/vcam/vcam_fixture.h"

using namespace engine;
using namespace vcamtest;

namespace {

using SelectionTest = VcamTest;

// Each virtual camera frames the target with a lens of its own, so the lens tells which one drove.
void AddThree() {
  // The highest priority is neither the first nor the last one made, so picking by order of
  // creation would fail the tests.
  VcamTest::AddVirtualCamera("Low", 5).lens.orthographicSize = 1;
  VcamTest::AddVirtualCamera("High", 20).lens.orthographicSize = 2;
  VcamTest::AddVirtualCamera("Middle", 10).lens.orthographicSize = 3;
}

TEST_F(SelectionTest, TheHighestPriorityDrives) {
  LoadRig({}, AddThree);
  Frames(1);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 2);
  EXPECT_EQ(driver().activeVirtualCamera(), &vcam("High"));

  // The priority is read again for each choice, so a plain write is enough to change the winner in
  // the next frame.
  vcam("Low").priority = 30;
  Frames(1);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 1);
}

TEST_F(SelectionTest, OfEqualPrioritiesTheOneEnabledLastDrives) {
  LoadRig({}, [] {
    AddVirtualCamera("First", 10).lens.orthographicSize = 1;
    AddVirtualCamera("Second", 10).lens.orthographicSize = 2;
  });
  Frames(1);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 2);

  // Turning it off and on makes "First" the one enabled last, though it was created before
  // "Second".
  vcam("First").SetEnabled(false);
  vcam("First").SetEnabled(true);
  Frames(1);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 1);
}

// A way to take a virtual camera out of the choice and, where it can be undone, the way back.
// `giveBack` is null for the destroyed ones, which cannot return.
struct Unavailable {
  const char* name;
  void (*takeAway)(VirtualCamera&);
  void (*giveBack)(VirtualCamera&);
};

class UnavailableTest : public VcamTest, public ::testing::WithParamInterface<Unavailable> {};

TEST_P(UnavailableTest, IsPassedOverForTheNextInPriority) {
  LoadRig({}, AddThree);
  Frames(1);
  // Held by handle: an inactive object is not found by name.
  Ref<VirtualCamera> high = vcam("High").ref<VirtualCamera>();
  // The handle is followed while the object is still live; the cases may deactivate or destroy it
  // from here on.
  GetParam().takeAway(*high);
  Frames(1);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 3) << "the middle one takes over";
  if (GetParam().giveBack) {
    GetParam().giveBack(*high);
    Frames(1);
    EXPECT_FLOAT_EQ(camera().orthographicSize, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnavailableTest,
    ::testing::Values(
        Unavailable{"ObjectInactive", [](VirtualCamera& v) { v.gameObject().SetActive(false); },
                    [](VirtualCamera& v) { v.gameObject().SetActive(true); }},
        Unavailable{"ComponentDisabled", [](VirtualCamera& v) { v.SetEnabled(false); },
                    [](VirtualCamera& v) { v.SetEnabled(true); }},
        Unavailable{"ParentInactive",
                    [](VirtualCamera& v) {
                      GameObject& parent = GameObject::Create("Parent");
                      // Only the parent is switched off. The virtual camera's own object and
                      // component stay on, so the choice has to take account of the objects above
                      // it.
                      v.transform().SetParent(&parent.transform());
                      parent.SetActive(false);
                    },
                    [](VirtualCamera& v) { v.transform().parent()->gameObject().SetActive(true); }},
        // Destroyed in the frame: passed over at once, though it lives until the frame's end.
        Unavailable{"ObjectDestroyed", [](VirtualCamera& v) { Destroy(v.gameObject()); }, nullptr},
        Unavailable{"ComponentDestroyed", [](VirtualCamera& v) { Destroy(v); }, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, AnInactiveVirtualCameraFromTheStartIsNeverUsed) {
  LoadRig({}, [] {
    AddVirtualCamera("Live", 1).lens.orthographicSize = 4;
    // At priority 99 it would win at once if being switched off during the scene's build were
    // missed.
    VirtualCamera& off = AddVirtualCamera("Off", 99);
    off.lens.orthographicSize = 8;
    off.gameObject().SetActive(false);
  });
  Frames(2);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 4);
}

TEST_F(SelectionTest, WithNoLiveVirtualCameraTheCameraIsLeftAlone) {
  LoadRig({4, 4, 0}, [] { AddVirtualCamera("Vcam").lens.orthographicSize = 2; });
  camera().transform().SetPosition({-1, -2, -10});
  camera().orthographicSize = 6;
  // Switched off before the first frame, so the virtual camera never gets to drive and the values
  // set by hand above must come through both frames.
  vcam("Vcam").gameObject().SetActive(false);
  Frames(2);
  EXPECT_FLOAT_EQ(cameraAt().x, -1);
  EXPECT_FLOAT_EQ(cameraAt().y, -2);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 6);
  EXPECT_EQ(driver().activeVirtualCamera(), nullptr);
}

TEST_F(SelectionTest, ADisabledDriverLeavesTheCameraAloneAndCutsWhenEnabledAgain) {
  LoadRig({4, 4, 0}, [] { AddVirtualCamera("Vcam").framing.damping = 1; });
  Frames(1);
  EXPECT_FLOAT_EQ(cameraAt().x, 4);
  driver().SetEnabled(false);
  target().SetPosition({8, 4, 0});
  // The target has moved by 4, and the camera must not follow it while the driver is off.
  Frames(2);
  EXPECT_FLOAT_EQ(cameraAt().x, 4);
  driver().SetEnabled(true);
  Frames(1);
  // Had the damped move gone on from x = 4, one frame would have covered about 7% of the way and
  // left the camera near 4.3.
  EXPECT_FLOAT_EQ(cameraAt().x, 8) << "no damping from where the camera was left";
}

TEST_F(SelectionTest, ADriverWithoutACameraSaysSoOnceAndDrivesNothing) {
  LoadRig({4, 4, 0}, [] {
    AddVirtualCamera("Vcam");
    // This second driver sits on an object of its own, beside the rig's working one, so its
    // failure must not stop the other.
    GameObject::Create("No camera").AddComponent<VirtualCameraDriver>();
  });
  Frames(3);
  EXPECT_EQ(log.Count("VirtualCameraDriver on 'No camera' has no Camera"), 1);
  EXPECT_FLOAT_EQ(cameraAt().x, 4) << "the main camera's driver still works";
}

}  // namespace
