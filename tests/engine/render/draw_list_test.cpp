/*
 * Checks what a DrawList stores for shapes, images and labels, as plain data with no window or
 * scene. Each test fills a list through the Add calls, then reads back its vertices, indices and
 * batches. The batches split the index list into consecutive ranges, so their order is the drawing
 * order. Shapes may get a soft edge, which adds triangles and vertices, and the expected counts
 * include it.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

using namespace engine;

namespace {

constexpr Color kRed{1, 0, 0, 1};

// Tests p against each edge by the sign of a cross product. The signed area gives the winding, so
// the same test serves both directions. With the edge (10, 10) to (50, 10) and p = (9, 9), the
// product is 40 * -1 = -40, so p is outside. The small tolerance counts points on an edge as
// inside.
bool PointInConvex(const std::vector<Vector2>& polygon, Vector2 p) {
  float sign = SignedArea(polygon) > 0 ? 1.0f : -1.0f;
  for (size_t i = 0; i < polygon.size(); ++i) {
    Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    if (sign * ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) < -1e-4f) return false;
  }
  return true;
}

// The parameter says whether the square's corners are reversed before it is added.
class ConvexWindingTest : public ::testing::TestWithParam<bool> {};

TEST_P(ConvexWindingTest, FillsAFanAndFadesASoftEdgeJustOutsideEitherWinding) {
  std::vector<Vector2> square{{10, 10}, {50, 10}, {50, 50}, {10, 50}};
  if (GetParam()) std::reverse(square.begin(), square.end());
  DrawList list;
  list.AddConvex(square, kRed);

  // Two fill triangles, then two per edge for the fringe.
  EXPECT_EQ(list.triangleCount(), 2 + 2 * 4);
  ASSERT_EQ(list.vertices().size(), 8u);
  // Vertices 0 to 3 are the fill's corners and 4 to 7 the fringe's outer ones, in the same order,
  // so vertex 4 + i is measured against corner i.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list.vertices()[i].color, kRed);
    const DrawVertex& outer = list.vertices()[4 + i];
    EXPECT_EQ(outer.color.a, 0) << "the fringe fades to nothing";
    EXPECT_FALSE(PointInConvex(square, outer.position));
    float off = Vector2::Distance(outer.position, square[i]);
    EXPECT_GT(off, 0.5f);
    EXPECT_LT(off, DrawList::kSoftEdgeReach) << "a soft edge, not a halo";
  }
  // With eight vertices, an index of 8 or more would point past the end of the list.
  for (int index : list.indices()) EXPECT_LT(index, 8);
}

INSTANTIATE_TEST_SUITE_P(Windings, ConvexWindingTest, ::testing::Values(false, true),
                         [](const auto& info) {
                           return info.param ? "clockwise" : "counterclockwise";
                         });

TEST(DrawListTest, DegenerateAndInvisibleShapesAddNothingAndTinyOnesStayCrisp) {
  DrawList list;
  std::vector<Vector2> line{{0, 0}, {10, 0}, {20, 0}};
  // Three points on one line enclose no area, two points make no polygon, and a clear colour would
  // paint nothing, so the count must still be zero after all three.
  list.AddConvex(line, kRed);
  list.AddConvex(std::vector<Vector2>{{0, 0}, {10, 0}}, kRed);
  list.AddConvex(std::vector<Vector2>{{0, 0}, {10, 0}, {0, 10}}, Color::clear());
  EXPECT_EQ(list.triangleCount(), 0);

  list.AddTriangle({0, 0}, {2, 0}, {0, 2}, kRed);  // two square pixels: no fringe
  EXPECT_EQ(list.triangleCount(), 1);
}

TEST(DrawListTest, BatchesKeepTheDrawingOrderAndMergeOnlyNeighboursOfOneKind) {
  DrawList list;
  std::array<Vector2, 4> quad{Vector2{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  list.AddTriangle({0, 0}, {30, 0}, {0, 30}, kRed);
  list.AddTriangle({0, 0}, {30, 0}, {0, 30}, kRed);
  list.AddQuad(quad, {kRed, kRed, kRed, kRed});
  list.AddImage("a.png", quad, Color::white());
  list.AddImage("a.png", quad, Color::white());
  list.AddImage("b.png", quad, Color::white());
  list.AddText({"Play", {0, 0, 100, 40}, 20, true, TextAnchor::Center, Color::white()});
  list.AddQuad(quad, {kRed, kRed, kRed, Color{1, 0, 0, 0.5f}});

  using K = DrawBatch::Kind;
  const auto& b = list.batches();
  ASSERT_EQ(b.size(), 6u);
  // Batches 0 and 1 are both shapes, yet they stay apart because one needs blending and the other
  // does not. A triangle is one fill triangle and two fringe triangles for each of its three
  // edges: 7 triangles, or 21 indices, and 42 for the pair.
  EXPECT_EQ(b[0].kind, K::Shapes);
  EXPECT_EQ(b[0].indexCount, 2 * 3 * (1 + 6)) << "both triangles, with their soft edges";
  EXPECT_TRUE(b[0].blend);
  EXPECT_EQ(b[1].kind, K::Shapes);
  EXPECT_FALSE(b[1].blend) << "an opaque quad needs no blending";
  EXPECT_EQ(b[2].kind, K::Image);
  EXPECT_EQ(b[2].image, "a.png");
  // Two quads of six indices each share this batch. The next image has another name and so starts
  // its own.
  EXPECT_EQ(b[2].indexCount, 12);
  EXPECT_EQ(b[3].image, "b.png");
  EXPECT_EQ(b[4].kind, K::Text);
  // A text batch holds an index into the list's texts, not the text itself.
  EXPECT_EQ(list.texts()[b[4].text].text, "Play");
  EXPECT_EQ(b[5].kind, K::Shapes);
  // One half-transparent corner is enough to make the whole quad blend.
  EXPECT_TRUE(b[5].blend);
  // The ranges tile the index list in order.
  int next = 0;
  // Each batch must start where the one before it ended, without gaps or overlaps, and the last
  // must end with the index list.
  for (const DrawBatch& batch : b) {
    EXPECT_EQ(batch.firstIndex, next);
    next += batch.indexCount;
  }
  EXPECT_EQ(next, static_cast<int>(list.indices().size()));
}

// A picture painted apart and appended is the same list, exactly, as the one painted in place:
// what a held picture adds to a frame compares equal to painting it afresh.
TEST(DrawListTest, AnAppendedPictureIsTheListPaintedInPlace) {
  std::array<Vector2, 4> quad{Vector2{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  using Step = std::function<void(DrawList&)>;
  Step triangle = [](DrawList& l) { l.AddTriangle({0, 0}, {30, 0}, {0, 30}, kRed); };
  Step image = [&](DrawList& l) { l.AddImage("a.png", quad, Color::white()); };
  Step text = [](DrawList& l) {
    l.AddText({"Play", {0, 0, 100, 40}, 20, true, TextAnchor::Center, Color::white()});
  };
  Step opaque = [&](DrawList& l) { l.AddQuad(quad, {kRed, kRed, kRed, kRed}); };
  // Each case paints `before` into both lists, then `part` straight into one and through a
  // separate list into the other. The first case needs the appended triangle to merge into the
  // last batch. The second needs the part's text index to move from 0 to 1, since a label is
  // already there.
  struct Case {
    const char* name;
    std::vector<Step> before, part;
  } cases[] = {
      {"joining the last batch", {triangle}, {triangle, image}},
      {"after a label", {triangle, text}, {text, triangle, opaque}},
      {"onto nothing", {}, {image, image, text}},
      {"nothing", {triangle}, {}},
  };
  for (const Case& c : cases) {
    DrawList inPlace, appended, part;
    for (const Step& step : c.before) {
      step(inPlace);
      step(appended);
    }
    for (const Step& step : c.part) {
      step(inPlace);
      step(part);
    }
    appended.Append(part);
    EXPECT_TRUE(appended == inPlace) << c.name;
  }
}

TEST(DrawListTest, AnImageShowsOnlyItsLeftPartWhenFilledPartly) {
  DrawList list;
  // The right corners stop at u = 0.25 while v still covers the full height, so the picture is cut
  // off rather than squeezed into the quad.
  list.AddImage("bar.png", {Vector2{0, 0}, {25, 0}, {25, 10}, {0, 10}}, Color::white(), 0.25f);
  ASSERT_EQ(list.vertices().size(), 4u);
  EXPECT_EQ(list.vertices()[0].uv, (Vector2{0, 1}));  // bottom left is the image's last row
  EXPECT_EQ(list.vertices()[1].uv, (Vector2{0.25f, 1}));
  EXPECT_EQ(list.vertices()[2].uv, (Vector2{0.25f, 0}));
  EXPECT_EQ(list.vertices()[3].uv, (Vector2{0, 0}));
}

}  // namespace
