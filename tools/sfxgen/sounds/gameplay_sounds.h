#pragma once
// Sounds of a level run: the bounce pad, getting hurt, the portal and the four ways to lose.

#include "tools/sfxgen/synth/samples.h"

namespace sfxgen {

Samples RenderJump();           // a springy "boing" off a bounce pad
Samples RenderHurt();           // a short falling "oof"
Samples RenderPortal();         // a rising, shimmering whoosh
Samples RenderDieBySpike();     // a sharp prick and a sad falling tone
Samples RenderDieByElectric();  // a crackling electric zap
Samples RenderDieBySaw();       // a grinding whirr that winds down
Samples RenderDieByFall();      // a falling whistle and a soft, far-off thud

}  // namespace sfxgen
