#pragma once
// A tiny note sequencer for the theme and the jingles: notes placed on a beat grid and played by
// an instrument.

#include <cstddef>
#include <functional>
#include <span>

#include "tools/sfxgen/synth/samples.h"

namespace sfxgen {

struct Note {
  double beat;          // start, in beats from the start of the part
  double beats;         // how long the key is held, in beats
  int midi;             // MIDI note number: 60 is middle C, 69 is A 440 Hz
  double velocity = 1;  // loudness, 0..1
};

// Plays one note: pitch in Hz, seconds held, velocity. Whatever rings on after the note is held
// (its release) belongs in the returned samples too.
using Instrument = std::function<Samples(double hz, double seconds, double velocity)>;

double MidiToHz(int midi);

class Sequencer {
 public:
  Sequencer(double beatsPerMinute, double sampleRate);

  double SecondsPerBeat() const { return 60.0 / beatsPerMinute_; }
  std::size_t BeatToSample(double beat) const;

  // Mixes every note played by the instrument into a new buffer, which runs on past the last beat
  // for as long as the notes ring.
  Samples Play(std::span<const Note> notes, const Instrument& instrument) const;

 private:
  double beatsPerMinute_;
  double sampleRate_;
};

}  // namespace sfxgen
