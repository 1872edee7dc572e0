/*
 * Renders single notes and hits by stacking a few sine, triangle, saw or noise layers that start
 * together. The pitched voices all take pitch, held seconds and velocity, which lets a sequencer
 * use any of them interchangeably, and velocity scales every layer so the tone colour keeps its
 * balance. The percussive helpers take their own parameters, and two of them build on NoiseHit:
 * Clink for its contact tick and Crackle for each of its sparks. Results are raw layers, left for
 * the caller to place, balance and master.
 */
#include "tools/sfxgen/sounds/instruments.h"

#include <algorithm>
#include <array>

#include "tools/sfxgen/sounds/sound_catalog.h"
#include "tools/sfxgen/synth/mix.h"
#include "tools/sfxgen/synth/noise.h"
#include "tools/sfxgen/synth/tone.h"

namespace sfxgen {
namespace {

// Partials above this add only hiss on a phone speaker, and are what makes a chime sound shrill.
constexpr double kTopPartialHz = 8000.0;

// Layers a tone from sample 0. Voices begin with an empty buffer, so they rely on MixInto
// lengthening the mix to fit.
void Add(Samples& mix, const Tone& tone) { MixInto(mix, RenderTone(tone, kSampleRate), 0); }

}  // namespace

Samples Bell(double hz, double seconds, double velocity) {
  struct Partial {
    double ratio, gain, ring;
  };
  // Ratios of a small struck bar: the inharmonic 2.76 and 5.4 are what make it read as metal.
  constexpr std::array<Partial, 4> partials{
      {{1.0, 1.0, 1.0}, {2.0, 0.28, 0.6}, {2.76, 0.22, 0.35}, {5.4, 0.07, 0.18}}};
  // A bell rings on past its held time, and never for less than 0.35 s: a 0.05 s note rings 0.35
  // s, a 0.8 s note 1.1 s. Each partial then lasts only its own share of this.
  const double ring = std::max(0.35, seconds + 0.3);
  Samples mix;
  for (const Partial& p : partials) {
    // Drops a partial instead of filtering it. At 1568 Hz the 5.4 partial would be 8467 Hz and is
    // left out; at 1318.5 Hz it is 7120 Hz and stays.
    if (hz * p.ratio > kTopPartialHz) continue;
    const double length = ring * p.ring;
    // The gate is exactly attack plus decay and the sustain is zero, so the partial ends in
    // silence and needs no release.
    Add(mix, MakeTone(Waveform::Sine, hz * p.ratio, hz * p.ratio, 0.002 + length,
                      {0.002, length, 0.0, 0.0}, velocity * p.gain));
  }
  return mix;
}

// Most of the level is gone after the 0.45 s decay; a longer note is held at a faint 0.12, which
// keeps the plucked character at any length.
Samples Pluck(double hz, double seconds, double velocity) {
  const Adsr envelope{0.003, 0.45, 0.12, 0.18};
  Tone body = MakeTone(Waveform::Triangle, hz, hz, seconds, envelope, 0.6 * velocity);
  body.lowPassHz = 3500.0;
  Samples mix;
  Add(mix, body);
  Add(mix, MakeTone(Waveform::Sine, hz, hz, seconds, envelope, 0.5 * velocity));
  return mix;
}

Samples SoftLead(double hz, double seconds, double velocity) {
  const Adsr envelope{0.025, 0.2, 0.75, 0.16};
  Tone body = MakeTone(Waveform::Triangle, hz, hz, seconds, envelope, 0.65 * velocity);
  body.lowPassHz = 4000.0;
  body.vibratoHz = 5.0;
  body.vibratoCents = 12.0;
  body.vibratoDelay = 0.25;
  // Copied after the filter and vibrato are set, so all three layers waver together. The breath
  // layer, copied in turn, sits an octave higher at a low level.
  Tone core = body;
  core.wave = Waveform::Sine;
  core.gain = 0.45 * velocity;
  Tone breath = core;
  breath.fromHz = breath.toHz = 2.0 * hz;
  breath.gain = 0.08 * velocity;
  Samples mix;
  Add(mix, body);
  Add(mix, core);
  Add(mix, breath);
  return mix;
}

Samples Pad(double hz, double seconds, double velocity) {
  // The attack takes 0.3 s, so notes held for less than that never reach full level.
  const Adsr envelope{0.3, 0.3, 0.8, 0.6};
  Samples mix;
  // ±7 cents of detune makes the slow beating that turns two saws into a soft ensemble.
  for (double detune : {0.99596, 1.00405}) {
    Tone voice =
        MakeTone(Waveform::Saw, hz * detune, hz * detune, seconds, envelope, 0.4 * velocity);
    voice.lowPassHz = 1100.0;
    // Starts the upper saw partway through its cycle, so the two do not begin in step. The beating
    // between them depends on pitch: at 220 Hz they differ by about 1.8 Hz.
    voice.startPhase = detune > 1.0 ? 0.37 : 0.0;
    Add(mix, voice);
  }
  return mix;
}

Samples Bass(double hz, double seconds, double velocity) {
  const Adsr envelope{0.005, 0.3, 0.45, 0.08};
  // The sine carries the fundamental and most of the level.
  Tone body = MakeTone(Waveform::Sine, hz, hz, seconds, envelope, 0.8 * velocity);
  Tone edge = MakeTone(Waveform::Triangle, hz, hz, seconds, envelope, 0.35 * velocity);
  // The triangle's overtones are what a small speaker actually plays of a bass line.
  edge.lowPassHz = 900.0;
  Samples mix;
  Add(mix, body);
  Add(mix, edge);
  return mix;
}

Samples Horn(double hz, double seconds, double velocity) {
  const Adsr envelope{0.04, 0.15, 0.8, 0.18};
  Tone body = MakeTone(Waveform::Saw, hz, hz, seconds, envelope, 0.5 * velocity);
  body.lowPassHz = 2000.0;
  body.vibratoHz = 5.5;
  body.vibratoCents = 10.0;
  body.vibratoDelay = 0.2;
  // Takes over the body's pitch, envelope and vibrato so the sine stays in tune with the saw. Only
  // the saw needs its harmonics filtered.
  Tone core = body;
  core.wave = Waveform::Sine;
  core.lowPassHz = 0.0;
  core.gain = 0.4 * velocity;
  Samples mix;
  Add(mix, body);
  Add(mix, core);
  return mix;
}

// The pitch drops from 160 to 50 Hz in the first 70 ms while the level takes 220 ms to decay, so
// the knock comes first and the low tone carries the tail.
Samples Kick(double velocity) {
  Tone thump = MakeTone(Waveform::Sine, 160.0, 50.0, 0.22, {0.001, 0.22, 0.0, 0.02}, velocity);
  thump.glideSeconds = 0.07;
  return RenderTone(thump, kSampleRate);
}

Samples Shaker(std::uint32_t seed, double velocity) {
  NoiseBurst burst;
  burst.seed = seed;
  burst.gate = 0.045;
  // Attack and decay add up to 44 ms, just inside the 45 ms gate, so the tick has faded out before
  // it is released.
  burst.envelope = {0.004, 0.04, 0.0, 0.01};
  burst.lowPassFromHz = burst.lowPassToHz = 8000.0;
  burst.highPassHz = 4000.0;
  burst.gain = velocity;
  return RenderNoiseBurst(burst, kSampleRate);
}

Samples NoiseHit(std::uint32_t seed, double seconds, double lowHz, double highHz, double gain) {
  NoiseBurst burst;
  burst.seed = seed;
  burst.gate = seconds;
  // The decay ends half a millisecond after the gate does, so a little level is left at that
  // point; the 2 ms release fades it out instead of cutting it off.
  burst.envelope = {0.0005, seconds, 0.0, 0.002};
  // Equal ends keep the cutoff still for the whole hit. The band lies between lowHz and highHz, so
  // lowHz should be the smaller.
  burst.lowPassFromHz = burst.lowPassToHz = highHz;
  burst.highPassHz = lowHz;
  burst.gain = gain;
  return RenderNoiseBurst(burst, kSampleRate);
}

Samples Clink(std::uint32_t seed, double hz, double ring, double gain) {
  Samples mix = NoiseHit(seed, 0.004, 3000.0, 7000.0, 1.2 * gain);
  struct Partial {
    double ratio, level;
  };
  for (const Partial& p : {Partial{1.0, 1.0}, Partial{1.51, 0.45}, Partial{2.23, 0.2}}) {
    // Higher partials ring for less time: with a ring of 0.15 s they last 0.15, about 0.1 and
    // about 0.07 s.
    const double length = ring / p.ratio;
    const Tone tone = MakeTone(Waveform::Sine, hz * p.ratio, hz * p.ratio, 0.001 + length,
                               {0.001, length, 0.0, 0.0}, p.level * gain);
    MixInto(mix, RenderTone(tone, kSampleRate), 0);
  }
  return mix;
}

Samples Crackle(std::uint32_t seed, int count, double seconds, double gain) {
  Noise pick(seed);
  // Presized with silence, so the result lasts at least the given seconds even if the last hit
  // falls early.
  Samples mix(SecondsToSamples(seconds, kSampleRate), 0.0f);
  for (int i = 0; i < count; ++i) {
    const double t = pick.Between(0.0, seconds);
    // The level falls with the hit's time, from full at the start to 0.3 of it at the end, and a
    // random factor keeps hits uneven. A hit halfway through gets 0.65 times gain before that
    // factor. Since seconds is a divisor, it must be above zero.
    const double level = gain * (1.0 - 0.7 * t / seconds) * pick.Between(0.4, 1.0);
    // Gives every hit its own seed, since one shared seed would repeat the same burst of noise.
    // From seed 72 the first hits use 103 and 134.
    const auto hitSeed = seed + 31u * static_cast<std::uint32_t>(i + 1);
    MixAt(mix, NoiseHit(hitSeed, 0.003, 2000.0, 5000.0, level), t, kSampleRate);
  }
  return mix;
}

}  // namespace sfxgen
