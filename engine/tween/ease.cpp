// The standard ease formulas (Penner's, as easings.net writes them), each a pure function of t.

#include <array>
#include <cmath>

#include "platform/tween.h"

namespace engine {

namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// The sine's argument is 10 * t times this, so one wave takes 0.3 of the tween; the in-out form
// has 20 * t and a wave of 0.225.
constexpr float kElasticPeriod = 2 * kPi / 3;
constexpr float kElasticInOutPeriod = 2 * kPi / 4.5f;

// n must be at least 1. The smallest use is Power(2, 1), where the loop doesn't run and 2 is
// returned.
float Power(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}

float InPower(float t, int n) { return Power(t, n); }
// The "in" curve turned around in both axes: for n = 2, t = 0.25 gives 1 - 0.5625 = 0.4375.
float OutPower(float t, int n) { return 1 - Power(1 - t, n); }
float InOutPower(float t, int n) {
  // The factor 2^(n-1) makes the halves meet: for n = 3 the left one reaches 4 * 0.125 = 0.5,
  // where the right one starts.
  return t < 0.5f ? Power(2, n - 1) * Power(t, n) : 1 - Power(-2 * t + 2, n) / 2;
}

// Four parabolas with ever shallower dips. As n is d squared, the first reaches exactly 1 at t = 1
// / d.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    // Moves zero to the middle of this arc, its lowest point at 0.75. At its edges, 0.5 / d away,
    // the square adds 0.25 and the arc touches 1; the next two work alike.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Expects t strictly between 0 and 1, as EaseValue passes it. The formulas alone miss some ends:
// InExpo at 0 would give 2^-10, about 0.001.
float Interior(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      return std::exp2(10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack:
      return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c = kBackInOutOvershoot;
      if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
      float u = 2 * t - 2;
      return (u * u * ((c + 1) * u + c) + 2) / 2;
    }
    case Ease::InElastic:
      return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElasticPeriod);
    case Ease::OutElastic:
      // The 0.75 shifts the wave so that it starts at sin(-pi / 2) = -1, which cancels the + 1 at
      // t = 0.
      return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElasticPeriod) + 1;
    case Ease::InOutElastic: {
      // At t = 0.5 the wave is -1 and both branches give 0.5, so the halves join.
      float wave = std::sin((20 * t - 11.125f) * kElasticInOutPeriod);
      return t < 0.5f ? -(std::exp2(20 * t - 10) * wave) / 2
                      : std::exp2(-20 * t + 10) * wave / 2 + 1;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half is a whole bounce at double speed and half height: t = 0.25 gives (1 - 0.765625)
      // / 2, about 0.117.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached for a value outside the enum, which then runs as Linear, as EaseName also names it.
  return t;
}

// In the enum's order: both lookups below convert between index and Ease, so an entry out of place
// would give wrong names.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};

}  // namespace

float EaseValue(Ease ease, float t) {
  // The formulas in float land a hair off 0 and 1 for some eases (Back's constants, the sine of
  // a rounded pi); a tween's first and last frames must sit exactly on its start and end values.
  // The negated comparison also sends NaN to the start.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return Interior(ease, t);
}

std::string_view EaseName(Ease ease) {
  auto index = static_cast<size_t>(ease);
  return index < kNames.size() ? kNames[index] : std::string_view("Linear");
}

// The match is exact, case included; an unknown name gives nullopt and leaves the fallback to the
// caller.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace engine
