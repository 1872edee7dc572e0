#pragma once
// Periodic waveforms driven by a running phase, so the pitch may change on every sample (sweeps,
// vibrato) without a jump in the wave.

namespace sfxgen {

enum class Waveform { Sine, Square, Triangle, Saw };

class Oscillator {
 public:
  Oscillator(Waveform wave, double sampleRate, double startPhase = 0.0);

  // The next sample in [-1, 1] at the given frequency, then advances the phase.
  double Next(double hz);

 private:
  double Square(double step) const;
  double Saw(double step) const;

  Waveform wave_;
  double sampleRate_;
  double phase_;  // in cycles, kept in [0, 1)
};

// The band-limited step correction: subtracted at each edge of a square or saw it removes most of
// the aliased overtones that make naive square waves sound harsh and fizzy.
double PolyBlep(double phase, double step);

}  // namespace sfxgen
