/*
 * Smooths samples with a one-value running average, and the high-pass reuses that average by
 * subtracting it from the input, so samples must be fed in playing order.
 */
#include "tools/sfxgen/synth/filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {

OnePoleLowPass::OnePoleLowPass(double cutoffHz, double sampleRate) : sampleRate_(sampleRate) {
  SetCutoff(cutoffHz);
}

// Leaves state_ alone, so a moving cutoff carries on from the current output.
void OnePoleLowPass::SetCutoff(double cutoffHz) {
  // Above Nyquist the formula stops meaning anything; clamping keeps a sweep well-behaved.
  const double hz = std::clamp(cutoffHz, 1.0, 0.49 * sampleRate_);
  // Nearer 1 means slower: 30 Hz at 44100 gives about 0.9957.
  coefficient_ = std::exp(-2.0 * std::numbers::pi * hz / sampleRate_);
}

double OnePoleLowPass::Process(double x) {
  // The two weights add up to 1, so a steady input settles at its own level.
  state_ = (1.0 - coefficient_) * x + coefficient_ * state_;
  return state_;
}

OnePoleHighPass::OnePoleHighPass(double cutoffHz, double sampleRate)
    : lowPass_(cutoffHz, sampleRate) {}

void LowPass(Samples& samples, double cutoffHz, double sampleRate) {
  if (cutoffHz <= 0.0) return;
  OnePoleLowPass filter(cutoffHz, sampleRate);
  for (float& s : samples) s = static_cast<float>(filter.Process(s));
}

void HighPass(Samples& samples, double cutoffHz, double sampleRate) {
  if (cutoffHz <= 0.0) return;
  OnePoleHighPass filter(cutoffHz, sampleRate);
  for (float& s : samples) s = static_cast<float>(filter.Process(s));
}

}  // namespace sfxgen
