#pragma once
// Uniform random numbers for game code, from one generator that tests can seed.

#include <cstdint>

#include "platform/engine/math.h"

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // in [0, 1]
  static Vector3 insideUnitSphere();
};

}  // namespace engine
