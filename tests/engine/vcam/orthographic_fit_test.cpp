/*
 * Checks OrthographicSizeToFit twice over, first against sizes worked out by hand and then against
 * the rule behind them, that the view must cover the rectangle and its margin in both directions.
 */
#include <gtest/gtest.h>

#include "platform/vcam.h"

using namespace engine;

namespace {

struct FitCase {
  const char* name;
  Vector2 size;
  float aspect, margin;
  float expected;
};

class OrthographicFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(OrthographicFitTest, ShowsTheWholeRectangle) {
  const FitCase& c = GetParam();
  float size = OrthographicSizeToFit(c.size, c.aspect, c.margin);
  EXPECT_NEAR(size, c.expected, 1e-4f);
  // At aspect 0 the view has no width to check, and the expected size rests on the height alone:
  // 10 / 2 = 5.
  if (c.aspect > 0) {
    EXPECT_GE(size + 1e-4f, c.size.y * 0.5f + c.margin);
    // The size is half the view's height, so size * aspect is half its width. At aspect 3/4 a size
    // of 8 gives 6, just half of the 12 to be shown.
    EXPECT_GE(size * c.aspect + 1e-4f, c.size.x * 0.5f + c.margin);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrthographicFitTest,
    ::testing::Values(
        // A stage 12 wide and 10 high in portrait windows: the width decides.
        FitCase{"PhoneNineBySixteen", {12, 10}, 9.0f / 16, 0, 6 / (9.0f / 16)},
        FitCase{"TallPhoneNineByTwentyOne", {12, 10}, 9.0f / 21, 0, 6 / (9.0f / 21)},
        FitCase{"TabletThreeByFour", {12, 10}, 3.0f / 4, 0, 8},
        // Wide enough that the height decides.
        FitCase{"Landscape", {12, 10}, 2, 0, 5}, FitCase{"Margin", {12, 10}, 2, 1, 6},
        FitCase{"NoUsableAspect", {12, 10}, 0, 0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
