#pragma once
// Seeded white noise and shaped noise bursts. The generator is our own small integer PRNG rather
// than <random>'s distributions, whose output may differ between standard libraries; with it the
// same seed gives the same bytes everywhere.

#include <cstdint>

#include "tools/sfxgen/synth/envelope.h"
#include "tools/sfxgen/synth/samples.h"

namespace sfxgen {

class Noise {
 public:
  explicit Noise(std::uint32_t seed);

  // Uniform in [-1, 1).
  double Next();
  // Uniform in [low, high), for picking timings and pitches of scattered events.
  double Between(double low, double high);

 private:
  std::uint32_t state_;
};

struct NoiseBurst {
  std::uint32_t seed = 1;
  double gate = 0.1;  // seconds held before the envelope's release
  Adsr envelope{0.002, 0.05, 0.3, 0.05};
  // The low-pass cutoff glides from the first value to the second over the burst.
  double lowPassFromHz = 8000.0;
  double lowPassToHz = 8000.0;
  double highPassHz = 0.0;  // 0 = no high-pass
  double gain = 1.0;
};

Samples RenderNoiseBurst(const NoiseBurst& burst, double sampleRate);

}  // namespace sfxgen
