/*
 * Checks which parts of the screen must be repainted when one draw list follows another, and which
 * triangles each part then needs. ChangedRects compares two lists and gives either a set of
 * rectangles or no value, which means that the picture is painted whole. An empty set is a
 * different answer: nothing changed. Most tests build both lists with Scene, so that they match in
 * structure and differ only in a position or colour. The last test takes one list and picks the
 * triangles of one batch for several parts.
 */
#include "engine/render/picture_changes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 400, kHeight = 600;
constexpr Color kSky{0.5f, 0.7f, 1, 1};
constexpr Color kBox{1, 0.5f, 0, 1};

// A sky, two boxes far apart and a label, the boxes where asked.
DrawList Scene(Vector2 left, Vector2 right, Color rightColor = kBox, Color sky = kSky) {
  DrawList list;
  list.AddQuad({Vector2{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}}, {sky, sky, sky, sky});
  for (auto [at, color] : {std::pair{left, kBox}, std::pair{right, rightColor}}) {
    std::array<Vector2, 4> box{at, at + Vector2{20, 0}, at + Vector2{20, 20}, at + Vector2{0, 20}};
    list.AddConvex(box, color);
  }
  TextRun run;
  run.text = "Level 1";
  run.rect = {10, 550, 200, 40};
  run.color = {1, 1, 1, 1};
  list.AddText(run);
  return list;
}

// One rectangle has to contain the whole area. Two that cover it only together do not count.
bool Covers(const std::vector<PixelRect>& rects, Vector2 min, Vector2 max) {
  for (const PixelRect& r : rects) {
    if (r.x <= min.x && r.y <= min.y && r.right() >= max.x && r.top() >= max.y) return true;
  }
  return false;
}

TEST(PictureChangesTest, TheSamePictureChangesNothing) {
  auto rects =
      ChangedRects(Scene({50, 50}, {300, 400}), Scene({50, 50}, {300, 400}), kWidth, kHeight);
  ASSERT_TRUE(rects);
  EXPECT_TRUE(rects->empty());
}

TEST(PictureChangesTest, AMovedShapeRepaintsWhereItWasAndWhereItIs) {
  auto rects =
      ChangedRects(Scene({50, 50}, {300, 400}), Scene({50, 50}, {200, 300}), kWidth, kHeight);
  ASSERT_TRUE(rects);
  EXPECT_TRUE(Covers(*rects, {300, 400}, {320, 420})) << "where it was, its soft edge included";
  // The box now spans 200 to 220 by 300 to 320. The extra pixel on every side is there for its
  // soft edge.
  EXPECT_TRUE(Covers(*rects, {199, 299}, {221, 321})) << "where it is";
  for (const PixelRect& r : *rects) {
    // The still box lies between y = 50 and 70, so a rectangle reaching it would start below 100.
    // This also rules out repainting the whole screen.
    EXPECT_GT(r.y, 100) << "the box that stood still is not repainted";
  }
}

TEST(PictureChangesTest, ChangesFarApartArePaintedApart) {
  auto rects =
      ChangedRects(Scene({50, 50}, {300, 400}), Scene({52, 50}, {302, 400}), kWidth, kHeight);
  ASSERT_TRUE(rects);
  // Each box moves by two pixels, so its old and new places overlap and share one rectangle, such
  // as x from 50 to 72 for the left one. The two boxes are too far apart to be joined.
  ASSERT_EQ(rects->size(), 2u);
  EXPECT_TRUE(Covers(*rects, {50, 50}, {72, 70}));
  EXPECT_TRUE(Covers(*rects, {300, 400}, {322, 420}));
}

TEST(PictureChangesTest, AColourChangeRepaintsItsShape) {
  auto rects = ChangedRects(Scene({50, 50}, {300, 400}), Scene({50, 50}, {300, 400}, {0, 0, 1, 1}),
                            kWidth, kHeight);
  ASSERT_TRUE(rects);
  ASSERT_EQ(rects->size(), 1u);
  EXPECT_TRUE(Covers(*rects, {300, 400}, {320, 420}));
}

