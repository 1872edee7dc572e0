/*
 * Checks the geometry behind plain shapes, from bare outlines to finished draw lists. The first
 * tests measure rounded rectangles and clipped polygons by their bounds and signed area. The
 * sprite tests then paint each shape through one fixed transform and look at where its vertices
 * land and how opaque they are. The last one pins the colour arithmetic of Shade and Tint.
 */
#include "engine/render/shape_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "render_fixture.h"

using namespace engine;
using rendertest::Bounds;

namespace {

TEST(ShapeMeshTest, ARoundedRectangleTouchesEverySideAndCutsItsCorners) {
  std::vector<Vector2> outline;
  // Centre (5, 5) and size 8 by 4 give sides at x 1 and 9 and y 3 and 7.
  AppendRoundedRectOutline({5, 5}, {8, 4}, 1, 6, outline);
  Bounds b;
  for (Vector2 p : outline) b.Add(p);
  EXPECT_FLOAT_EQ(b.minX, 1);
  EXPECT_FLOAT_EQ(b.maxX, 9);
  EXPECT_NEAR(b.minY, 3, 1e-5f);
  EXPECT_NEAR(b.maxY, 7, 1e-5f);
  float area = SignedArea(outline);
  EXPECT_GT(area, 0) << "counterclockwise";
  // Rounding four corners of radius 1 removes 4 - pi, leaving about 31.14 of 32. The tolerance
  // covers the straight segments that stand in for the arcs.
  EXPECT_NEAR(area, 8 * 4 - (4 - kPi) * 1 * 1, 0.05f);
  for (Vector2 corner : {Vector2{1, 3}, Vector2{9, 3}, Vector2{9, 7}, Vector2{1, 7}}) {
    // The arc passes a corner at a distance of sqrt(2) - 1, about 0.414, so a point nearer than
    // 0.4 means the corner was not cut.
    for (Vector2 p : outline) EXPECT_GT(Vector2::Distance(p, corner), 0.4f);
  }
}

TEST(ShapeMeshTest, ACornerRadiusLargerThanTheShapeMakesAPillNotAKnot) {
  std::vector<Vector2> outline;
  AppendRoundedRectOutline({0, 0}, {10, 2}, 50, 6, outline);
  Bounds b;
  for (Vector2 p : outline) b.Add(p);
  EXPECT_NEAR(b.maxX - b.minX, 10, 1e-4f);
  EXPECT_NEAR(b.maxY - b.minY, 2, 1e-4f);
  // The area is that of radius 1, half the height: the radius of 50 has been cut down to what
  // fits.
  EXPECT_NEAR(SignedArea(outline), 10 * 2 - (4 - kPi), 0.05f);
}

struct ClipCase {
  float limit;
  float area;
};

class ClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, KeepsTheLeftPartOfAConvexShape) {
  std::vector<Vector2> square{{0, 0}, {4, 0}, {4, 2}, {0, 2}};
  ClipConvexLeftOf(square, GetParam().limit);
  // Fewer than three points enclose nothing, so a shape clipped away counts as area 0.
  EXPECT_NEAR(square.size() < 3 ? 0.0f : SignedArea(square), GetParam().area, 1e-4f);
  for (Vector2 p : square) EXPECT_LE(p.x, GetParam().limit + 1e-5f);
}

// The shape is 4 wide and 2 tall, so the kept area is twice the limit held between 0 and 4: a
// limit of 3 keeps 6, and 9 keeps all 8.
INSTANTIATE_TEST_SUITE_P(Limits, ClipTest,
                         ::testing::Values(ClipCase{-1, 0}, ClipCase{1, 2}, ClipCase{3, 6},
                                           ClipCase{4, 8}, ClipCase{9, 8}));

// Every plain sprite shape, drawn 2 × 1 units at 100 pixels a unit around (300, 200).
const Affine2D kToScreen{100, 0, 0, 100, 300, 200};

class SpriteShapeTest : public ::testing::TestWithParam<SpriteShape> {};

TEST_P(SpriteShapeTest, StaysInsideItsSpriteAndFillsMostOfIt) {
  DrawList list;
  PaintSpriteShape(list, GetParam(), {2, 1}, Color::FromBytes(200, 120, 60), kToScreen);
  ExpectDrawnInside(list, {.minX = 200, .minY = 150, .maxX = 400, .maxY = 250}, 200 * 0.9f, 90);
}

TEST_P(SpriteShapeTest, FadesWithTheSpritesAlpha) {
  DrawList list;
  PaintSpriteShape(list, GetParam(), {2, 1}, {0.8f, 0.5f, 0.3f, 0.25f}, kToScreen);
  ASSERT_GT(list.triangleCount(), 0);
  // Soft-edge vertices may be fainter than the sprite, hence an upper limit instead of equality.
  for (const DrawVertex& v : list.vertices()) EXPECT_LE(v.color.a, 0.25f + 1e-5f);
}

TEST_P(SpriteShapeTest, AnEmptyOrWhollyFadedSpriteDrawsNothing) {
  for (auto [size, alpha] : {std::pair{Vector2{0, 1}, 1.0f}, std::pair{Vector2{2, -1}, 1.0f},
                             std::pair{Vector2{2, 1}, 0.0f}}) {
    DrawList list;
    PaintSpriteShape(list, GetParam(), size, {0.8f, 0.5f, 0.3f, alpha}, kToScreen);
    EXPECT_EQ(list.triangleCount(), 0) << size.x << " x " << size.y << ", alpha " << alpha;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SpriteShapeTest,
                         ::testing::Values(SpriteShape::Rectangle, SpriteShape::Ellipse,
                                           SpriteShape::Triangle));

TEST(ShapeMeshTest, ShadeAndTintKeepAlphaAndStayInRange) {
  Color c{0.4f, 0.6f, 0.8f, 0.5f};
  EXPECT_EQ(Shade(c, 0.5f), (Color{0.2f, 0.3f, 0.4f, 0.5f}));
  Color t = Tint(c, 0.5f);
  // Tint moves a channel toward white by the given share: 0.4 + 0.6 * 0.5 = 0.7.
  EXPECT_FLOAT_EQ(t.r, 0.7f);
  EXPECT_FLOAT_EQ(t.b, 0.9f);
  EXPECT_FLOAT_EQ(t.a, 0.5f);
  EXPECT_EQ(Tint(c, 1), (Color{1, 1, 1, 0.5f}));
}

}  // namespace
