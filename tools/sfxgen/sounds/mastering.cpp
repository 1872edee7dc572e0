#include "tools/sfxgen/sounds/mastering.h"

#include "tools/sfxgen/sounds/sound_catalog.h"
#include "tools/sfxgen/synth/filter.h"
#include "tools/sfxgen/synth/mix.h"

namespace sfxgen {

Samples MasterEffect(Samples mix, double peak) {
  // Below 30 Hz a phone speaker gives nothing back but a cone flapping.
  HighPass(mix, 30.0, kSampleRate);
  Normalise(mix, 1.0);
  SoftClip(mix, 1.2);
  Normalise(mix, peak);
  TrimTail(mix, 0.0003);  // about -70 dB
  // The fade-in is short enough to keep the attack of a click, the fade-out long enough to hide
  // wherever a tail was cut.
  Fade(mix, 0.002, 0.012, kSampleRate);
  return mix;
}

}  // namespace sfxgen
