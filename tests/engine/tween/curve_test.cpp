/*
 * Checks how animation curves are built, evaluated, and read from and written to JSON. A curve is
 * a list of keys sorted by time, each with a value and an incoming and outgoing tangent; Evaluate
 * blends the two keys around a time and holds the end keys outside. Smooth, Linear and EaseInOut
 * only differ in the tangents they give the keys, so one formula serves them all.
 */
#include "platform/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/errors.h"

using namespace engine;

namespace {

// A zoom-like curve: 1 at the start, down to 0.6 by time 1, through 0.9 at time 0.4.
AnimationCurve Zoom() { return AnimationCurve::Smooth({{0, 1}, {0.4f, 0.9f}, {1, 0.6f}}); }

TEST(CurveTest, AnEmptyCurveIsZeroAndAOneKeyCurveIsThatKeyEverywhere) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
  // A key is written as time, value, incoming tangent, outgoing tangent. With one key there is no
  // segment to blend, so the tangents don't matter and even NaN gives 7.
  AnimationCurve one{{2, 7, 1, 1}};
  for (float t : {-10.0f, 2.0f, 3.0f, NAN}) EXPECT_EQ(one.Evaluate(t), 7) << t;
}

TEST(CurveTest, ItPassesThroughEveryKeyAndHoldsTheEndKeysPastBothEnds) {
  AnimationCurve zoom = Zoom();
  struct Case {
    float time, value;
  } cases[] = {
      {-5, 1}, {-0.001f, 1}, {0, 1}, {0.4f, 0.9f}, {1, 0.6f}, {1.001f, 0.6f}, {100, 0.6f},
  };
  for (auto c : cases) EXPECT_EQ(zoom.Evaluate(c.time), c.value) << c.time;
  // NaN compares false with any time, so a search for its segment can't place it. The rule is that
  // it gives the first key's value.
  EXPECT_EQ(zoom.Evaluate(NAN), 1);
  EXPECT_EQ(zoom.Evaluate(INFINITY), 0.6f);
  EXPECT_EQ(zoom.Evaluate(-INFINITY), 1);
}

TEST(CurveTest, SegmentsAreHermiteCubicsOfTheKeysTangents) {
  // Flat ends give the smoothstep 3s² − 2s³; tangents along the chord give the straight line;
  // a steep start overshoots the straight line early on.
  AnimationCurve flat{{0, 0, 0, 0}, {2, 4, 0, 0}};
  // Time 0.5 in a span of 2 is s = 0.25, with s² = 0.0625 and s³ = 0.015625. That gives 0.15625 of
  // the rise of 4, or 0.625.
  EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 4 * (3 * 0.0625f - 2 * 0.015625f));
  AnimationCurve line{{0, 0, 2, 2}, {2, 4, 2, 2}};
  // The chord rises 4 over 2, a slope of 2, the same as the tangents, so the value is simply twice
  // the time.
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3);
  // h10 · span · outTangent adds (s³ − 2s² + s) · 2 · 6 over the line at s = 0.25.
  AnimationCurve steep{{0, 0, 0, 8}, {2, 4, 2, 2}};
  float s = 0.25f;
  // Tangents are slopes per unit of time, so each is multiplied by the span of 2. The three parts
  // are 0.625 + 2.25 − 0.1875 = 2.6875, far above the straight line's 1.
  float expected = (-2 * s * s * s + 3 * s * s) * 4 + (s * s * s - 2 * s * s + s) * 2 * 8 +
                   (s * s * s - s * s) * 2 * 2;
  EXPECT_FLOAT_EQ(steep.Evaluate(0.5f), expected);
}

TEST(CurveTest, EaseInOutStartsAndEndsFlatAndIsHalfWayAtTheMiddle) {
  // The arguments are start time, start value, end time and end value, so the middle lies at 0.75,
  // between 1 and 0.5.
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 1, 1, 0.5f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.75f);
  // Flat at both ends: a small step in time barely moves the value.
  EXPECT_NEAR(ease.Evaluate(0.001f), 1, 1e-5f);
  // A thousandth from the end, the eased curve is only about 0.5 · 3e-6 = 1.5e-6 away from the
  // key. A straight line would be 0.0005 away and fail.
  EXPECT_NEAR(ease.Evaluate(0.999f), 0.5f, 1e-5f);
}

TEST(CurveTest, SmoothInnerKeysTakeTheSlopeBetweenTheirNeighbours) {
  AnimationCurve zoom = Zoom();
  const CurveKey& inner = zoom.keys()[1];
  // The neighbours are (0, 1) and (1, 0.6), so the slope is -0.4 whatever the inner key's own
  // value is. The end keys have a neighbour on one side only and stay flat.
  EXPECT_FLOAT_EQ(inner.inTangent, (0.6f - 1) / 1);
  EXPECT_FLOAT_EQ(inner.outTangent, inner.inTangent);
  EXPECT_EQ(zoom.keys()[0].outTangent, 0);
  EXPECT_EQ(zoom.keys()[2].inTangent, 0);
}

