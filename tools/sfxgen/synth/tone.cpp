#include "tools/sfxgen/synth/tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sfxgen/synth/filter.h"

namespace sfxgen {
namespace {

double VibratoFactor(const Tone& tone, double t) {
  if (tone.vibratoHz <= 0.0 || tone.vibratoCents == 0.0 || t <= tone.vibratoDelay) return 1.0;
  // A quarter-second fade-in of the depth keeps the vibrato from switching on audibly.
  const double depth = std::min(1.0, (t - tone.vibratoDelay) / 0.25) * tone.vibratoCents;
  const double wobble = std::sin(2.0 * std::numbers::pi * tone.vibratoHz * (t - tone.vibratoDelay));
  return std::exp2(depth * wobble / 1200.0);
}

}  // namespace

double GlideHz(const Tone& tone, double t) {
  if (tone.fromHz == tone.toHz) return tone.fromHz;  // most notes; spares a pow per sample
  const double glide =
      tone.glideSeconds > 0.0 ? tone.glideSeconds : tone.envelope.Length(tone.gate);
  const double progress = glide > 0.0 ? std::clamp(t / glide, 0.0, 1.0) : 1.0;
  return tone.fromHz * std::pow(tone.toHz / tone.fromHz, progress);
}

Tone MakeTone(Waveform wave, double fromHz, double toHz, double gate, const Adsr& envelope,
              double gain) {
  Tone tone;
  tone.wave = wave;
  tone.fromHz = fromHz;
  tone.toHz = toHz;
  tone.gate = gate;
  tone.envelope = envelope;
  tone.gain = gain;
  return tone;
}

Samples RenderTone(const Tone& tone, double sampleRate) {
  const std::size_t count = SecondsToSamples(tone.envelope.Length(tone.gate), sampleRate);
  Samples out(count);
  Oscillator oscillator(tone.wave, sampleRate, tone.startPhase);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double hz = GlideHz(tone, t) * VibratoFactor(tone, t);
    out[i] = static_cast<float>(oscillator.Next(hz) * tone.envelope.At(t, tone.gate) * tone.gain);
  }
  // Filtering after the envelope keeps the filtered tone silent at both ends as well.
  LowPass(out, tone.lowPassHz, sampleRate);
  HighPass(out, tone.highPassHz, sampleRate);
  return out;
}

}  // namespace sfxgen
