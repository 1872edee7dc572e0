/*
 * Synthesizes the sounds of a run, each from a few layers added into one buffer at kSampleRate and
 * finished by MasterEffect. Spring and Zap compute their samples one by one, because their pitch
 * follows curves written out here; the other layers fill in a Tone or NoiseBurst and have it
 * rendered. Layers that belong together share an envelope, a gate or a start time, so changing one
 * of them usually means changing its partner. Noise seeds are fixed numbers, and nothing is kept
 * between calls.
 */
#include "tools/sfxgen/sounds/gameplay_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/sfxgen/sounds/instruments.h"
#include "tools/sfxgen/sounds/mastering.h"
#include "tools/sfxgen/sounds/sound_catalog.h"
#include "tools/sfxgen/synth/filter.h"
#include "tools/sfxgen/synth/mix.h"
#include "tools/sfxgen/synth/noise.h"
#include "tools/sfxgen/synth/oscillator.h"
#include "tools/sfxgen/synth/tone.h"

namespace sfxgen {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

double Time(std::size_t i) { return static_cast<double>(i) / kSampleRate; }

// A spring: the pitch shoots up, then wobbles around its rest pitch with a wobble that dies away.
// The wobble has to start at full depth, which a note's vibrato (faded in) cannot do.
Samples Spring(double fromHz, double restHz, double seconds) {
  // The decay fills the rest of the held time and sustain is zero, so the spring has died away by
  // the time the release begins. This needs seconds to be greater than 0.003.
  const Adsr envelope{0.003, seconds - 0.003, 0.0, 0.02};
  const std::size_t count = SecondsToSamples(envelope.Length(seconds), kSampleRate);
  Oscillator body(Waveform::Triangle, kSampleRate);
  Oscillator core(Waveform::Sine, kSampleRate);
  Samples out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = Time(i);
    // The rise takes 0.07 s and then stays at 1. Raising the frequency ratio to this power makes
    // the pitch climb evenly to the ear: from 190 to 470 Hz, the halfway point at 0.035 s is about
    // 299 Hz, not 330.
    const double rise = std::min(1.0, t / 0.07);
    const double base = fromHz * std::pow(restHz / fromHz, rise);
    // The wobble runs at 12 Hz, and its depth of 140 cents shrinks to about 52 after 0.14 s. With
    // 1200 cents to the octave, 140 cents is a factor of about 1.084.
    const double cents = 140.0 * std::exp(-t / 0.14) * std::sin(kTau * 12.0 * t);
    const double hz = base * std::exp2(cents / 1200.0);
    // Both oscillators get the same frequency at every sample, so the triangle and the sine glide
    // and wobble as one voice.
    out[i] =
        static_cast<float>((0.5 * body.Next(hz) + 0.6 * core.Next(hz)) * envelope.At(t, seconds));
  }
  LowPass(out, 3000.0, kSampleRate);
  return out;
}

// Mains hum gone wrong: a saw whose pitch jumps about every few milliseconds and whose level
// chops on and off.
Samples Zap(std::uint32_t seed, double seconds) {
  const Adsr envelope{0.005, 0.3, 0.6, 0.18};
  const std::size_t count = SecondsToSamples(envelope.Length(seconds), kSampleRate);
  // Length in samples of each held pitch. It is the divisor in the loop below, so it must not come
  // out as zero.
  const std::size_t hold = SecondsToSamples(0.012, kSampleRate);
  Noise pick(seed);
  // Smooths the steps between held pitches into quick slides. Resetting to 1.0 starts the ratio at
  // the base pitch instead of letting it climb from zero.
  OnePoleLowPass pitchSmoothing(120.0, kSampleRate);
  pitchSmoothing.Reset(1.0);
  Oscillator saw(Waveform::Saw, kSampleRate);
  Samples out(count);
  double jump = 1.0;
  for (std::size_t i = 0; i < count; ++i) {
    // A new ratio is drawn at sample 0 too, so the initial value of jump is never heard. Ratios
    // from 0.8 to 1.3 put the target pitch between 76 and 123.5 Hz.
    if (i % hold == 0) jump = pick.Between(0.8, 1.3);
    const double t = Time(i);
    const double hz = 95.0 * pitchSmoothing.Process(jump);
    // The tanh squares off a 27 Hz sine while keeping its edges rounded, so the level switches
    // without hard steps. It swings between about 0.1 and 1.0, so the buzz dips but never cuts out
    // entirely.
    const double chop = 0.55 + 0.45 * std::tanh(4.0 * std::sin(kTau * 27.0 * t));
    out[i] = static_cast<float>(saw.Next(hz) * chop * envelope.At(t, seconds));
  }
  // Two filters in a row cut the saw's upper harmonics more steeply than either one alone.
  LowPass(out, 3000.0, kSampleRate);
  LowPass(out, 5000.0, kSampleRate);
  return out;
}

