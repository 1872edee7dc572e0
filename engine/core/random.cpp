#include "platform/engine/random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}
}  // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // nextafter makes the upper bound reachable, as the range promises.
  float upper = std::nextafter(maxInclusive, maxInclusive + 1.0f);
  float v = std::uniform_real_distribution<float>(minInclusive, upper)(Generator());
  return std::min(v, maxInclusive);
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
