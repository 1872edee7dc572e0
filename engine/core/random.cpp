#include "platform/engine/random.h"

#include <algorithm>
#include <cstdint>
#include <random>

#include "engine/core/random_state.h"

namespace engine {
namespace {
// mt19937's numbers are the same everywhere; the standard library's distributions are not
// (libstdc++ and libc++ turn the same numbers into different ranges), so the ranges below are
// made here, and a seeded run plays the same on the desktop and in the browser.
std::mt19937& Generator() { return ModuleOf<RandomModule>().generator; }

// A number below span, every one equally likely: the top partial block of 2^32 is drawn again.
std::uint32_t Below(std::uint32_t span) {
  const std::uint64_t range = std::uint64_t{1} << 32;
  const std::uint64_t limit = range - range % span;
  std::uint32_t draw;
  do {
    draw = static_cast<std::uint32_t>(Generator()());
  } while (draw >= limit);
  return draw % span;
}
}  // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // 24 bits, a float's whole precision, spread over 0..1 with both ends reachable, as the range
  // promises.
  constexpr float kSteps = 16777215.0f;
  float unit = static_cast<float>(Generator()() >> 8) / kSteps;
  float v = minInclusive + unit * (maxInclusive - minInclusive);
  return std::min(std::max(v, minInclusive), maxInclusive);
}

float Random::value() { return Range(0.0f, 1.0f); }

Vector3 Random::insideUnitSphere() {
  // Rejection sampling keeps the distribution uniform over the ball's volume.
  while (true) {
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (Vector3::Dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
