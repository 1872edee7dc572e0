#pragma once
// The last step of every one-shot effect: the same loudness handling and de-clicking for all, so
// the designs only decide what they sound like.

#include "tools/sfxgen/synth/samples.h"

namespace sfxgen {

// Headroom below full scale; the game's volume sliders only ever turn sounds down.
inline constexpr double kEffectPeak = 0.89;  // about -1 dBFS

// Removes any offset, rounds off stray peaks, normalises to peak, drops an inaudible tail and
// fades both ends to silence.
Samples MasterEffect(Samples mix, double peak = kEffectPeak);

}  // namespace sfxgen
