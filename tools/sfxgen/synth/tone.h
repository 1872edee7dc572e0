#pragma once
// One pitched sound: an oscillator with a pitch glide, an optional vibrato, an envelope and a
// low-pass/high-pass pair. Every pitched piece of every sound is one of these.

#include "tools/sfxgen/synth/envelope.h"
#include "tools/sfxgen/synth/oscillator.h"
#include "tools/sfxgen/synth/samples.h"

namespace sfxgen {

struct Tone {
  Waveform wave = Waveform::Sine;
  double fromHz = 440.0;
  double toHz = 440.0;
  // The pitch moves from fromHz to toHz over this many seconds (evenly in musical steps, which is
  // how a slide sounds natural) and then stays; 0 means over the whole tone.
  double glideSeconds = 0.0;
  double gate = 0.2;  // seconds held before the envelope's release
  Adsr envelope;
  double vibratoHz = 0.0;
  double vibratoCents = 0.0;
  double vibratoDelay = 0.0;  // seconds before the vibrato fades in, so note starts stay clean
  double lowPassHz = 0.0;     // 0 = no low-pass
  double highPassHz = 0.0;    // 0 = no high-pass
  double startPhase = 0.0;    // in cycles
  double gain = 1.0;
};

// The common case in one line: a wave gliding over the whole tone, no vibrato, no filters.
Tone MakeTone(Waveform wave, double fromHz, double toHz, double gate, const Adsr& envelope,
              double gain = 1.0);

Samples RenderTone(const Tone& tone, double sampleRate);

// Frequency of the tone at time t before vibrato.
double GlideHz(const Tone& tone, double t);

}  // namespace sfxgen
