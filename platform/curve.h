#pragma once
// Curves: a float of a float, drawn through keys, that content writes as data (the camera's
// zoom over the zoom's time, a shake's strength over the shake's time).
//
// Between two keys the curve is a cubic Hermite segment: it passes through both keys' values and
// leaves the earlier key with its outTangent and arrives at the later one with its inTangent
// (tangents are slopes: value per unit of time). Before the first key it holds the first key's
// value, after the last key the last key's value, so it is defined for every input. A curve with
// no keys is 0 everywhere; with one key, that key's value.
//
// Written as data (FromJson), a curve is an object with one member:
//   {"keys":   [[time, value, inTangent, outTangent], ...]}   tangents as given
//   {"smooth": [[time, value], ...]}                          tangents worked out (Smooth)
//   {"linear": [[time, value], ...]}                          straight lines (Linear)

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  constexpr bool operator==(const CurveKey&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are kept sorted by time (keys of equal time in the order given, which
  // makes a jump). Throws EngineError for a key whose time, value or tangents are not finite.
  AnimationCurve(std::initializer_list<CurveKey> keys);
  explicit AnimationCurve(std::vector<CurveKey> keys);

  // Straight lines between the points.
  static AnimationCurve Linear(std::vector<Vector2> points);
  // A smooth curve through the points: each inner point's tangent is the slope between its
  // neighbours, the end points' tangents are flat, so the curve eases out of its first point
  // and into its last.
  static AnimationCurve Smooth(std::vector<Vector2> points);
  // From (startTime, startValue) to (endTime, endValue), starting and ending flat.
  static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

  float Evaluate(float time) const;
  const std::vector<CurveKey>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

  // Parses the data form above; throws FormatError naming what is wrong.
  static AnimationCurve FromJson(std::string_view text);
  // The "keys" form, which reads back into an equal curve.
  std::string ToJson() const;

  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace engine
