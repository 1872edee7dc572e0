/*
 * Turns a running phase into wave samples, softening the jumps of square and saw with PolyBlep,
 * whose correction spans one step either side of an edge.
 */
#include "tools/sfxgen/synth/oscillator.h"

#include <cmath>
#include <numbers>

namespace sfxgen {

// Keeps only the fractional part, so -0.25 starts at 0.75.
Oscillator::Oscillator(Waveform wave, double sampleRate, double startPhase)
    : wave_(wave), sampleRate_(sampleRate), phase_(startPhase - std::floor(startPhase)) {}

double Oscillator::Next(double hz) {
  const double step = std::fabs(hz) / sampleRate_;
  double value = 0.0;
  switch (wave_) {
    case Waveform::Sine:
      value = std::sin(2.0 * std::numbers::pi * phase_);
      break;
    case Waveform::Square:
      value = Square(step);
      break;
    case Waveform::Triangle:
      value = 1.0 - 4.0 * std::fabs(phase_ - 0.5);
      break;
    case Waveform::Saw:
      value = Saw(step);
      break;
  }
  phase_ += step;
  phase_ -= std::floor(phase_);
  return value;
}

double Oscillator::Square(double step) const {
  double value = phase_ < 0.5 ? 1.0 : -1.0;
  value += PolyBlep(phase_, step);
  // The falling edge sits at phase 0.5; shifting by half a cycle moves it to 0, where PolyBlep
  // expects an edge.
  double falling = phase_ + 0.5;
  falling -= std::floor(falling);
  value -= PolyBlep(falling, step);
  return value;
}

double Oscillator::Saw(double step) const { return 2.0 * phase_ - 1.0 - PolyBlep(phase_, step); }

double PolyBlep(double phase, double step) {
  if (step <= 0.0) return 0.0;
  if (phase < step) {
    const double t = phase / step;
    // Runs from -1 at the edge to 0 one step later, so a square's +1 starts from 0.
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace sfxgen
