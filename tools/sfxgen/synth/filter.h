#pragma once
// One-pole filters: a gentle 6 dB per octave slope, enough to take the edge off bright waves and
// noise without ringing.

#include "tools/sfxgen/synth/samples.h"

namespace sfxgen {

class OnePoleLowPass {
 public:
  OnePoleLowPass(double cutoffHz, double sampleRate);

  // Cutoff may move on every sample, which is how filter sweeps are made.
  void SetCutoff(double cutoffHz);
  double Process(double x);
  void Reset(double state = 0.0) { state_ = state; }

 private:
  double sampleRate_;
  double coefficient_ = 0.0;
  double state_ = 0.0;
};

class OnePoleHighPass {
 public:
  OnePoleHighPass(double cutoffHz, double sampleRate);

  void SetCutoff(double cutoffHz) { lowPass_.SetCutoff(cutoffHz); }
  // What the low-pass takes out is exactly what the high-pass keeps.
  double Process(double x) { return x - lowPass_.Process(x); }

 private:
  OnePoleLowPass lowPass_;
};

// Whole-buffer conveniences; a cutoff of 0 or less leaves the buffer as it is.
void LowPass(Samples& samples, double cutoffHz, double sampleRate);
void HighPass(Samples& samples, double cutoffHz, double sampleRate);

}  // namespace sfxgen
