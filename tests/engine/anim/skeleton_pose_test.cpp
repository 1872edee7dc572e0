/*
 * Checks posing and drawing against values worked out by hand from the small test skeleton. Local
 * bone and slot values come from the setup pose and an animation, world transforms are computed
 * from them, and draw commands and outlines follow from those. The fixture's helpers run these
 * steps in that order. Skins are tested on top, as they change shapes and colours but not the
 * bones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/skeleton.h"
#include "tests/engine/anim/test_skeleton.h"

namespace engine {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f);
  EXPECT_NEAR(actual.g, expected.g, 1e-4f);
  EXPECT_NEAR(actual.b, expected.b, 1e-4f);
  EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

class SkeletonPoseTest : public ::testing::Test {
 protected:
  // The reset comes first so that nothing from an earlier pose remains in values the animation
  // doesn't key. World transforms come last, as they are computed from the local pose. A failed
  // ASSERT leaves only this helper, not the calling test.
  void PoseAt(const char* animation, float time) {
    skeleton.SetToSetupPose();
    ASSERT_TRUE(skeleton.ApplyAnimation(data->FindAnimation(animation), time));
    skeleton.UpdateWorldTransforms();
  }
  std::vector<DrawCommand> Commands(const Affine2D& root = {}) {
    std::vector<DrawCommand> commands;
    skeleton.CollectDrawCommands(commands, root);
    return commands;
  }
  Vector2 Hand() { return *skeleton.BoneWorldPosition("hand"); }

  // Must be declared before the skeleton, which is built from it: members are initialized in order
  // of declaration.
  std::shared_ptr<const SkeletonData> data = testing::LoadTestSkeleton();
  Skeleton skeleton{data};
  // The alpha of the front slot's setup tint "#ffffff80": hexadecimal 80 is 128, so about 0.502.
  const float halfAlpha = 128 / 255.0f;
};

TEST_F(SkeletonPoseTest, SetupPoseComposesParentTransforms) {
  EXPECT_EQ(*skeleton.BoneWorldPosition("root"), (Vector2{10, 20}));
  EXPECT_EQ(*skeleton.BoneWorldPosition("arm"), (Vector2{11, 20}));
  EXPECT_EQ(Hand(), (Vector2{11, 22}));  // the arm's 90 degrees turn the hand's offset upwards
  // The hand has no rotation of its own, so the 90 degrees come from the arm.
  EXPECT_FLOAT_EQ(skeleton.boneWorld(data->FindBone("hand")).rotation(), 90);
  EXPECT_FALSE(skeleton.BoneWorldPosition("tail"));
}

// The root transform is applied after the bones' own: the hand at (11, 22) is mirrored to x = -11,
// then moved by 100 to 89.
TEST_F(SkeletonPoseTest, RootTransformMirrorsPositions) {
  Affine2D facingLeft = Affine2D::FromTRS({100, 0}, 0, {-1, 1});
  EXPECT_EQ(*skeleton.BoneWorldPosition("hand", facingLeft), (Vector2{89, 22}));
}

struct PoseCase {
  float time;
  Vector2 root;   // stepped translate: before its first key the first value holds
  float armTurn;  // linear rotate from 0 to -90 added to the setup 90
  Vector2 handScale;
};

// At 0.25 the arm has turned a quarter of -90, or -22.5 degrees. Scale keys multiply the setup
// scale (1, 2), and a missing y counts as 1. So x is 1 + 0.25 * 2 = 1.5, and y is 2 * 0.875 =
// 1.75. The root's stepped key holds x = 10 + 4 until the key at 1.0 gives 18. Time 5.0, past the
// end, keeps the last values.
TEST_F(SkeletonPoseTest, InterpolatesKeysAtKnownTimes) {
  const PoseCase cases[] = {
      {0.0f, {14, 20}, 0, {1, 2}},      {0.25f, {14, 20}, -22.5f, {1.5f, 1.75f}},
      {0.5f, {14, 20}, -45, {2, 1.5f}}, {0.75f, {14, 20}, -67.5f, {2.5f, 1.25f}},
      {1.0f, {18, 20}, -90, {3, 1}},    {5.0f, {18, 20}, -90, {3, 1}},
  };
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.time);
    PoseAt("wave", c.time);
    EXPECT_EQ(*skeleton.BoneWorldPosition("root"), c.root);
    EXPECT_NEAR(skeleton.bonePose(data->FindBone("arm")).rotation, 90 + c.armTurn, 1e-4f);
    ExpectNear(skeleton.bonePose(data->FindBone("hand")).scale, c.handScale);
    float turn = (90 + c.armTurn) * kDeg2Rad;
    // The arm sits 1 to the right of the root, and the hand 2 along the arm's direction. At 0.5
    // that direction is 45 degrees, which puts the hand near (16.41, 21.41).
    ExpectNear(Hand(), c.root + Vector2{1 + 2 * std::cos(turn), 2 * std::sin(turn)});
  }
}

TEST_F(SkeletonPoseTest, SlotColourBlendsAndAttachmentSteps) {
  int front = data->FindSlot("front");
  PoseAt("wave", 0.1f);
  EXPECT_EQ(skeleton.slotAttachmentName(front), "");  // the first key hides it
  PoseAt("wave", 0.5f);
  EXPECT_EQ(skeleton.slotAttachmentName(front), "bar");
  // Halfway from black to white. The keys give no alpha, so they count as opaque and replace the
  // setup's half alpha.
  ExpectColor(skeleton.slotColor(front), {0.5f, 0.5f, 0.5f, 1});
  // Just before the key at 0.5, the hiding key from 0.25 still holds, as attachments switch
  // without blending.
  PoseAt("wave", 0.49f);
  EXPECT_EQ(skeleton.slotAttachmentName(front), "");
  skeleton.SetToSetupPose();
  EXPECT_EQ(skeleton.slotAttachmentName(front), "dot");
  ExpectColor(skeleton.slotColor(front), {1, 1, 1, halfAlpha});
}

// The other data has the same content but is a separate object. An animation is accepted by the
// identity of its data, not by its name.
TEST_F(SkeletonPoseTest, AnimationOfOtherDataIsRefused) {
  auto other = testing::LoadTestSkeleton();
  EXPECT_FALSE(skeleton.ApplyAnimation(other->FindAnimation("wave"), 0.5f));
  EXPECT_FALSE(skeleton.ApplyAnimation(Animation{}, 0.5f));
}

TEST_F(SkeletonPoseTest, DrawsSlotsBackToFrontWithTintedColours) {
  std::vector<DrawCommand> commands = Commands();
  ASSERT_EQ(commands.size(), 2u);  // the hat slot has nothing without a skin
  EXPECT_EQ(commands[0].slot, data->FindSlot("back"));
  EXPECT_EQ(commands[0].attachment->name, "box");
  EXPECT_EQ(commands[0].drawOrder, 0);
  ExpectColor(commands[0].color, {1, 0, 0, 1});
  EXPECT_EQ(commands[1].attachment->name, "dot");
  EXPECT_EQ(commands[1].drawOrder, 1);
  // Shape colour times slot tint: opaque green times white at half alpha.
  ExpectColor(commands[1].color, {0, 1, 0, halfAlpha});
}

TEST_F(SkeletonPoseTest, SkinsChangeColoursAndFillSlots) {
  ASSERT_TRUE(skeleton.SetSkin("blue"));
  EXPECT_EQ(skeleton.skinName(), "blue");
  std::vector<DrawCommand> commands = Commands();
  ASSERT_EQ(commands.size(), 3u);
  // The skin's colour replaces the dot's green. Multiplying the two would have given black.
  ExpectColor(commands[1].color, {0, 0, 1, halfAlpha});  // skin colour, slot tint on top
  EXPECT_EQ(commands[2].attachment->shape, ShapeKind::Polygon);
  EXPECT_EQ(commands[2].slot, data->FindSlot("hat"));

  // The new skin replaces the old one completely, so the hat that "blue" supplied is gone again.
  ASSERT_TRUE(skeleton.SetSkin("bar"));
  commands = Commands();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[1].attachment->shape, ShapeKind::Ellipse);
  EXPECT_EQ(commands[1].attachment->width, 3);
  ExpectColor(commands[1].color, {1, 1, 1, halfAlpha});  // the skin's own shape and colour

  // "Basic" is empty, so the slot's own dot returns; its width of 1 is twice the radius of 0.5.
  ASSERT_TRUE(skeleton.SetSkin("Basic"));
  EXPECT_EQ(Commands()[1].attachment->name, "dot");
  EXPECT_EQ(Commands()[1].attachment->width, 1);
}

TEST_F(SkeletonPoseTest, UnknownSkinKeepsTheCurrentOne) {
  ASSERT_TRUE(skeleton.SetSkin("blue"));
  EXPECT_FALSE(skeleton.SetSkin("8"));
  EXPECT_EQ(skeleton.skinName(), "blue");
  Skeleton fresh(data);
  EXPECT_EQ(fresh.skinName(), "");
}

// The skin's colour belongs to the slot, so it also tints "bar", which the animation shows instead
// of the setup's dot.
TEST_F(SkeletonPoseTest, SkinAppliesToAttachmentsShownByAnimation) {
  ASSERT_TRUE(skeleton.SetSkin("blue"));
  PoseAt("wave", 0.5f);
  std::vector<DrawCommand> commands = Commands();
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[1].attachment->name, "bar");
  // The colour key replaces the setup tint (grey, opaque), over the skin's blue.
  ExpectColor(commands[1].color, {0, 0, 0.5f, 1});
}

TEST_F(SkeletonPoseTest, HiddenSlotsAreNotDrawn) {
  PoseAt("wave", 0.0f);  // the front slot is hidden by its first key
  EXPECT_EQ(Commands().size(), 1u);
}

TEST(SkeletonDraw, FullyTransparentShapesAreSkipped) {
  SkeletonDataResult result = SkeletonData::Parse(R"({
    "bones": [{"name": "root"}],
    "slots": [{"name": "s", "bone": "root", "attachment": "a", "color": "#ffffff00",
               "attachments": {"a": {"type": "circle", "radius": 1}}}],
    "animations": {}})",
                                                  "clear.json");
  ASSERT_TRUE(result) << result.error;
  // Starts with three entries to show that collecting clears the vector instead of appending to
  // it.
  std::vector<DrawCommand> commands(3);
  Skeleton(result.data).CollectDrawCommands(commands);
  EXPECT_TRUE(commands.empty());
}

TEST_F(SkeletonPoseTest, OutlinesAreInOutputSpace) {
  std::vector<DrawCommand> commands = Commands();
  std::vector<Vector2> box;
  ASSERT_EQ(AppendShapeOutline(commands[0], box), 4);
  // The box is 2 by 1 around the root at (10, 20), listed counterclockwise from the lower left
  // corner.
  EXPECT_EQ(box, (std::vector<Vector2>{{9, 19.5f}, {11, 19.5f}, {11, 20.5f}, {9, 20.5f}}));

  // The dot is a unit circle on the hand, whose scale (1, 2) turned by 90 degrees stretches it
  // along X: an ellipse of half-axes 1 and 0.5 around (11, 22).
  std::vector<Vector2> dot;
  ASSERT_EQ(AppendShapeOutline(commands[1], dot, 16), 16);
  for (Vector2 p : dot) {
    // Dividing by the half-axis 0.5 turns the ellipse into a unit circle, so the squares must add
    // up to 1.
    float dx = p.x - 11, dy = (p.y - 22) / 0.5f;
    EXPECT_NEAR(dx * dx + dy * dy, 1, 1e-4f);
  }

  std::vector<Vector2> mirrored;
  AppendShapeOutline(Commands(Affine2D::FromTRS({0, 0}, 0, {-1, 1}))[0], mirrored);
  // The same corner still comes first, with its x of 9 mirrored to -9.
  EXPECT_EQ(mirrored[0], (Vector2{-9, 19.5f}));
}

TEST_F(SkeletonPoseTest, RoundedRectangleOutlineStaysInsideItsBox) {
  PoseAt("wave", 1.0f);
  DrawCommand bar = Commands()[1];
  ASSERT_EQ(bar.attachment->shape, ShapeKind::RoundedRectangle);
  std::vector<Vector2> outline;
  // 16 segments give 4 to each corner arc, which takes 5 points, so there are 20 in all.
  EXPECT_EQ(AppendShapeOutline(bar, outline, 16), 4 * 5);
  // Undo the bar's transform to check the outline against its own 4 × 2 box with corners of 0.5.
  const Affine2D& t = bar.transform;
  // At 1.0 the arm's rotation is 0 and the hand's scale is (3, 1), so the determinant is 3 and the
  // inverse below exists.
  float det = t.a * t.d - t.b * t.c;
  for (Vector2 p : outline) {
    Vector2 q{p.x - t.tx, p.y - t.ty};
    Vector2 local{(t.d * q.x - t.c * q.y) / det, (-t.b * q.x + t.a * q.y) / det};
    EXPECT_LE(std::fabs(local.x), 2 + 1e-4f);
    EXPECT_LE(std::fabs(local.y), 1 + 1e-4f);
    // Measured from the corner arc's centre, at 2 - 0.5 and 1 - 0.5. Where both are positive, the
    // point lies on the arc, and its squared distance must be 0.5 * 0.5 = 0.25.
    float cx = std::fabs(local.x) - 1.5f, cy = std::fabs(local.y) - 0.5f;
    if (cx > 0 && cy > 0) {
      EXPECT_NEAR(cx * cx + cy * cy, 0.25f, 1e-4f);
    }
  }
}

TEST(Affine2D, ComposesInOrder) {
  Affine2D move = Affine2D::FromTRS({3, 0}, 0, {1, 1});
  Affine2D turn = Affine2D::FromTRS({0, 0}, 90, {1, 1});
  EXPECT_EQ((move * turn).Apply({1, 0}), (Vector2{3, 1}));  // turned first, then moved
  // Moved first, (1, 0) becomes (4, 0), and the turn then takes it to (0, 4).
  EXPECT_EQ((turn * move).Apply({1, 0}), (Vector2{0, 4}));
  Affine2D scaled = Affine2D::FromTRS({0, 0}, 30, {2, 2});
  ExpectNear(scaled.Apply({1, 0}), {2 * std::cos(30 * kDeg2Rad), 2 * std::sin(30 * kDeg2Rad)});
  EXPECT_NEAR(scaled.rotation(), 30, 1e-4f);
}

}  // namespace
}  // namespace engine
