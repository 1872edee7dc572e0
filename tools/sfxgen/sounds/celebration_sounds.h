#pragma once
// The sounds of finishing a level: the jingles and the fireworks of the win screen.

#include "tools/sfxgen/synth/samples.h"

namespace sfxgen {

Samples RenderWin();       // a bright rising arpeggio onto a ringing chord
Samples RenderWinner();    // a fuller fanfare with horns, bass and bells
Samples RenderFireWork();  // a whistling launch, a soft boom and crackles

}  // namespace sfxgen
