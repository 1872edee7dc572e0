#include "tools/sfxgen/synth/envelope.h"

#include <algorithm>

namespace sfxgen {
namespace {

// Squared fall-off sounds like a natural decay yet still reaches its target exactly.
double Fall(double from, double to, double progress) {
  const double left = 1.0 - std::clamp(progress, 0.0, 1.0);
  return to + (from - to) * left * left;
}

}  // namespace

double Adsr::Held(double t) const {
  if (t < attack) return t / attack;
  if (decay <= 0.0) return sustain;
  return Fall(1.0, sustain, (t - attack) / decay);
}

double Adsr::At(double t, double gate) const {
  if (t <= 0.0) return 0.0;
  if (t < gate) return Held(t);
  if (release <= 0.0 || t >= gate + release) return 0.0;
  return Fall(Held(gate), 0.0, (t - gate) / release);
}

}  // namespace sfxgen
