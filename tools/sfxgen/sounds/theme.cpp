#include "tools/sfxgen/sounds/theme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/sfxgen/sounds/instruments.h"
#include "tools/sfxgen/sounds/sound_catalog.h"
#include "tools/sfxgen/synth/mix.h"
#include "tools/sfxgen/synth/sequencer.h"

namespace sfxgen {
namespace {

// Music sits under the effects, so it peaks lower than they do.
constexpr double kThemePeak = 0.7;

struct Chord {
  int root;                  // bass note
  std::array<int, 3> tones;  // close voicing around middle C, for the pad and the arpeggio
};

// C | Em | Am | F | C | F | Dm | G. The G at the end leans back into the C at the start, which is
// what makes the loop feel like it carries on rather than starts over.
constexpr std::array<Chord, 8> kBars{{{48, {60, 64, 67}},
                                      {52, {59, 64, 67}},
                                      {45, {57, 60, 64}},
                                      {41, {57, 60, 65}},
                                      {48, {60, 64, 67}},
                                      {41, {57, 60, 65}},
                                      {50, {57, 62, 65}},
                                      {43, {59, 62, 67}}}};

// Beat, length in beats, MIDI note. The last half bar is left empty so the pick-up G that opens
// the tune also reads as the lead-in each time it comes round.
constexpr Note kTune[] = {
    {0, .5, 67},    {.5, .5, 72},   {1, 1, 76},     {2, .5, 74},    {2.5, .5, 76},  {3, 1, 79},
    {4, 1.5, 79},   {5.5, .5, 76},  {6, 1, 74},     {7, 1, 71},     {8, .5, 72},    {8.5, .5, 76},
    {9, 1, 81},     {10, .5, 79},   {10.5, .5, 76}, {11, 1, 72},    {12, 1, 74},    {13, .5, 72},
    {13.5, .5, 69}, {14, 2, 72},    {16, .5, 67},   {16.5, .5, 72}, {17, 1, 76},    {18, .5, 79},
    {18.5, .5, 81}, {19, 1, 79},    {20, 1, 81},    {21, .5, 77},   {21.5, .5, 81}, {22, 1, 84},
    {23, 1, 81},    {24, 1, 77},    {25, .5, 76},   {25.5, .5, 74}, {26, 1, 69},    {27, 1, 74},
    {28, 1.5, 74},  {29.5, .5, 71}, {30, 1.5, 74},
};

std::vector<Note> PadNotes() {
  std::vector<Note> notes;
  for (std::size_t bar = 0; bar < kBars.size(); ++bar) {
    for (int tone : kBars[bar].tones) notes.push_back({4.0 * bar, 3.8, tone, 0.8});
  }
  return notes;
}

// Eighth notes up and down the chord, softer off the beat: a music-box ripple under the tune.
std::vector<Note> ArpeggioNotes() {
  constexpr std::array<int, 8> pattern{0, 1, 2, 1, 0, 2, 1, 2};
  std::vector<Note> notes;
  for (std::size_t bar = 0; bar < kBars.size(); ++bar) {
    for (std::size_t step = 0; step < pattern.size(); ++step) {
      const double velocity = step % 2 == 0 ? 0.8 : 0.55;
      notes.push_back({4.0 * bar + 0.5 * step, 0.45, kBars[bar].tones[pattern[step]], velocity});
    }
  }
  return notes;
}

// Root held over the first beat and a half, a push on the "and" of two, then the fifth.
std::vector<Note> BassNotes() {
  std::vector<Note> notes;
  for (std::size_t bar = 0; bar < kBars.size(); ++bar) {
    const double start = 4.0 * bar;
    const int root = kBars[bar].root;
    notes.push_back({start, 1.4, root});
    notes.push_back({start + 1.5, 0.4, root, 0.7});
    notes.push_back({start + 2.0, 1.4, root + 7, 0.85});
    notes.push_back({start + 3.5, 0.4, root + 12, 0.6});
  }
  return notes;
}

std::vector<Note> KickNotes() {
  std::vector<Note> notes;
  for (int beat = 0; beat < kThemeBeats; beat += 2) {
    notes.push_back({static_cast<double>(beat), 0.2, 36});
  }
  return notes;
}

// Every eighth note, leaning on the back beats.
std::vector<Note> ShakerNotes() {
  std::vector<Note> notes;
  for (int step = 0; step < 2 * kThemeBeats; ++step) {
    const bool backBeat = step % 4 == 2;
    notes.push_back({0.5 * step, 0.1, 0, step % 2 == 1 ? 0.6 : (backBeat ? 1.0 : 0.35)});
  }
  return notes;
}

// Notes let go a little before their full length so repeated notes stay distinct.
Samples LegatoLead(double hz, double seconds, double velocity) {
  return SoftLead(hz, 0.9 * seconds, velocity);
}

// Plays a part cut open at startBeat and folds whatever rings past the end back onto the start,
// so the part is exactly one loop long and seamless on its own.
Samples LoopedPart(const Sequencer& sequencer, std::span<const Note> notes, int startBeat,
                   const Instrument& instrument, std::size_t loopLength) {
  std::vector<Note> turned(notes.begin(), notes.end());
  for (Note& note : turned) {
    note.beat = std::fmod(note.beat - startBeat + 2.0 * kThemeBeats, double{kThemeBeats});
  }
  Samples part = sequencer.Play(turned, instrument);
  FoldIntoLoop(part, loopLength);
  return part;
}

// An echo that wraps around the loop: the echoes of the last notes land on the first beats, as
// they would if the tune had really been playing before.
Samples LoopedEcho(const Samples& dry, std::size_t delay, double gain, int repeats) {
  const std::size_t n = dry.size();
  Samples wet = dry;
  double level = gain;
  for (int r = 1; r <= repeats; ++r, level *= gain) {
    const std::size_t shift = (static_cast<std::size_t>(r) * delay) % n;
    for (std::size_t i = 0; i < n; ++i) {
      wet[i] += static_cast<float>(level * dry[(i + n - shift) % n]);
    }
  }
  return wet;
}

// The loop may start on any sample without changing the music; starting just where the wave
// crosses zero means the very first play, from silence, has no click either.
void StartAtZeroCrossing(Samples& loop, std::size_t radius) {
  const std::size_t n = loop.size();
  std::size_t best = 0;
  double bestStep = 2.0;
  for (std::size_t offset = 0; offset <= 2 * radius; ++offset) {
    const std::size_t i = (n - radius + offset) % n;
    const float before = loop[(i + n - 1) % n];
    // The gentlest crossing leaves both the first and the last sample closest to zero.
    const double step = loop[i] - before;
    if (before <= 0.0f && loop[i] > 0.0f && step < bestStep) {
      best = i;
      bestStep = step;
    }
  }
  std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
}

}  // namespace

Samples RenderTheme() { return RenderThemeFrom(0); }

Samples RenderThemeFrom(int startBeat) {
  const Sequencer sequencer(kThemeBeatsPerMinute, kSampleRate);
  const std::size_t loopLength = sequencer.BeatToSample(kThemeBeats);
  std::uint32_t shakerHit = 0;
  const Instrument kick = [](double, double, double velocity) { return Kick(velocity); };
  const Instrument shaker = [&shakerHit](double, double, double velocity) {
    return Shaker(1000u + shakerHit++, velocity);
  };

  // The tune leads but only just: a background theme that shouts gets turned off.
  const Samples lead = LoopedPart(sequencer, kTune, startBeat, LegatoLead, loopLength);
  Samples mix;
  MixInto(mix, LoopedEcho(lead, sequencer.BeatToSample(0.75), 0.28, 2), 0, 0.7);
  MixInto(mix, LoopedPart(sequencer, PadNotes(), startBeat, Pad, loopLength), 0, 0.35);
  MixInto(mix, LoopedPart(sequencer, ArpeggioNotes(), startBeat, Pluck, loopLength), 0, 0.35);
  MixInto(mix, LoopedPart(sequencer, BassNotes(), startBeat, Bass, loopLength), 0, 0.55);
  MixInto(mix, LoopedPart(sequencer, KickNotes(), startBeat, kick, loopLength), 0, 0.45);
  MixInto(mix, LoopedPart(sequencer, ShakerNotes(), startBeat, shaker, loopLength), 0, 0.8);

  // Only sample-by-sample steps from here on: anything with memory, like a filter, would break
  // the join between the end and the start.
  RemoveOffset(mix);
  Normalise(mix, 1.0);
  SoftClip(mix, 1.0);
  Normalise(mix, kThemePeak);
  StartAtZeroCrossing(mix, SecondsToSamples(0.005, kSampleRate));
  return mix;
}

}  // namespace sfxgen
