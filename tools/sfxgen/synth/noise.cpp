#include "tools/sfxgen/synth/noise.h"

#include <cmath>

#include "tools/sfxgen/synth/filter.h"

namespace sfxgen {

namespace {

// xorshift started from a small number stays small for its first dozens of outputs, which would
// make a short burst seeded 1, 2, 3... a near-constant offset instead of noise. Mixing the seed
// first spreads neighbouring seeds over the whole state space.
std::uint32_t MixSeed(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x == 0 ? 0x9E3779B9u : x;  // xorshift never leaves the all-zero state
}

}  // namespace

Noise::Noise(std::uint32_t seed) : state_(MixSeed(seed)) {}

double Noise::Next() {
  // xorshift32: full period over the non-zero states.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double Noise::Between(double low, double high) { return low + (high - low) * 0.5 * (Next() + 1.0); }

namespace {

// The burst's band: two low-pass stages (one alone leaves white noise hissing well above its
// cutoff) with a cutoff that may glide, then an optional high-pass.
class NoiseBand {
 public:
  NoiseBand(const NoiseBurst& burst, double sampleRate)
      : burst_(burst),
        first_(burst.lowPassFromHz, sampleRate),
        second_(burst.lowPassFromHz, sampleRate),
        highPass_(burst.highPassHz > 0.0 ? burst.highPassHz : 1.0, sampleRate) {}

  double Process(double x, double progress) {
    if (burst_.lowPassToHz != burst_.lowPassFromHz) {
      const double cutoff =
          burst_.lowPassFromHz * std::pow(burst_.lowPassToHz / burst_.lowPassFromHz, progress);
      first_.SetCutoff(cutoff);
      second_.SetCutoff(cutoff);
    }
    const double low = second_.Process(first_.Process(x));
    return burst_.highPassHz > 0.0 ? highPass_.Process(low) : low;
  }

 private:
  const NoiseBurst& burst_;
  OnePoleLowPass first_;
  OnePoleLowPass second_;
  OnePoleHighPass highPass_;
};

}  // namespace

Samples RenderNoiseBurst(const NoiseBurst& burst, double sampleRate) {
  const std::size_t count = SecondsToSamples(burst.envelope.Length(burst.gate), sampleRate);
  Samples out(count);
  Noise noise(burst.seed);
  NoiseBand band(burst, sampleRate);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double progress = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0;
    const double x = band.Process(noise.Next(), progress);
    out[i] = static_cast<float>(x * burst.envelope.At(t, burst.gate) * burst.gain);
  }
  return out;
}

}  // namespace sfxgen
