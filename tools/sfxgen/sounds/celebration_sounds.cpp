/*
 * Builds the win screen's jingles and its firework as sample buffers. A jingle lists its notes in
 * beats, has a sequencer render each part with an instrument function, and layers the parts into
 * one mix. The firework is instead assembled from tones and noise placed by time in seconds. Every
 * public renderer passes its finished mix through MasterEffect last, so gains inside a sound only
 * set the balance between its layers.
 */
#include "tools/sfxgen/sounds/celebration_sounds.h"

#include <array>
#include <span>

#include "tools/sfxgen/sounds/instruments.h"
#include "tools/sfxgen/sounds/mastering.h"
#include "tools/sfxgen/sounds/sound_catalog.h"
#include "tools/sfxgen/synth/mix.h"
#include "tools/sfxgen/synth/noise.h"
#include "tools/sfxgen/synth/sequencer.h"
#include "tools/sfxgen/synth/tone.h"

namespace sfxgen {
namespace {

// MIDI numbers of the notes the jingles use.
constexpr int kC3 = 48, kG3 = 55, kG4 = 67, kC5 = 72, kE5 = 76, kG5 = 79, kC6 = 84, kE6 = 88,
              kG6 = 91;

// Lays one part over the mix from sample 0. Every part carries its own start beats, so parts
// played one after another here still sound together.
void Play(Samples& mix, const Sequencer& sequencer, std::span<const Note> notes,
          const Instrument& instrument, double gain) {
  MixInto(mix, sequencer.Play(notes, instrument), 0, gain);
}

// A rising whistle over a rushing hiss.
Samples FireWorkLaunch() {
  // The whistle lasts its 0.33 s gate plus a 0.04 s release, 0.37 s in all, so it is over just
  // before RenderFireWork starts the burst at 0.4 s.
  const Tone whistle = MakeTone(Waveform::Sine, 500.0, 1700.0, 0.33, {0.02, 0.1, 0.7, 0.04}, 0.25);
  Samples mix = RenderTone(whistle, kSampleRate);
  NoiseBurst hiss;
  hiss.seed = 111;
  hiss.gate = 0.35;
  hiss.envelope = {0.05, 0.1, 0.6, 0.05};
  hiss.lowPassFromHz = hiss.lowPassToHz = 5000.0;
  hiss.highPassHz = 2000.0;
  MixInto(mix, RenderNoiseBurst(hiss, kSampleRate), 0);
  return mix;
}

// Kept soft and far away: a darkening noise bloom on a low thump, no bang.
Samples FireWorkBurst() {
  NoiseBurst boom;
  boom.seed = 112;
  boom.gate = 0.05;
  boom.envelope = {0.002, 0.05, 0.7, 0.45};
  // The low-pass cutoff falls from 1200 to 300 Hz, which is what darkens the bloom as it fades.
  boom.lowPassFromHz = 1200.0;
  boom.lowPassToHz = 300.0;
  boom.gain = 4.0;
  Samples mix = RenderNoiseBurst(boom, kSampleRate);
  const Tone body = MakeTone(Waveform::Sine, 100.0, 40.0, 0.25, {0.002, 0.25, 0.0, 0.02}, 0.8);
  MixInto(mix, RenderTone(body, kSampleRate), 0);
  return mix;
}

}  // namespace

// The run climbs in quarter-beat steps, and its last note, the chord and the bass all start on
// beat 0.75. Moving that landing means changing all three arrays. The run is played twice, with
// Bell quietly doubling Pluck to add shine.
Samples RenderWin() {
  const Sequencer sequencer(150.0, kSampleRate);
  constexpr std::array<Note, 4> run{
      {{0.0, 0.25, kC5}, {0.25, 0.25, kE5}, {0.5, 0.25, kG5}, {0.75, 2.0, kC6}}};
  constexpr std::array<Note, 3> chord{
      {{0.75, 1.75, kC5, 0.5}, {0.75, 1.75, kE5, 0.5}, {0.75, 1.75, kG5, 0.5}}};
  constexpr std::array<Note, 1> bass{{{0.75, 1.5, kC3}}};
  Samples mix;
  Play(mix, sequencer, run, Pluck, 1.0);
  Play(mix, sequencer, run, Bell, 0.35);
  Play(mix, sequencer, chord, Pluck, 0.6);
  Play(mix, sequencer, bass, Bass, 0.8);
  return MasterEffect(mix);
}

// The bass, the lift and the kicks all fall on beats 1 and 2.5, under the tune's two G5 notes, and
// the bells join on the second. These beats are written out separately in each part, so they have
// to be changed together.
Samples RenderWinner() {
  const Sequencer sequencer(132.0, kSampleRate);
  // "Ta-ta-ta taa, ta taaa": three pick-up notes, a held G, a step down and a long G.
  constexpr std::array<Note, 6> tune{{{0.0, 0.3, kG4},
                                      {1.0 / 3.0, 0.3, kC5},
                                      {2.0 / 3.0, 0.3, kE5},
                                      {1.0, 0.9, kG5},
                                      {2.0, 0.45, kE5},
                                      {2.5, 1.5, kG5}}};
  constexpr std::array<Note, 2> bass{{{1.0, 1.0, kC3}, {2.5, 1.5, kC3}}};
  constexpr std::array<Note, 2> lift{{{1.0, 0.9, kG3, 0.6}, {2.5, 1.5, kG3, 0.6}}};
  constexpr std::array<Note, 3> bells{
      {{2.5, 0.8, kC6, 0.5}, {2.5, 0.8, kE6, 0.4}, {2.5, 0.8, kG6, 0.35}}};
  Samples mix;
  Play(mix, sequencer, tune, Horn, 1.0);
  Play(mix, sequencer, tune, Pluck, 0.35);
  Play(mix, sequencer, bass, Bass, 0.8);
  Play(mix, sequencer, lift, Horn, 0.4);
  Play(mix, sequencer, bells, Bell, 0.5);
  // MixInto takes its offset in samples, hence the conversion from beats through the same
  // sequencer that placed the notes.
  for (double beat : {1.0, 2.5}) MixInto(mix, Kick(0.45), sequencer.BeatToSample(beat));
  return MasterEffect(mix);
}

Samples RenderFireWork() {
  constexpr double kBurst = 0.4;
  Samples mix = FireWorkLaunch();
  // MixAt takes seconds. The burst enters at 0.4 s as the launch ends, and the crackles start at
  // 0.5 s and are scattered over the next 0.8 s.
  MixAt(mix, FireWorkBurst(), kBurst, kSampleRate);
  MixAt(mix, Crackle(113, 28, 0.8, 1.8), kBurst + 0.1, kSampleRate);
  return MasterEffect(mix, 0.85);
}

}  // namespace sfxgen