// The saw's motor winding down: a wobbling saw wave over a square an octave below.
Samples SawMotor(const Adsr& envelope, double gate) {
  Tone blade = MakeTone(Waveform::Saw, 240.0, 150.0, gate, envelope, 0.5);
  blade.vibratoHz = 22.0;
  blade.vibratoCents = 70.0;
  blade.lowPassHz = 2500.0;
  // Copying the blade keeps its gate, envelope and vibrato, so both waves wobble and fade
  // together. Halving both ends of the glide gives 120 to 75 Hz.
  Tone body = blade;
  body.wave = Waveform::Square;
  body.fromHz *= 0.5;
  body.toHz *= 0.5;
  body.gain = 0.25;
  body.lowPassHz = 1200.0;
  Samples mix = RenderTone(blade, kSampleRate);
  MixInto(mix, RenderTone(body, kSampleRate), 0);
  return mix;
}

// The teeth biting: band noise chopped at the same rate as the motor wobbles.
Samples SawGrind(const Adsr& envelope, double gate) {
  NoiseBurst grind;
  grind.seed = 81;
  grind.gate = gate;
  grind.envelope = envelope;
  grind.lowPassFromHz = 3000.0;
  grind.lowPassToHz = 1500.0;
  grind.highPassHz = 1000.0;
  grind.gain = 2.5;
  Samples noise = RenderNoiseBurst(grind, kSampleRate);
  Tremolo(noise, 22.0, 0.8, kSampleRate);
  return noise;
}

// Air rushing past, brightening as it goes.
Samples Whoosh(std::uint32_t seed, double gate) {
  NoiseBurst whoosh;
  whoosh.seed = seed;
  whoosh.gate = gate;
  whoosh.envelope = {0.4, 0.2, 0.6, 0.4};
  // The low-pass cutoff opens from 400 to 3500 Hz, which gives the brightening.
  whoosh.lowPassFromHz = 400.0;
  whoosh.lowPassToHz = 3500.0;
  whoosh.highPassHz = 200.0;
  whoosh.gain = 3.0;
  return RenderNoiseBurst(whoosh, kSampleRate);
}

}  // namespace

Samples RenderJump() { return MasterEffect(Spring(190.0, 470.0, 0.42), 0.85); }

// A square and a sine fall through the same octave under one envelope: the filtered square gives
// the edge, the sine the weight. A 30 ms noise hit at the start marks the contact.
Samples RenderHurt() {
  const Adsr envelope{0.003, 0.18, 0.3, 0.07};
  Tone edge = MakeTone(Waveform::Square, 520.0, 260.0, 0.18, envelope, 0.4);
  edge.lowPassHz = 1800.0;
  Samples mix = RenderTone(edge, kSampleRate);
  MixInto(mix, RenderTone(MakeTone(Waveform::Sine, 520.0, 260.0, 0.18, envelope, 0.5), kSampleRate),
          0);
  MixInto(mix, NoiseHit(41, 0.03, 60.0, 800.0, 2.0), 0);
  return MasterEffect(mix, 0.75);
}

