/*
 * Holds the engine's EaseValue, EaseName and EaseFromName against kCases, a table that pairs an
 * Ease with its name and a formula in double. The first test proves that the table lists the whole
 * enum in order, and the others loop over it and rely on that. Values strictly between 0 and 1 are
 * compared with the formula within a tolerance, while the two ends and inputs beyond them must be
 * exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/tween.h"

using namespace engine;

namespace {

// The formulas written out again, in double, straight from their textbook form, so a slip in
// the engine's float version shows as a difference.
constexpr double kPiD = 3.14159265358979323846;
// c3 - c1 is 1, which is what brings c3 * x^3 - c1 * x^2 to 1 at x = 1. c2 plays the part of c1 in
// the two-sided form.
constexpr double c1 = 1.70158;
constexpr double c2 = c1 * 1.525;
constexpr double c3 = c1 + 1;
// One full sine wave per 3 units of x * 10, so 0.3 of the whole time; c5 gives one per 4.5 units
// of x * 20, or 0.225.
constexpr double c4 = 2 * kPiD / 3;
constexpr double c5 = 2 * kPiD / 4.5;

// Four parabolas that meet at height 1. Because n1 equals d1 squared, the first reaches 1 at x = 1
// / 2.75; the second dips to 0.75 and is back at 0.25 + 0.75 = 1 at 2 / 2.75. The tests must stay
// in rising order, as each one relies on the earlier ones having failed.
double OutBounce(double x) {
  const double n1 = 7.5625, d1 = 2.75;
  if (x < 1 / d1) return n1 * x * x;
  if (x < 2 / d1) return n1 * (x - 1.5 / d1) * (x - 1.5 / d1) + 0.75;
  if (x < 2.5 / d1) return n1 * (x - 2.25 / d1) * (x - 2.25 / d1) + 0.9375;
  return n1 * (x - 2.625 / d1) * (x - 2.625 / d1) + 0.984375;
}

struct EaseCase {
  Ease ease;
  const char* name;
  std::function<double(double)> formula;
};

// Rows follow the enum's order. Some formulas miss the ends: InExpo gives 2^-10, not 0, at x = 0,
// so they are compared only inside the range.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", [](double x) { return x; }},
    {Ease::InSine, "InSine", [](double x) { return 1 - std::cos(x * kPiD / 2); }},
    {Ease::OutSine, "OutSine", [](double x) { return std::sin(x * kPiD / 2); }},
    {Ease::InOutSine, "InOutSine", [](double x) { return -(std::cos(kPiD * x) - 1) / 2; }},
    {Ease::InQuad, "InQuad", [](double x) { return x * x; }},
    {Ease::OutQuad, "OutQuad", [](double x) { return 1 - (1 - x) * (1 - x); }},
    {Ease::InOutQuad, "InOutQuad",
     [](double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }},
    {Ease::InCubic, "InCubic", [](double x) { return x * x * x; }},
    {Ease::OutCubic, "OutCubic", [](double x) { return 1 - std::pow(1 - x, 3); }},
    {Ease::InOutCubic, "InOutCubic",
     [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; }},
    {Ease::InQuart, "InQuart", [](double x) { return std::pow(x, 4); }},
    {Ease::OutQuart, "OutQuart", [](double x) { return 1 - std::pow(1 - x, 4); }},
    {Ease::InOutQuart, "InOutQuart",
     [](double x) { return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2; }},
    {Ease::InQuint, "InQuint", [](double x) { return std::pow(x, 5); }},
    {Ease::OutQuint, "OutQuint", [](double x) { return 1 - std::pow(1 - x, 5); }},
    {Ease::InOutQuint, "InOutQuint",
     [](double x) { return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2; }},
    {Ease::InExpo, "InExpo", [](double x) { return std::pow(2, 10 * x - 10); }},
    {Ease::OutExpo, "OutExpo", [](double x) { return 1 - std::pow(2, -10 * x); }},
    {Ease::InOutExpo, "InOutExpo",
     [](double x) {
       return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
     }},
    {Ease::InCirc, "InCirc", [](double x) { return 1 - std::sqrt(1 - x * x); }},
    {Ease::OutCirc, "OutCirc", [](double x) { return std::sqrt(1 - std::pow(x - 1, 2)); }},
    {Ease::InOutCirc, "InOutCirc",
     [](double x) {
       // Each half is valid only on its own side: past 0.5 the first one would take the root of a
       // negative number.
       return x < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * x, 2))) / 2
                      : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
     }},
    {Ease::InBack, "InBack", [](double x) { return c3 * x * x * x - c1 * x * x; }},
    {Ease::OutBack, "OutBack",
     [](double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); }},
    {Ease::InOutBack, "InOutBack",
     [](double x) {
       // Leaves the unit range on purpose: x = 0.25 gives about -0.1.
       return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                      : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
     }},
    {Ease::InElastic, "InElastic",
     [](double x) { return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4); }},
    {Ease::OutElastic, "OutElastic",
     [](double x) { return std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1; }},
    {Ease::InOutElastic, "InOutElastic",
     [](double x) {
       // Both halves meet at 0.5: there the sine's argument is -1.125 * c5, a quarter wave back,
       // so the sine is -1.
       return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                      : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
     }},
    {Ease::InBounce, "InBounce", [](double x) { return 1 - OutBounce(1 - x); }},
    {Ease::OutBounce, "OutBounce", [](double x) { return OutBounce(x); }},
    {Ease::InOutBounce, "InOutBounce",
     [](double x) {
       return x < 0.5 ? (1 - OutBounce(1 - 2 * x)) / 2 : (1 + OutBounce(2 * x - 1)) / 2;
     }},
};

TEST(EaseTest, TheTableCoversEveryEase) {
  // ASSERT rather than EXPECT, since with a shorter table the loop below would read past its end.
  ASSERT_EQ(std::size(kCases), static_cast<size_t>(kEaseCount));
  for (int i = 0; i < kEaseCount; ++i) EXPECT_EQ(kCases[i].ease, static_cast<Ease>(i));
}

TEST(EaseTest, EveryEaseMatchesItsFormulaInside) {
  for (const EaseCase& c : kCases) {
    // These three are exact in float, so the cast adds no error of its own, and 0.5 lands on the
    // seam of the two-part formulas.
    for (double t : {0.25, 0.5, 0.75}) {
      EXPECT_NEAR(EaseValue(c.ease, static_cast<float>(t)), c.formula(t), 2e-6)
          << c.name << " at " << t;
    }
  }
}

TEST(EaseTest, EveryEaseStartsExactlyAtZeroAndEndsExactlyAtOne) {
  for (const EaseCase& c : kCases) {
    EXPECT_EQ(EaseValue(c.ease, 0), 0.0f) << c.name;
    EXPECT_EQ(EaseValue(c.ease, 1), 1.0f) << c.name;
  }
}

TEST(EaseTest, InputsOutsideTheUnitRangeAreClamped) {
  for (const EaseCase& c : kCases) {
    EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f) << c.name;
    EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f) << c.name;
    // NaN fails every ordered comparison, so it needs an answer of its own: the start value.
    EXPECT_EQ(EaseValue(c.ease, NAN), 0.0f) << c.name;
  }
}

TEST(EaseTest, NamesReadBackAsTheirEase) {
  for (const EaseCase& c : kCases) {
    EXPECT_EQ(EaseName(c.ease), c.name);
    EXPECT_EQ(EaseFromName(c.name), c.ease) << c.name;
  }
  EXPECT_EQ(EaseFromName("outQuad"), std::nullopt);  // names are compared exactly
  EXPECT_EQ(EaseFromName(""), std::nullopt);
}

}  // namespace
