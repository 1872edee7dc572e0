#include "tools/sfxgen/sounds/ui_sounds.h"

#include "tools/sfxgen/sounds/instruments.h"
#include "tools/sfxgen/sounds/mastering.h"
#include "tools/sfxgen/sounds/sound_catalog.h"
#include "tools/sfxgen/synth/mix.h"
#include "tools/sfxgen/synth/noise.h"
#include "tools/sfxgen/synth/tone.h"

namespace sfxgen {
namespace {

// A coin that lands and bounces a few times, each bounce sooner and softer than the last.
void DropCoin(Samples& mix, std::uint32_t seed, double startSeconds) {
  Noise pick(seed);
  double t = startSeconds;
  double gap = 0.14;
  double gain = 1.0;
  for (int bounce = 0; bounce < 9; ++bounce) {
    const double hz = pick.Between(2200.0, 3300.0);
    const double ring = pick.Between(0.12, 0.25);
    MixAt(mix, Clink(seed + 17u * static_cast<std::uint32_t>(bounce), hz, ring, gain), t,
          kSampleRate);
    t += gap;
    gap *= 0.78;
    gain *= 0.8;
  }
}

// A soft-edged square with a sine under it: bright enough to cut through the music, round
// enough not to sting.
void AddBlip(Samples& mix, double hz, double startSeconds, double gate, const Adsr& envelope) {
  Tone edge = MakeTone(Waveform::Square, hz, hz, gate, envelope, 0.35);
  edge.lowPassHz = 4000.0;
  MixAt(mix, RenderTone(edge, kSampleRate), startSeconds, kSampleRate);
  MixAt(mix, RenderTone(MakeTone(Waveform::Sine, hz, hz, gate, envelope, 0.5), kSampleRate),
        startSeconds, kSampleRate);
}

}  // namespace

Samples RenderClick() {
  Tone body = MakeTone(Waveform::Sine, 1400.0, 900.0, 0.045, {0.0015, 0.045, 0.0, 0.005});
  Samples mix = RenderTone(body, kSampleRate);
  MixInto(mix, NoiseHit(11, 0.008, 1500.0, 5000.0, 1.5), 0);
  return MasterEffect(mix, 0.6);
}

Samples RenderPayment() {
  Samples mix = NoiseHit(23, 0.03, 1500.0, 6000.0, 2.0);
  MixAt(mix, Bell(1318.5, 0.3, 0.8), 0.05, kSampleRate);   // E6
  MixAt(mix, Bell(1760.0, 0.45, 1.0), 0.12, kSampleRate);  // A6
  return MasterEffect(mix, 0.8);
}

Samples RenderVibe() {
  Samples mix;
  for (double start : {0.0, 0.17}) {
    // Two squares a few cents apart beat against each other: the rattle of a buzzer.
    for (double hz : {150.0, 151.8}) {
      Tone buzz = MakeTone(Waveform::Square, hz, hz * 0.93, 0.11, {0.004, 0.05, 0.8, 0.03}, 0.5);
      buzz.lowPassHz = 1400.0;
      buzz.startPhase = hz > 151.0 ? 0.3 : 0.0;
      MixAt(mix, RenderTone(buzz, kSampleRate), start, kSampleRate);
    }
  }
  return MasterEffect(mix, 0.7);
}

Samples RenderCoins() {
  Samples mix;
  // B5 then E6, the rising fourth every player reads as "got a coin".
  AddBlip(mix, 987.8, 0.0, 0.06, {0.002, 0.02, 0.8, 0.01});
  AddBlip(mix, 1318.5, 0.07, 0.32, {0.002, 0.32, 0.0, 0.02});
  // Dense and heard many times a level, so it sits a little lower than the rest.
  return MasterEffect(mix, 0.7);
}

Samples RenderCoinsDrop() {
  Samples mix;
  DropCoin(mix, 101, 0.0);
  DropCoin(mix, 202, 0.07);
  DropCoin(mix, 303, 0.16);
  return MasterEffect(mix, 0.8);
}

}  // namespace sfxgen