Samples RenderPortal() {
  Samples mix;
  const Adsr swell{0.35, 0.3, 0.7, 0.45};
  // Root, fifth and octave sweep up in parallel, each to three times its starting pitch. Dividing
  // the gain by the ratio keeps the higher voices quieter: 0.5, 0.33 and 0.25.
  for (double ratio : {1.0, 1.5, 2.0}) {
    Tone voice = MakeTone(Waveform::Sine, 330.0 * ratio, 990.0 * ratio, 0.75, swell, 0.5 / ratio);
    voice.vibratoHz = 7.0;
    voice.vibratoCents = 25.0;
    MixInto(mix, RenderTone(voice, kSampleRate), 0);
  }
  MixInto(mix, Whoosh(51, 0.7), 0);
  // Applied before the bells are mixed in, so the sweep and the whoosh shimmer while the sparkles
  // stay steady.
  Tremolo(mix, 9.0, 0.35, kSampleRate);
  // C6 E6 G6 C7: sparkles climbing with the sweep.
  double at = 0.3;
  // The bells enter at 0.3, 0.42, 0.54 and 0.66 s, while the sweep is still sounding.
  for (double hz : {1046.5, 1318.5, 1568.0, 2093.0}) {
    MixAt(mix, Bell(hz, 0.05, 0.18), at, kSampleRate);
    at += 0.12;
  }
  return MasterEffect(mix, 0.8);
}

Samples RenderDieBySpike() {
  Samples mix = NoiseHit(61, 0.03, 1500.0, 6000.0, 2.0);
  MixInto(mix, Clink(62, 1700.0, 0.15, 0.6), 0);
  const Adsr envelope{0.005, 0.1, 0.6, 0.15};
  Tone edge = MakeTone(Waveform::Square, 620.0, 160.0, 0.3, envelope, 0.35);
  // The glide is longer than the 0.3 s gate, so the pitch goes on falling for the first 0.05 s of
  // the release.
  edge.glideSeconds = 0.35;
  edge.lowPassHz = 2000.0;
  Tone core = edge;
  core.wave = Waveform::Sine;
  core.lowPassHz = 0.0;
  core.gain = 0.5;
  // Both tones start 40 ms late, so the prick and the clink are heard first. They need the same
  // offset to stay one voice.
  MixAt(mix, RenderTone(edge, kSampleRate), 0.04, kSampleRate);
  MixAt(mix, RenderTone(core, kSampleRate), 0.04, kSampleRate);
  return MasterEffect(mix, 0.85);
}

// The buzz lasts 0.73 s with its release, and the 16 crackles start within its first 0.6 s, so
// they fade out before it does.
Samples RenderDieByElectric() {
  Samples mix = Zap(71, 0.55);
  MixInto(mix, Crackle(72, 16, 0.6, 0.9), 0);
  return MasterEffect(mix, 0.8);
}

// Motor and grind take the same envelope and gate, so the teeth stop with the blade after 0.75 s.
Samples RenderDieBySaw() {
  const Adsr envelope{0.01, 0.2, 0.8, 0.15};
  Samples mix = SawMotor(envelope, 0.6);
  MixInto(mix, SawGrind(envelope, 0.6), 0);
  return MasterEffect(mix, 0.8);
}

Samples RenderDieByFall() {
  Tone whistle = MakeTone(Waveform::Sine, 1100.0, 200.0, 0.8, {0.02, 0.2, 0.8, 0.06}, 0.6);
  // Stretches the fall over nearly the whole 0.86 s whistle, release included. The landing at 0.88
  // s follows after a gap of 20 ms; lengthening the whistle without moving kLanding would close
  // it.
  whistle.glideSeconds = 0.85;
  whistle.vibratoHz = 6.0;
  whistle.vibratoCents = 15.0;
  Samples mix = RenderTone(whistle, kSampleRate);
  constexpr double kLanding = 0.88;
  Tone thud = MakeTone(Waveform::Sine, 140.0, 45.0, 0.3, {0.002, 0.3, 0.0, 0.03}, 1.0);
  thud.glideSeconds = 0.12;
  // Small speakers lose the thud's low end; this higher knock is what they actually play.
  Tone knock = MakeTone(Waveform::Triangle, 220.0, 90.0, 0.12, {0.002, 0.12, 0.0, 0.02}, 0.4);
  knock.lowPassHz = 1000.0;
  // Thud, knock and noise all start at kLanding so that they are heard as a single impact.
  MixAt(mix, RenderTone(thud, kSampleRate), kLanding, kSampleRate);
  MixAt(mix, RenderTone(knock, kSampleRate), kLanding, kSampleRate);
  MixAt(mix, NoiseHit(91, 0.08, 40.0, 500.0, 3.0), kLanding, kSampleRate);
  return MasterEffect(mix, 0.85);
}

}  // namespace sfxgen
