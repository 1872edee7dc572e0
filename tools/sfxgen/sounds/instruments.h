#pragma once
// The voices shared by the theme and the jingles, each in the shape the sequencer plays:
// (pitch in Hz, seconds held, velocity) -> samples at kSampleRate, release included.

#include <cstdint>

#include "tools/sfxgen/synth/samples.h"

namespace sfxgen {

// Struck-metal partials with quicker decays for the higher ones: coins, chimes, the cash bell.
Samples Bell(double hz, double seconds, double velocity);

// A soft plucked triangle, like a muted harp: the theme's arpeggios and the jingles' runs.
Samples Pluck(double hz, double seconds, double velocity);

// A round flute-like lead with a late, gentle vibrato: carries the theme's tune.
Samples SoftLead(double hz, double seconds, double velocity);

// Two slightly detuned, darkened saws that swell in and out: held chords underneath.
Samples Pad(double hz, double seconds, double velocity);

// A warm rounded bass.
Samples Bass(double hz, double seconds, double velocity);

// A mellow brass-like voice for fanfares.
Samples Horn(double hz, double seconds, double velocity);

// A soft, low kick drum.
Samples Kick(double velocity);

// A short brushed-noise tick; the seed varies each hit slightly.
Samples Shaker(std::uint32_t seed, double velocity);

// A short band of noise with a near-instant attack: the contact part of a click, a clink, a
// cash register's "ka" or a crackle.
Samples NoiseHit(std::uint32_t seed, double seconds, double lowHz, double highHz, double gain);

// One small metal object striking another: a bright inharmonic ping on a tiny tick.
Samples Clink(std::uint32_t seed, double hz, double ring, double gain);

// count tiny noise crackles scattered over the given seconds, thinning out in level towards the
// end: sparks, fizzing wires.
Samples Crackle(std::uint32_t seed, int count, double seconds, double gain);

}  // namespace sfxgen
