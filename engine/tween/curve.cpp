/*
 * Keeps curves as keys with tangents and evaluates them as cubic Hermite segments. Linear and
 * Smooth work out tangents from plain points, EaseInOut is Smooth with two points, and FromJson
 * picks one of these or takes full keys. These paths end in the vector constructor, which refuses
 * non-finite numbers and sorts by time; Evaluate relies on both. ToJson writes the finished keys.
 */
#include "platform/curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/errors.h"

namespace engine {

namespace {

using nlohmann::json;

bool Finite(const CurveKey& k) {
  return std::isfinite(k.time) && std::isfinite(k.value) && std::isfinite(k.inTangent) &&
         std::isfinite(k.outTangent);
}

// Points at the same time have no slope; 0 avoids the division by zero. From (0, 1) to (2, 5) it
// is 2.
float Slope(Vector2 a, Vector2 b) { return b.x > a.x ? (b.y - a.y) / (b.x - a.x) : 0; }

// Stable, so points that share a time keep their given order, which decides the value on each side
// of the jump.
std::vector<Vector2> Sorted(std::vector<Vector2> points) {
  std::stable_sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
  return points;
}

std::string Where(size_t index) { return "key " + std::to_string(index); }

float Number(const json& v, const std::string& where) {
  // Read wide first: a number beyond float's range must be refused, not cast.
  double number = v.is_number() ? v.get<double>() : NAN;
  // A value that is no number arrives as NAN, fails the comparison and is refused here, just like
  // 1e39, which fits a double but not a float.
  if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
    throw FormatError("A curve's " + where + " is not a finite number.");
  }
  return static_cast<float>(number);
}

std::vector<Vector2> Points(const json& list) {
  std::vector<Vector2> points;
  for (size_t i = 0; i < list.size(); ++i) {
    const json& key = list[i];
    if (!key.is_array() || key.size() != 2) {
      throw FormatError("A curve's " + Where(i) + " is not a [time, value] pair.");
    }
    points.push_back({Number(key[0], Where(i) + " time"), Number(key[1], Where(i) + " value")});
  }
  return points;
}

std::vector<CurveKey> Keys(const json& list) {
  std::vector<CurveKey> keys;
  for (size_t i = 0; i < list.size(); ++i) {
    const json& key = list[i];
    if (!key.is_array() || key.size() != 4) {
      throw FormatError("A curve's " + Where(i) +
                        " is not a [time, value, inTangent, outTangent] list.");
    }
    keys.push_back({Number(key[0], Where(i) + " time"), Number(key[1], Where(i) + " value"),
                    Number(key[2], Where(i) + " inTangent"),
                    Number(key[3], Where(i) + " outTangent")});
  }
  return keys;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<CurveKey> keys)
    : AnimationCurve(std::vector<CurveKey>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  // Checked before sorting: a NaN time would break the ordering the sort needs, and the index in
  // the message still matches the caller's list.
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (!Finite(keys_[i])) {
      throw EngineError("A curve's " + Where(i) + " holds a number that is not finite.");
    }
  }
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

// Both ends of a segment get that segment's slope, which reduces the cubic to a straight line. For
// (0, 0), (1, 2), (3, 2) the middle key has 2 coming in and 0 going out.
AnimationCurve AnimationCurve::Linear(std::vector<Vector2> points) {
  points = Sorted(std::move(points));
  std::vector<CurveKey> keys;
  for (size_t i = 0; i < points.size(); ++i) {
    float in = i > 0 ? Slope(points[i - 1], points[i]) : 0;
    float out = i + 1 < points.size() ? Slope(points[i], points[i + 1]) : 0;
    keys.push_back({points[i].x, points[i].y, in, out});
  }
  return AnimationCurve(std::move(keys));
}

// An inner point takes the slope between its two neighbours, and the end points are flat. For (0,
// 0), (1, 3), (2, 4) the middle tangent is 2.
AnimationCurve AnimationCurve::Smooth(std::vector<Vector2> points) {
  points = Sorted(std::move(points));
  std::vector<CurveKey> keys;
  for (size_t i = 0; i < points.size(); ++i) {
    bool inner = i > 0 && i + 1 < points.size();
    float tangent = inner ? Slope(points[i - 1], points[i + 1]) : 0;
    keys.push_back({points[i].x, points[i].y, tangent, tangent});
  }
  return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime,
                                         float endValue) {
  return Smooth({{startTime, startValue}, {endTime, endValue}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // The negated comparison also holds NaN at the first key.
  if (!(time > keys_.front().time)) return keys_.front().value;
  // Besides holding the last value, this ensures the search below finds a key; the check before it
  // ensures that key has a predecessor.
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`: its predecessor is at or before it, and strictly earlier, so the
  // segment has a length.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& a = *(next - 1);
  const CurveKey& b = *next;
  float span = b.time - a.time;
  float s = (time - a.time) / span;
  float s2 = s * s;
  float s3 = s2 * s;
  // Tangents are per unit of time, so they are scaled by the span. From (0, 0) to (2, 10) with
  // tangents of 5, time 1 gives s = 0.5 and weights 0.5, 0.125, 0.5, -0.125: 1.25 + 5 - 1.25 = 5.
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

AnimationCurve AnimationCurve::FromJson(std::string_view text) {
  // The false turns off the parser's exceptions; bad text comes back as a discarded value.
  json data = json::parse(text, nullptr, false);
  if (data.is_discarded()) throw FormatError("A curve is not valid JSON.");
  if (!data.is_object() || data.size() != 1) {
    throw FormatError(R"(A curve is an object with one member: "keys", "smooth" or "linear".)");
  }
  const std::string& name = data.begin().key();
  const json& list = data.begin().value();
  if (!list.is_array()) throw FormatError("A curve's \"" + name + "\" is not a list.");
  if (name == "keys") return AnimationCurve(Keys(list));
  if (name == "smooth") return Smooth(Points(list));
  if (name == "linear") return Linear(Points(list));
  throw FormatError("A curve's member \"" + name + R"(" is none of "keys", "smooth", "linear".)");
}

// A smooth or linear curve is also written under "keys", with its computed tangents, and reads
// back as the same keys.
std::string AnimationCurve::ToJson() const {
  json list = json::array();
  for (const CurveKey& k : keys_) list.push_back({k.time, k.value, k.inTangent, k.outTangent});
  return json{{"keys", list}}.dump();
}

}  // namespace engine
