#pragma once
// Reading a timeline at a time: before the first key its value holds, after the last key the last
// value holds, and between two keys the earlier one either blends towards the later or, when
// stepped, holds until it.

#include <algorithm>
#include <vector>

#include "platform/skeleton.h"

namespace engine {

// `keys` must be non-empty with strictly increasing times, as the loader guarantees.
template <typename T, typename Blend>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float time, Blend blend) {
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe<T>& key) { return t < key.time; });
  if (next == keys.begin()) return keys.front().value;
  auto previous = next - 1;
  if (next == keys.end() || previous->stepped) return previous->value;
  float u = (time - previous->time) / (next->time - previous->time);
  return blend(previous->value, next->value, u);
}

}  // namespace engine
