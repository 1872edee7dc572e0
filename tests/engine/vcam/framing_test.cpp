/*
 * Checks where the driver puts the camera for a given framing point, lens, offset and window size,
 * and which lens values it writes into the camera. The tests build a rig, run a frame and compare
 * the camera's position with an offset worked out by hand. Some also send the target back through
 * WorldToScreenPoint, so that the framing and the projection have to agree. Window size, lens and
 * projection are set before the frame that is to use them.
 */
#include <gtest/gtest.h>

#include "tests/engine/vcam/vcam_fixture.h"

using namespace engine;
using namespace vcamtest;

namespace {

struct FramingCase {
  const char* name;
  float screenX, screenY;
  float orthographicSize;
  int width, height;
  Vector2 cameraFromTarget;  // where the camera ends up, relative to the target
};

class FramingTest : public VcamTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(FramingTest, PutsTheTargetAtTheFramingPointOfTheView) {
  const FramingCase& c = GetParam();
  // The window needs its size before the frame runs, because the sideways offset scales with the
  // aspect.
  engine.SetScreenSize(c.width, c.height);
  LoadRig({3, -2, 0}, [&] {
    VirtualCamera& v = AddVirtualCamera("Vcam");
    v.framing.screenX = c.screenX;
    v.framing.screenY = c.screenY;
    v.lens.orthographicSize = c.orthographicSize;
  });
  Frames(1);

  // The target stands at (3, -2), so taking 3 from x and adding 2 to y leaves the camera's offset
  // from it.
  EXPECT_NEAR(cameraAt().x - 3, c.cameraFromTarget.x, 1e-4f);
  EXPECT_NEAR(cameraAt().y + 2, c.cameraFromTarget.y, 1e-4f);
  // Framing moves the camera in x and y only; its distance from the plane stays what the rig set.
  EXPECT_FLOAT_EQ(cameraAt().z, -10);
  // The renderer's own mapping agrees: screen pixels count up from the bottom, framing Y down
  // from the top.
  Vector3 pixel = camera().WorldToScreenPoint(target().position());
  EXPECT_NEAR(pixel.x, c.screenX * static_cast<float>(c.width), 1e-2f);
  EXPECT_NEAR(pixel.y, (1 - c.screenY) * static_cast<float>(c.height), 1e-2f);
}

// The expected offset is (0.5 - screenX) times the view's width and (screenY - 0.5) times its
// height. For WideWindow the view is 4 high and, at aspect 2, 8 wide: -0.25 * 8 = -2 and 0.3 * 4 =
// 1.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FramingTest,
    ::testing::Values(
        FramingCase{"Centred", 0.5f, 0.5f, 5, 1080, 1920, {0, 0}},
        // Shown low in the view, so the camera stands above: 0.3 of the view's height of 10.
        FramingCase{"LowerInTheView", 0.5f, 0.8f, 5, 1080, 1920, {0, 3}},
        FramingCase{"HigherInTheView", 0.5f, 0.2f, 5, 1080, 1920, {0, -3}},
        FramingCase{"TopEdge", 0.5f, 0.0f, 4, 1080, 1920, {0, -4}},
        // Left of centre by a quarter of a view 9 wide (aspect 0.5625, size 8): camera to the
        // right.
        FramingCase{"LeftOfCentre", 0.25f, 0.5f, 8, 1080, 1920, {2.25f, 0}},
        FramingCase{"WideWindow", 0.75f, 0.8f, 2, 2000, 1000, {-2, 1.2f}}),
    [](const auto& info) { return std::string(info.param.name); });

using LensTest = VcamTest;

TEST_F(LensTest, AResizedWindowIsFramedAgainInTheNextFrame) {
  LoadRig({}, [] { AddVirtualCamera("Vcam").framing.screenX = 1; });
  Frames(1);
  // Screen X of 1 puts the target on the right edge, so the camera stands half a view's width to
  // its left: 5 * 0.5625 = 2.8125.
  EXPECT_FLOAT_EQ(cameraAt().x, -5 * 1080.0f / 1920);
  engine.SetScreenSize(1500, 1000);
  Frames(1);
  // The new aspect is 1.5, so half the width becomes 7.5. Nothing but the window changed between
  // the two frames.
  EXPECT_FLOAT_EQ(cameraAt().x, -5 * 1.5f);
}

