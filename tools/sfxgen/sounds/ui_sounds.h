#pragma once
// Menu and shop sounds, and the coin sounds.

#include "tools/sfxgen/synth/samples.h"

namespace sfxgen {

Samples RenderClick();      // a soft tick for any button
Samples RenderPayment();    // a small cash-register "ka-ching"
Samples RenderVibe();       // two short low buzzes: not enough coins
Samples RenderCoins();      // the two-note coin pick-up
Samples RenderCoinsDrop();  // a few coins tumbling onto a pile

}  // namespace sfxgen