TEST(PictureChangesTest, WhatIsCutToTheScreenStaysOnIt) {
  auto rects =
      ChangedRects(Scene({50, 50}, {390, 590}), Scene({50, 50}, {395, 595}), kWidth, kHeight);
  ASSERT_TRUE(rects);
  ASSERT_EQ(rects->size(), 1u);
  // The box reaches x = 410 and y = 610 before the move and 415 and 615 after it, so its rectangle
  // has to be cut at 400 and 600.
  EXPECT_EQ((*rects)[0].right(), kWidth);
  EXPECT_EQ((*rects)[0].top(), kHeight);
}

// A change made to a copy of the standard scene, after which no set of rectangles is expected.
struct WholeCase {
  const char* name;
  std::function<void(DrawList&)> change;
};

// GoogleTest finds this overload by its name and argument type, and prints the case's name when a
// test fails.
void PrintTo(const WholeCase& c, std::ostream* out) { *out << c.name; }

class PictureChangesWholeTest : public ::testing::TestWithParam<WholeCase> {};

TEST_P(PictureChangesWholeTest, AnotherShapeOfPictureIsPaintedWhole) {
  DrawList after = Scene({50, 50}, {300, 400});
  GetParam().change(after);
  EXPECT_FALSE(ChangedRects(Scene({50, 50}, {300, 400}), after, kWidth, kHeight));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureChangesWholeTest,
    ::testing::Values(WholeCase{"a triangle more",
                                [](DrawList& l) {
                                  l.AddTriangle({0, 0}, {10, 0}, {0, 10}, kBox);
                                }},
                      WholeCase{
                          "an image more",
                          [](DrawList& l) {
                            l.AddImage("Sprites/box.png", {{{5, 5}, {9, 5}, {9, 9}, {5, 9}}}, kBox);
                          }},
                      WholeCase{"a label more",
                                [](DrawList& l) {
                                  TextRun run;
                                  run.text = "Play";
                                  run.rect = {10, 10, 50, 20};
                                  run.color = kBox;
                                  l.AddText(run);
                                }},
                      WholeCase{"the sky changed: most of the screen",
                                [](DrawList& l) {
                                  l = Scene({50, 50}, {300, 400}, kBox, {0.4f, 0.2f, 0.5f, 1});
                                }}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in these names, so "a label more"
      // becomes "a_label_more". The cast is needed because isalnum is undefined for negative char
      // values.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(PictureChangesTest, EachPartGetsTheTrianglesTouchingItInOrder) {
  DrawList list = Scene({50, 50}, {300, 400});
  ASSERT_GE(list.batches().size(), 2u);
  const DrawBatch& boxes = list.batches()[1];  // the sky, opaque, is a batch of its own
  // The first part touches the left box's lower left corner, the second encloses the right box
  // with its soft edge, and the third lies on bare sky.
  std::array<PixelRect, 3> parts{PixelRect{45, 45, 10, 10}, PixelRect{290, 390, 40, 40},
                                 PixelRect{150, 200, 10, 10}};
  std::vector<std::vector<int>> picked = TrianglesTouching(list, boxes, parts);
  ASSERT_EQ(picked.size(), 3u);
  EXPECT_TRUE(picked[2].empty()) << "no box there";
  // Each box and its soft edge: two triangles and four quads of fringe.
  EXPECT_EQ(picked[1].size(), static_cast<size_t>(boxes.indexCount) / 2);
  EXPECT_FALSE(picked[0].empty());
  EXPECT_LT(picked[0].size(), picked[1].size()) << "only the left box's corner near the part";
  // The right box was added second, so its indices are the second half of the batch's range.
  const int* first = list.indices().data() + boxes.firstIndex;
  EXPECT_TRUE(std::equal(picked[1].begin(), picked[1].end(), first + boxes.indexCount / 2))
      << "the right box's triangles, in the list's order";
}

}  // namespace
