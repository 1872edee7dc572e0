#pragma once
// The looping background tune.

#include "tools/sfxgen/synth/samples.h"

namespace sfxgen {

inline constexpr double kThemeBeatsPerMinute = 100.0;
inline constexpr int kThemeBeats = 32;  // eight bars of four

// Exactly kThemeBeats long; played on repeat its last sample runs into its first as smoothly as
// any two neighbouring samples inside it.
Samples RenderTheme();

// The same loop cut open at another beat instead of the first. Because the loop is circular this
// is only RenderTheme() turned round by that many beats (give or take the few samples that put the
// cut on a zero crossing).
Samples RenderThemeFrom(int startBeat);

}  // namespace sfxgen
