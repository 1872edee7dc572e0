/*
 * Checks the two steps that turn raw mouse and touch input into one pointer. The mapping functions
 * convert window points and finger positions, measured from the top left, to pixels measured from
 * the bottom left. The router then lets a single source, the mouse or one finger, hold the press,
 * and answers nullopt for input that must not reach the game. It remembers who holds the press
 * between calls, so the order of calls in each test matters.
 */
#include "engine/backends/sdl/pointer_router.h"

#include <gtest/gtest.h>

using namespace engine;
using Kind = PointerAction::Kind;

namespace {

// Points count in window units and the results in drawable pixels, with y flipped. For highDensity
// the scale is 900 / 450 = 2, so {100, 300} becomes x = 200 and y = (800 - 300) * 2 = 1000.
struct MappingCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  Vector2 point;
  PixelSize window, drawable;
  Vector2 screen;
};

class WindowMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(WindowMappingTest, MousePointsBecomeScreenPixelsFromTheBottomLeft) {
  const MappingCase& c = GetParam();
  Vector2 s = WindowPointToScreen(c.point, c.window, c.drawable);
  EXPECT_FLOAT_EQ(s.x, c.screen.x);
  EXPECT_FLOAT_EQ(s.y, c.screen.y);
}

INSTANTIATE_TEST_SUITE_P(
    Points, WindowMappingTest,
    ::testing::Values(MappingCase{"topLeft", {0, 0}, {450, 800}, {450, 800}, {0, 800}},
                      MappingCase{"bottomRight", {450, 800}, {450, 800}, {450, 800}, {450, 0}},
                      MappingCase{"middle", {100, 300}, {450, 800}, {450, 800}, {100, 500}},
                      // A high-density display: twice the pixels of the window's points.
                      MappingCase{"highDensity", {100, 300}, {450, 800}, {900, 1600}, {200, 1000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointerMappingTest, FingersSpanTheDrawableFromTheirZeroToOneRange) {
  EXPECT_EQ(FingerToScreen({0, 0}, {900, 1600}), (Vector2{0, 1600}));
  // A quarter of the way down from the top is three quarters up: 1600 * 0.75 = 1200.
  EXPECT_EQ(FingerToScreen({0.5f, 0.25f}, {900, 1600}), (Vector2{450, 1200}));
  EXPECT_EQ(FingerToScreen({1, 1}, {900, 1600}), (Vector2{900, 0}));
}

TEST(PointerRouterTest, TheMouseButtonPressesMovesAndReleases) {
  PointerRouter router;
  EXPECT_EQ(router.MouseButton(false, {1, 1}), std::nullopt) << "a release without a press";
  // Motion is passed on without a press too, as a mouse can hover.
  EXPECT_EQ(router.MouseMotion({2, 2}), (PointerAction{Kind::Move, {2, 2}}));
  EXPECT_EQ(router.MouseButton(true, {3, 3}), (PointerAction{Kind::Down, {3, 3}}));
  // A second press while held is dropped, so the game sees one Down for each Up.
  EXPECT_EQ(router.MouseButton(true, {3, 3}), std::nullopt);
  EXPECT_TRUE(router.held());
  EXPECT_EQ(router.MouseButton(false, {4, 4}), (PointerAction{Kind::Up, {4, 4}}));
  EXPECT_FALSE(router.held());
}

TEST(PointerRouterTest, TheFirstFingerIsThePointerAndOthersAreIgnoredUntilItLifts) {
  PointerRouter router;
  EXPECT_EQ(router.Finger(Kind::Down, 7, {10, 10}), (PointerAction{Kind::Down, {10, 10}}));
  EXPECT_EQ(router.Finger(Kind::Down, 8, {50, 50}), std::nullopt);
  EXPECT_EQ(router.Finger(Kind::Move, 8, {55, 55}), std::nullopt);
  EXPECT_EQ(router.Finger(Kind::Move, 7, {12, 12}), (PointerAction{Kind::Move, {12, 12}}));
  // The lift of an ignored finger must not end the press that finger 7 still holds.
  EXPECT_EQ(router.Finger(Kind::Up, 8, {55, 55}), std::nullopt);
  EXPECT_TRUE(router.held());
  EXPECT_EQ(router.Finger(Kind::Up, 7, {12, 12}), (PointerAction{Kind::Up, {12, 12}}));
  EXPECT_FALSE(router.held());
  EXPECT_EQ(router.Finger(Kind::Down, 8, {60, 60}), (PointerAction{Kind::Down, {60, 60}}));
}

TEST(PointerRouterTest, MouseAndTouchDoNotInterleaveIntoOnePress) {
  PointerRouter router;
  ASSERT_TRUE(router.Finger(Kind::Down, 1, {10, 10}));
  EXPECT_EQ(router.MouseButton(true, {20, 20}), std::nullopt);
  // While a finger holds the press, even plain mouse motion is dropped, or the pointer would jump
  // between the two places.
  EXPECT_EQ(router.MouseMotion({21, 21}), std::nullopt);
  ASSERT_TRUE(router.Finger(Kind::Up, 1, {10, 10}));

  ASSERT_TRUE(router.MouseButton(true, {20, 20}));
  EXPECT_EQ(router.Finger(Kind::Down, 2, {30, 30}), std::nullopt);
  // The ignored finger took nothing over: the release still belongs to the mouse.
  EXPECT_EQ(router.MouseButton(false, {20, 20}), (PointerAction{Kind::Up, {20, 20}}));
}

}  // namespace