TEST_F(LensTest, OrthographicSizeIsWrittenIntoTheCamera) {
  LoadRig({}, [] { AddVirtualCamera("Vcam").lens.orthographicSize = 7.5f; });
  Frames(1);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 7.5f);
  EXPECT_TRUE(camera().orthographic);

  // A second value shows that the lens is written again while the same virtual camera stays live,
  // not only when it takes over.
  vcam("Vcam").lens.orthographicSize = 3;
  Frames(1);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 3);
}

TEST_F(LensTest, APerspectiveCameraTakesTheFieldOfViewAndFramesAtThePlane) {
  LoadRig({1, 1, 0}, [] {
    VirtualCamera& v = AddVirtualCamera("Vcam");
    v.lens.orthographicSize = 9;
    v.lens.fieldOfView = 30;
    v.framing.screenY = 0.8f;
  });
  camera().orthographic = false;
  // This differs from the lens's size of 9, so the check below can tell whether the driver wrote a
  // size the perspective projection does not use.
  camera().orthographicSize = 5;
  Frames(1);

  EXPECT_FLOAT_EQ(camera().fieldOfView, 30);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 5) << "the projection in use decides the lens value";
  EXPECT_FALSE(camera().orthographic) << "the camera keeps its projection";
  Vector3 pixel = camera().WorldToScreenPoint(target().position());
  // Framing Y of 0.8 from the top is 0.2 from the bottom, which is pixel 384 of 1920.
  EXPECT_NEAR(pixel.y, 0.2f * 1920, 1e-2f);
  EXPECT_GT(cameraAt().y, 1);
}

TEST_F(LensTest, AnUnusableLensIsReportedOnceAndTheCameraKeepsItsOwn) {
  LoadRig({}, [] { AddVirtualCamera("Vcam").lens.orthographicSize = 0; });
  camera().orthographicSize = 6;
  // Several frames, because the report must come once and not with every frame that meets the same
  // bad lens.
  Frames(3);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 6);
  EXPECT_EQ(log.Count("has an unusable lens"), 1);
  EXPECT_TRUE(std::isfinite(cameraAt().x) && std::isfinite(cameraAt().y));

  // A refused lens is not refused for good: once its value is usable, the next frame applies it.
  vcam("Vcam").lens.orthographicSize = 4;
  Frames(1);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 4);
}

// What moves a target in LateUpdate is framed in the frame it moved, not one frame late.
class MoveInLateUpdate : public Component {
 public:
  void LateUpdate() override {
    Vector3 p = transform().position();
    transform().SetPosition({p.x + 1, p.y + 0.5f, p.z});
  }
};

TEST_F(LensTest, TheDriverWritesTheCameraAfterLateUpdate) {
  LoadRig({}, [] {
    // The target already exists here, since LoadRig creates it before it calls this builder.
    target().gameObject().AddComponent<MoveInLateUpdate>();
    AddVirtualCamera("Vcam");
  });
  for (int frame = 1; frame <= 3; ++frame) {
    Frames(1);
    EXPECT_FLOAT_EQ(target().position().x, static_cast<float>(frame));
    // After frame 3 the target is at (3, 1.5). A driver that ran before LateUpdate would leave the
    // camera at (2, 1), one step behind.
    EXPECT_FLOAT_EQ(cameraAt().x, target().position().x) << "frame " << frame;
    EXPECT_FLOAT_EQ(cameraAt().y, target().position().y) << "frame " << frame;
  }
}

TEST_F(LensTest, TheTrackedObjectOffsetShiftsThePointFramed) {
  LoadRig({2, 2, 0}, [] { AddVirtualCamera("Vcam").framing.trackedObjectOffset = {1, -3}; });
  Frames(1);
  // The offset is added to the target's position before framing: 2 + 1 = 3 and 2 - 3 = -1.
  EXPECT_FLOAT_EQ(cameraAt().x, 3);
  EXPECT_FLOAT_EQ(cameraAt().y, -1);
}

}  // namespace