TEST(CurveTest, LinearCurvesAreStraightBetweenPoints) {
  AnimationCurve shake = AnimationCurve::Linear({{0, 0}, {0.1f, 1}, {1, 0}});
  // Half-way up the short rise to 0.1, then half-way down the long fall from 0.1 to 1.
  EXPECT_FLOAT_EQ(shake.Evaluate(0.05f), 0.5f);
  EXPECT_FLOAT_EQ(shake.Evaluate(0.55f), 0.5f);
}

TEST(CurveTest, KeysAreSortedByTimeAndKeysOfEqualTimeMakeAJump) {
  // Sorted, the values run 0, 5, 9, 9. The two keys at time 1 have no time between them, so
  // Evaluate must step from one to the other without dividing by that span.
  AnimationCurve curve{{1, 5, 0, 0}, {0, 0, 0, 0}, {1, 9, 0, 0}, {2, 9, 0, 0}};
  ASSERT_EQ(curve.length(), 4);
  EXPECT_EQ(curve.keys()[0].time, 0);
  EXPECT_EQ(curve.keys()[1].value, 5);  // equal times keep their order
  EXPECT_EQ(curve.Evaluate(1), 9);      // at the jump, the later key
  EXPECT_LT(curve.Evaluate(0.999f), 5.01f);
  EXPECT_EQ(curve.Evaluate(1.5f), 9);
}

TEST(CurveTest, AKeyThatIsNotFiniteIsRefused) {
  // Refused while the curve is being built, for a time as well as for a value, so Evaluate never
  // meets such a key from here.
  EXPECT_THROW(AnimationCurve({{0, 0, 0, 0}, {1, NAN, 0, 0}}), EngineError);
  EXPECT_THROW(AnimationCurve({{INFINITY, 0, 0, 0}}), EngineError);
  EXPECT_THROW(AnimationCurve::Linear({{0, 0}, {1, INFINITY}}), EngineError);
}

TEST(CurveTest, TheDataFormsReadAsTheirConstructors) {
  EXPECT_EQ(AnimationCurve::FromJson(R"({"smooth": [[0, 1], [0.4, 0.9], [1, 0.6]]})"), Zoom());
  EXPECT_EQ(AnimationCurve::FromJson(R"({"linear": [[0, 0], [1, 2]]})"),
            AnimationCurve::Linear({{0, 0}, {1, 2}}));
  EXPECT_EQ(AnimationCurve::FromJson(R"({"keys": [[0, 1, 0, -0.5], [1, 0.5, -0.5, 0]]})"),
            AnimationCurve({{0, 1, 0, -0.5f}, {1, 0.5f, -0.5f, 0}}));
  EXPECT_EQ(AnimationCurve::FromJson(R"({"keys": []})"), AnimationCurve());
}

TEST(CurveTest, ACurveWrittenAsDataReadsBackEqual) {
  AnimationCurve zoom = Zoom();
  EXPECT_EQ(AnimationCurve::FromJson(zoom.ToJson()), zoom);
  // 1/3 and 1e-7f have no exact short decimal, so the text needs enough digits to round back to
  // the same float.
  AnimationCurve odd{{0.1f, 1.0f / 3, -7.25f, 1e-7f}, {3, 2, 0, 0}};
  EXPECT_EQ(AnimationCurve::FromJson(odd.ToJson()), odd);
}

TEST(CurveTest, BrokenDataSaysWhatIsWrong) {
  // Each message is only a part of the full text. Keys count from 0, so the second one is "key 1",
  // and 1e300 is a good double but becomes infinite as a float.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"[[0, 1]]", "an object with one member"},
      {"{\"keys\": [], \"smooth\": []}", "an object with one member"},
      {"{\"bezier\": []}", "\"bezier\" is none of"},
      {"{\"keys\": {}}", "\"keys\" is not a list"},
      {"{\"smooth\": [[0, 1, 2]]}", "key 0 is not a [time, value] pair"},
      {"{\"keys\": [[0, 1, 0, 0], [1, 2]]}", "key 1 is not a [time, value, inTangent"},
      {"{\"linear\": [[0, \"1\"]]}", "key 0 value is not a finite number"},
      {"{\"linear\": [[1e300, 1]]}", "key 0 time is not a finite number"},
      {"{\"linear\": [[0, 1]", "not valid JSON"},
  };
  for (const Case& c : cases) {
    // Caught by hand because the message matters too. Data that is read without complaint reaches
    // ADD_FAILURE, and an exception of another type leaves the loop and fails the test.
    try {
      AnimationCurve::FromJson(c.text);
      ADD_FAILURE() << c.text << " was read";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.text << ": " << e.what();
    }
  }
}

}  // namespace
