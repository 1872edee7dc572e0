#pragma once
// Mono audio as floating-point samples in [-1, 1]; everything in the generator works on these and
// only the WAV writer turns them into integers.

#include <cstddef>
#include <vector>

namespace sfxgen {

using Samples = std::vector<float>;

// Rounds to the nearest sample so that note starts given in seconds land on the same sample on
// every run.
inline std::size_t SecondsToSamples(double seconds, double sampleRate) {
  return seconds <= 0.0 ? 0 : static_cast<std::size_t>(seconds * sampleRate + 0.5);
}

}  // namespace sfxgen
