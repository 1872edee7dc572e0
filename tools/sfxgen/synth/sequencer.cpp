/*
 * Converts beats and MIDI numbers to samples and hertz, then sums each note's rendered voice into
 * one buffer.
 */
#include "tools/sfxgen/synth/sequencer.h"

#include <cmath>

#include "tools/sfxgen/synth/mix.h"

namespace sfxgen {

double MidiToHz(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

Sequencer::Sequencer(double beatsPerMinute, double sampleRate)
    : beatsPerMinute_(beatsPerMinute), sampleRate_(sampleRate) {}

std::size_t Sequencer::BeatToSample(double beat) const {
  // At 100 beats per minute and 44100 Hz, beat 1.5 is 0.9 s, or sample 39690.
  return SecondsToSamples(beat * SecondsPerBeat(), sampleRate_);
}

Samples Sequencer::Play(std::span<const Note> notes, const Instrument& instrument) const {
  Samples out;
  for (const Note& note : notes) {
    const Samples voice =
        instrument(MidiToHz(note.midi), note.beats * SecondsPerBeat(), note.velocity);
    // Overlapping voices add up unscaled, so levels may pass 1.
    MixInto(out, voice, BeatToSample(note.beat));
  }
  return out;
}

}  // namespace sfxgen
