/*
 * Checks the geometry helpers behind the sprite shapes: outlines, clipping, colour shading and the
 * triangles painted for each SpriteShape. Outlines are judged by their bounds and signed area,
 * which is positive for counterclockwise order, and painted shapes by reading the draw list's
 * vertices back. The sprite tests share one transform that maps a unit to 100 pixels around (300,
 * 200), and their pixel limits follow from it.
 */
#include "engine/render/shape_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "render_fixture.h"

using namespace engine;
using rendertest::Bounds;

namespace {

TEST(ShapeMeshTest, ARoundedRectangleTouchesEverySideAndCutsItsCorners) {
  std::vector<Vector2> outline;
  // A centre of (5, 5) and a size of 8 by 4 give sides at x 1 and 9 and y 3 and 7.
  AppendRoundedRectOutline({5, 5}, {8, 4}, 1, 6, outline);
  Bounds b;
  for (Vector2 p : outline) b.Add(p);
  EXPECT_FLOAT_EQ(b.minX, 1);
  EXPECT_FLOAT_EQ(b.maxX, 9);
  EXPECT_NEAR(b.minY, 3, 1e-5f);
  EXPECT_NEAR(b.maxY, 7, 1e-5f);
  float area = SignedArea(outline);
  EXPECT_GT(area, 0) << "counterclockwise";
  // Each corner of radius 1 loses 1 - pi/4 of its square, together 4 - pi or about 0.86, leaving
  // about 31.14. The tolerance covers arcs drawn as straight pieces.
  EXPECT_NEAR(area, 8 * 4 - (4 - kPi) * 1 * 1, 0.05f);
  for (Vector2 corner : {Vector2{1, 3}, Vector2{9, 3}, Vector2{9, 7}, Vector2{1, 7}}) {
    // An arc of radius 1 passes its sharp corner at sqrt(2) - 1, about 0.414, so 0.4 proves the
    // corner is cut without asking for an exact point.
    for (Vector2 p : outline) EXPECT_GT(Vector2::Distance(p, corner), 0.4f);
  }
}

TEST(ShapeMeshTest, ACornerRadiusLargerThanTheShapeMakesAPillNotAKnot) {
  std::vector<Vector2> outline;
  // The radius of 50 has to be held to half the shorter side, 1. The ends become half circles and
  // the area 20 - 0.86, about 19.14; arcs that overlapped would spoil both the bounds and the
  // area.
  AppendRoundedRectOutline({0, 0}, {10, 2}, 50, 6, outline);
  Bounds b;
  for (Vector2 p : outline) b.Add(p);
  EXPECT_NEAR(b.maxX - b.minX, 10, 1e-4f);
  EXPECT_NEAR(b.maxY - b.minY, 2, 1e-4f);
  EXPECT_NEAR(SignedArea(outline), 10 * 2 - (4 - kPi), 0.05f);
}

// The area left of the limit in a 4 by 2 rectangle: a limit of 1 keeps 1 × 2 = 2, limits of 4 and
// 9 keep all 8, and -1 keeps nothing.
struct ClipCase {
  float limit;
  float area;
};

class ClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, KeepsTheLeftPartOfAConvexShape) {
  std::vector<Vector2> square{{0, 0}, {4, 0}, {4, 2}, {0, 2}};
  ClipConvexLeftOf(square, GetParam().limit);
  // Fewer than three points enclose nothing, so they count as area 0 without calling SignedArea.
  EXPECT_NEAR(square.size() < 3 ? 0.0f : SignedArea(square), GetParam().area, 1e-4f);
  for (Vector2 p : square) EXPECT_LE(p.x, GetParam().limit + 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Limits, ClipTest,
                         ::testing::Values(ClipCase{-1, 0}, ClipCase{1, 2}, ClipCase{3, 6},
                                           ClipCase{4, 8}, ClipCase{9, 8}));

// Every sprite shape, drawn 2 × 1 units at 100 pixels a unit around (300, 200).
const Affine2D kToScreen{100, 0, 0, 100, 300, 200};

class SpriteShapeTest : public ::testing::TestWithParam<SpriteShape> {};

TEST_P(SpriteShapeTest, StaysInsideItsSpriteAndFillsMostOfIt) {
  DrawList list;
  // On screen the sprite covers x 200 to 400 and y 150 to 250. The last argument is a time in
  // seconds, chosen away from 0 so that shapes which move are checked partway through their
  // motion.
  PaintSpriteShape(list, GetParam(), {2, 1}, Color::FromBytes(200, 120, 60), kToScreen, 0.37f);
  ASSERT_GT(list.triangleCount(), 0);
  Bounds b;
  for (const DrawVertex& v : list.vertices()) b.Add(v.position);
  // The soft edge may reach past the shape itself; the extra 0.01 allows for rounding.
  const float edge = DrawList::kSoftEdgeReach + 0.01f;
  EXPECT_GE(b.minX, 200 - edge);
  EXPECT_LE(b.maxX, 400 + edge);
  EXPECT_GE(b.minY, 150 - edge);
  EXPECT_LE(b.maxY, 250 + edge);
  // Round shapes fit the shorter side; the rest span the sprite's width.
  float expectedWidth = GetParam() == SpriteShape::Saw ? 100 : 200;
  // Guards against a shape that stays inside by being far too small: 180 pixels are needed for
  // most shapes and 90 for the saw.
  EXPECT_GT(b.maxX - b.minX, expectedWidth * 0.9f);
  EXPECT_GT(b.maxY - b.minY, 90);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SpriteShapeTest,
                         ::testing::Values(SpriteShape::Rectangle, SpriteShape::RoundedRectangle,
                                           SpriteShape::Ellipse, SpriteShape::Triangle,
                                           SpriteShape::Spikes, SpriteShape::Saw, SpriteShape::Bolt,
                                           SpriteShape::Crate, SpriteShape::SteelBlock,
                                           SpriteShape::Spring, SpriteShape::Sandstone,
                                           SpriteShape::Gate, SpriteShape::Portal,
                                           SpriteShape::PortalDiamond));

// A fading ledge or gate, a tile held or blocked: the sprite's alpha and tint reach every layer
// of its look, so no part stays behind when the rest fades or turns red.
TEST_P(SpriteShapeTest, EveryLayerFadesWithTheSpritesAlpha) {
  DrawList list;
  PaintSpriteShape(list, GetParam(), {2, 1}, {0.8f, 0.5f, 0.3f, 0.25f}, kToScreen, 0.37f);
  ASSERT_GT(list.triangleCount(), 0);
  // A layer may be fainter than the sprite, but one painted with an alpha of its own, ignoring the
  // sprite's, would exceed 0.25.
  for (const DrawVertex& v : list.vertices()) EXPECT_LE(v.color.a, 0.25f + 1e-5f);
}

// The x of every vertex at the given height, to the pixel.
std::set<int> XsAtHeight(const DrawList& list, float y) {
  // A set, because triangles that meet at a point repeat its vertex. Fully transparent vertices
  // are skipped so that the faded rim adds no points.
  std::set<int> xs;
  for (const DrawVertex& v : list.vertices()) {
    if (std::fabs(v.position.y - y) < 1e-3f && v.color.a > 0) {
      xs.insert(static_cast<int>(std::lround(v.position.x)));
    }
  }
  return xs;
}

TEST(ShapeMeshTest, SpikesAreARowOfPointsAboutAsWideAsTheyAreTall) {
  struct Case {
    Vector2 size;
    int points;
  } cases[] = {{{1, 0.5f}, 3}, {{2, 0.5f}, 6}, {{0.3f, 0.5f}, 1}};
  for (const Case& c : cases) {
    DrawList list;
    PaintSpriteShape(list, SpriteShape::Spikes, c.size, Color::FromBytes(160, 166, 178), kToScreen,
                     0);
    // A height of 0.5 puts the tips at y = 200 + 25 = 225, with one distinct x for each tip. Width
    // 1 gives 3 points and width 2 gives 6; width 0.3 must still give one.
    EXPECT_EQ(XsAtHeight(list, 200 + c.size.y / 2 * 100).size(), static_cast<size_t>(c.points))
        << c.size.x << " wide";
  }
}

TEST(ShapeMeshTest, TheSawTurnsWithTimeAndTheTileDoesNot) {
  // Keeps the positions and drops the colours, so the comparison below sees movement and not a
  // change of shade.
  auto picture = [](SpriteShape shape, float seconds) {
    DrawList list;
    PaintSpriteShape(list, shape, {1, 1}, Color::FromBytes(200, 70, 60), kToScreen, seconds);
    std::vector<Vector2> points;
    for (const DrawVertex& v : list.vertices()) points.push_back(v.position);
    return points;
  };
  EXPECT_NE(picture(SpriteShape::Saw, 0), picture(SpriteShape::Saw, 0.1f));
  EXPECT_EQ(picture(SpriteShape::RoundedRectangle, 0), picture(SpriteShape::RoundedRectangle, 5));
}

// A second portal pair is told from the first by its outline, not only by a deeper colour: the
// diamond keeps within |x| + |y| <= r of its centre, the round ring reaches well past that
// towards its diagonals.
TEST(ShapeMeshTest, TheTwoPortalLooksDifferInShape) {
  // Measures the largest |x| + |y| from the centre. At a radius of 50 the diamond's sides stay at
  // 50, plus up to sqrt(2) times the soft edge, hence the factor 1.5. A circle reaches 50 ×
  // sqrt(2), about 70.7, on its diagonals, so 65 separates the two.
  auto farthestL1 = [](SpriteShape shape) {
    DrawList list;
    PaintSpriteShape(list, shape, {1, 1}, Color::FromBytes(255, 150, 40), kToScreen, 0);
    float farthest = 0;
    for (const DrawVertex& v : list.vertices()) {
      if (v.color.a > 0) {
        farthest =
            std::max(farthest, std::fabs(v.position.x - 300) + std::fabs(v.position.y - 200));
      }
    }
    return farthest;
  };
  EXPECT_LT(farthestL1(SpriteShape::PortalDiamond), 50 + DrawList::kSoftEdgeReach * 1.5f);
  EXPECT_GT(farthestL1(SpriteShape::Portal), 65);
}

TEST(ShapeMeshTest, ShadeAndTintKeepAlphaAndStayInRange) {
  Color c{0.4f, 0.6f, 0.8f, 0.5f};
  // Shade scales towards black: 0.4 × 0.5 = 0.2. Tint moves towards white by the same share: 0.4 +
  // 0.6 × 0.5 = 0.7, and a full tint gives white. Both leave alpha at 0.5.
  EXPECT_EQ(Shade(c, 0.5f), (Color{0.2f, 0.3f, 0.4f, 0.5f}));
  Color t = Tint(c, 0.5f);
  EXPECT_FLOAT_EQ(t.r, 0.7f);
  EXPECT_FLOAT_EQ(t.b, 0.9f);
  EXPECT_FLOAT_EQ(t.a, 0.5f);
  EXPECT_EQ(Tint(c, 1), (Color{1, 1, 1, 0.5f}));
}

}  // namespace
