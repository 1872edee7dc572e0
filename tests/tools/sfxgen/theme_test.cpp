// The background theme plays on repeat for the whole game, so its loop point must be inaudible.

#include "tools/sfxgen/sounds/theme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/tools/sfxgen/rendered_sounds.h"
#include "tools/sfxgen/sounds/sound_catalog.h"
#include "tools/sfxgen/synth/mix.h"

namespace sfxgen {
namespace {

class ThemeTest : public testing::Test {
 protected:
  static const Samples& Theme() { return testing_support::Rendered("Theme"); }

  // Sample i of the theme played on repeat.
  static double At(std::ptrdiff_t i) {
    const auto n = static_cast<std::ptrdiff_t>(Theme().size());
    return Theme()[static_cast<std::size_t>(((i % n) + n) % n)];
  }

  // The given quantile of |step|, over every pair of neighbouring samples inside the loop.
  static double StepQuantile(int order, double quantile) {
    std::vector<double> steps;
    const auto n = static_cast<std::ptrdiff_t>(Theme().size());
    for (std::ptrdiff_t i = order; i < n; ++i) {
      const double step = order == 1 ? At(i) - At(i - 1) : At(i) - 2.0 * At(i - 1) + At(i - 2);
      steps.push_back(std::fabs(step));
    }
    const auto k = static_cast<std::size_t>(quantile * static_cast<double>(steps.size() - 1));
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(k), steps.end());
    return steps[k];
  }
};

TEST_F(ThemeTest, LastsWholeBarsWithinTheWantedLength) {
  const double seconds = static_cast<double>(Theme().size()) / kSampleRate;
  EXPECT_GE(seconds, 16.0);
  EXPECT_LE(seconds, 24.0);
  EXPECT_NEAR(seconds, kThemeBeats * 60.0 / kThemeBeatsPerMinute, 1.0 / kSampleRate);
}

TEST_F(ThemeTest, IsAudibleWithHeadroom) {
  EXPECT_LE(Peak(Theme()), 0.75);
  EXPECT_GT(Peak(Theme()), 0.5);
}

TEST_F(ThemeTest, LoopJointIsAsSmoothAsTheRestOfTheTune) {
  // Across the joint (end -> start) the jump and the change of slope must be no larger than what
  // happens between ordinary neighbouring samples inside the tune.
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(Theme().size());
  const double typicalStep = StepQuantile(1, 0.99);
  const double typicalBend = StepQuantile(2, 0.99);
  EXPECT_LE(std::fabs(At(n) - At(n - 1)), typicalStep);
  for (std::ptrdiff_t i : {n, n + 1}) {
    EXPECT_LE(std::fabs(At(i) - 2.0 * At(i - 1) + At(i - 2)), typicalBend) << "at " << i - n;
  }
  const double slopeAtEnd = At(n - 1) - At(n - 2);
  const double slopeAtStart = At(1) - At(0);
  EXPECT_NEAR(slopeAtStart, slopeAtEnd, typicalBend);
}

TEST_F(ThemeTest, IsTrulyCircular) {
  // Cut open half way through, the loop must be the same loop turned round: every tail that rings
  // over the cut, every echo, lands where it would have if the tune had been playing all along. A
  // tail cut off at the end instead of carried over to the start would differ here by far more
  // than rounding.
  const Samples turned = RenderThemeFrom(kThemeBeats / 2);
  ASSERT_EQ(turned.size(), Theme().size());
  const auto half = static_cast<std::ptrdiff_t>(Theme().size() / 2);
  const auto slack =
      static_cast<std::ptrdiff_t>(kSampleRate / 50);  // both cuts seek a zero crossing
  // Line the two up on a stretch far from either cut, then compare them everywhere.
  const auto probe = static_cast<std::ptrdiff_t>(Theme().size() / 4);
  std::ptrdiff_t shift = half;
  double bestMatch = 1e9;
  for (std::ptrdiff_t candidate = half - slack; candidate <= half + slack; ++candidate) {
    double mismatch = 0.0;
    for (std::ptrdiff_t i = probe; i < probe + 2000; ++i) {
      mismatch += std::fabs(turned[static_cast<std::size_t>(i)] - At(i + candidate));
    }
    if (mismatch < bestMatch) {
      bestMatch = mismatch;
      shift = candidate;
    }
  }
  double worst = 0.0;
  for (std::size_t i = 0; i < turned.size(); ++i) {
    worst = std::max(worst, std::fabs(turned[i] - At(static_cast<std::ptrdiff_t>(i) + shift)));
  }
  EXPECT_LT(worst, 1e-4);
}

TEST_F(ThemeTest, FirstPlayStartsWithoutAClick) {
  // Starting from silence, the first sample is itself a step.
  EXPECT_LT(std::fabs(Theme().front()), 0.01);
  EXPECT_LT(std::fabs(Theme().back()), 0.01);
}

TEST_F(ThemeTest, NeverFallsSilentInsideTheLoop) {
  // A gap in a looping track is heard as the music stopping; check every half second.
  const std::size_t window = kSampleRate / 2;
  for (std::size_t start = 0; start + window <= Theme().size(); start += window) {
    const Samples part(Theme().begin() + static_cast<std::ptrdiff_t>(start),
                       Theme().begin() + static_cast<std::ptrdiff_t>(start + window));
    EXPECT_GT(Peak(part), 0.1) << "at " << static_cast<double>(start) / kSampleRate << " s";
  }
}

}  // namespace
}  // namespace sfxgen
