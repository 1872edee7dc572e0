/*
 * Gives tests one figure for brightness: the fraction of a sound's spectral energy at or above a
 * cutoff. EnergyShareAbove windows half-overlapping frames, has Fft transform each in place, and
 * adds up energy over all frames before dividing, so loud frames weigh more than quiet ones.
 */
#pragma once
// Measuring how bright a sound is, independently of the filters it was made with.

#include <complex>
#include <cstddef>
#include <numbers>
#include <vector>

#include "tools/sfxgen/synth/samples.h"

namespace sfxgen::testing_support {

// The length must be a power of two. The first loop puts elements in bit-reversed order: with
// eight of them, index 1 (001) trades places with 4 (100).
inline void Fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0);
      for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
        const std::complex<double> u = a[i + k];
        const std::complex<double> v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// Share of the sound's energy above cutoffHz, from Hann-windowed 1024-sample frames.
inline double EnergyShareAbove(const Samples& samples, double cutoffHz, double sampleRate) {
  constexpr std::size_t kFrame = 1024;
  double above = 0.0;
  double total = 0.0;
  std::vector<std::complex<double>> frame(kFrame);
  // The last frame may run half its length past the end, padded with zeros. Under 512 samples
  // there is no frame, and the result is 0.
  for (std::size_t start = 0; start + kFrame <= samples.size() + kFrame / 2; start += kFrame / 2) {
    for (std::size_t i = 0; i < kFrame; ++i) {
      const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / kFrame);
      const double x = start + i < samples.size() ? samples[start + i] : 0.0;
      frame[i] = x * window;
    }
    Fft(frame);
    for (std::size_t bin = 1; bin < kFrame / 2; ++bin) {
      const double energy = std::norm(frame[bin]);
      total += energy;
      if (bin * sampleRate / kFrame >= cutoffHz) above += energy;
    }
  }
  return total > 0.0 ? above / total : 0.0;
}

}  // namespace sfxgen::testing_support
