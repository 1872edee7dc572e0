#pragma once
// Putting sounds together and finishing them: mixing at an offset, folding a tail back onto the
// start of a loop, soft clipping, normalising and de-clicking fades.

#include <cstddef>

#include "tools/sfxgen/synth/samples.h"

namespace sfxgen {

// Adds source * gain into target starting at offset, growing target when the source runs past its
// end.
void MixInto(Samples& target, const Samples& source, std::size_t offset, double gain = 1.0);

// Same, with the offset in seconds.
void MixAt(Samples& target, const Samples& source, double seconds, double sampleRate,
           double gain = 1.0);

// Adds everything past loopLength back onto the start and cuts the buffer to loopLength. Notes
// that ring over the end of a loop then sound at its start, so the loop joins without a gap or a
// jump.
void FoldIntoLoop(Samples& samples, std::size_t loopLength);

double Peak(const Samples& samples);

// Scales so the largest magnitude becomes peak; a silent buffer stays silent.
void Normalise(Samples& samples, double peak);

// tanh saturation scaled so that full scale stays full scale: rounds off the few loudest peaks of
// a mix instead of letting them dictate the level of everything else.
void SoftClip(Samples& samples, double drive);

// Drops the quiet end of a ringing tail: below threshold (of full scale) nothing is heard, and an
// effect is free to play again sooner.
void TrimTail(Samples& samples, double threshold);

// Raised-cosine fades to exactly zero at both ends.
void Fade(Samples& samples, double inSeconds, double outSeconds, double sampleRate);

// Amplitude wobble: depth 0 leaves the sound alone, depth 1 dips it to silence once per cycle.
void Tremolo(Samples& samples, double hz, double depth, double sampleRate);

// Removes the average level, which would otherwise thump when playback starts and stops.
void RemoveOffset(Samples& samples);

}  // namespace sfxgen
