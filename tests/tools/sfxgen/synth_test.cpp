// The building blocks, each checked against what it must do to the sound.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tools/sfxgen/synth/envelope.h"
#include "tools/sfxgen/synth/filter.h"
#include "tools/sfxgen/synth/mix.h"
#include "tools/sfxgen/synth/noise.h"
#include "tools/sfxgen/synth/oscillator.h"
#include "tools/sfxgen/synth/sequencer.h"
#include "tools/sfxgen/synth/tone.h"

namespace sfxgen {
namespace {

constexpr double kRate = 44100.0;

Samples Sine(double hz, double seconds) {
  Samples out(SecondsToSamples(seconds, kRate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] =
        static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
  }
  return out;
}

// RMS over the second half, after any filter has settled.
double SettledRms(const Samples& s) {
  double sum = 0.0;
  for (std::size_t i = s.size() / 2; i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(s.size() - s.size() / 2));
}

int UpwardCrossings(const Samples& s) {
  int count = 0;
  for (std::size_t i = 1; i < s.size(); ++i) count += s[i - 1] < 0.0f && s[i] >= 0.0f;
  return count;
}

TEST(AdsrTest, FollowsItsStagesAndFallsSilentExactly) {
  const Adsr env{0.1, 0.2, 0.5, 0.4};
  struct Case {
    double t, gate, level;
  };
  const Case cases[] = {
      {0.0, 1.0, 0.0},      // starts silent
      {0.05, 1.0, 0.5},     // halfway up the attack
      {0.1, 1.0, 1.0},      // top of the attack
      {0.3, 1.0, 0.5},      // decayed to sustain
      {0.9, 1.0, 0.5},      // holds while the key is down
      {1.2, 1.0, 0.125},    // release halfway: 0.5 * (1 - 0.5)^2
      {1.4, 1.0, 0.0},      // silent at gate + release
      {5.0, 1.0, 0.0},      // and after
      {0.05, 0.05, 0.5},    // let go during the attack: the release starts from there
      {0.25, 0.05, 0.125},  // 0.5 * (1 - 0.2 / 0.4)^2
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(env.At(c.t, c.gate), c.level, 1e-9) << "t=" << c.t << " gate=" << c.gate;
  }
  EXPECT_DOUBLE_EQ(env.Length(1.0), 1.4);
}

class OscillatorTest : public testing::TestWithParam<Waveform> {};

TEST_P(OscillatorTest, HasTheRequestedPitchNoOffsetAndStaysInRange) {
  Oscillator osc(GetParam(), kRate);
  Samples out(44100);
  for (float& s : out) s = static_cast<float>(osc.Next(441.0));
  double sum = 0.0;
  for (float s : out) sum += s;
  EXPECT_NEAR(sum / static_cast<double>(out.size()), 0.0, 0.01);
  EXPECT_LE(Peak(out), 1.0 + 1e-6);
  EXPECT_GT(Peak(out), 0.9);
  EXPECT_NEAR(UpwardCrossings(out), 441, 1);
}

INSTANTIATE_TEST_SUITE_P(AllWaves, OscillatorTest,
                         testing::Values(Waveform::Sine, Waveform::Square, Waveform::Triangle,
                                         Waveform::Saw));

TEST(OscillatorTest, BandLimitingRoundsTheEdgesOfAHighSquare) {
  // A naive square jumps by the full 2.0 between two samples; the corrected one spreads the jump
  // over two, which is what keeps its aliased overtones down.
  Oscillator osc(Waveform::Square, kRate);
  double largestStep = 0.0;
  double previous = osc.Next(3000.0);
  for (int i = 0; i < 4410; ++i) {
    const double next = osc.Next(3000.0);
    largestStep = std::max(largestStep, std::fabs(next - previous));
    previous = next;
  }
  EXPECT_LT(largestStep, 1.8);
}

TEST(FilterTest, LowPassKeepsLowsAndCutsHighs) {
  struct Case {
    double hz, minGain, maxGain;
  };
  const Case cases[] = {{100.0, 0.98, 1.01}, {1000.0, 0.6, 0.8}, {8000.0, 0.0, 0.2}};
  for (const Case& c : cases) {
    Samples s = Sine(c.hz, 0.2);
    const double before = SettledRms(s);
    LowPass(s, 1000.0, kRate);
    const double gain = SettledRms(s) / before;
    EXPECT_GE(gain, c.minGain) << c.hz << " Hz";
    EXPECT_LE(gain, c.maxGain) << c.hz << " Hz";
  }
}

TEST(FilterTest, HighPassCutsLowsAndKeepsHighs) {
  struct Case {
    double hz, minGain, maxGain;
  };
  // A one-pole high-pass keeps a fraction of the top end (its coefficient, 0.87 here) at Nyquist.
  const Case cases[] = {{50.0, 0.0, 0.1}, {8000.0, 0.9, 1.0}};
  for (const Case& c : cases) {
    Samples s = Sine(c.hz, 0.2);
    const double before = SettledRms(s);
    HighPass(s, 1000.0, kRate);
    const double gain = SettledRms(s) / before;
    EXPECT_GE(gain, c.minGain) << c.hz << " Hz";
    EXPECT_LE(gain, c.maxGain) << c.hz << " Hz";
  }
}

TEST(NoiseTest, SameSeedSameStreamOtherSeedOtherStream) {
  Noise a(7), b(7), c(8);
  int differing = 0;
  double sum = 0.0;
  for (int i = 0; i < 10000; ++i) {
    const double x = a.Next();
    EXPECT_EQ(x, b.Next());
    differing += x != c.Next();
    sum += x;
    ASSERT_GE(x, -1.0);
    ASSERT_LT(x, 1.0);
  }
  EXPECT_GT(differing, 9990);
  EXPECT_NEAR(sum / 10000.0, 0.0, 0.03);
}

TEST(NoiseTest, SmallNeighbouringSeedsAreNoisyFromTheFirstSample) {
  // Short bursts use seeds 1, 2, 3...; their first few samples must already be spread over the
  // whole range, not creep up from one end.
  double sum = 0.0;
  double sumOfSquares = 0.0;
  for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
    const double first = Noise(seed).Next();
    sum += first;
    sumOfSquares += first * first;
  }
  EXPECT_NEAR(sum / 1000.0, 0.0, 0.1);
  EXPECT_NEAR(sumOfSquares / 1000.0, 1.0 / 3.0, 0.05);  // the variance of uniform [-1, 1)
}

TEST(NoiseTest, ZeroSeedStillMakesNoise) {
  Noise zero(0);
  double first = zero.Next();
  EXPECT_NE(first, zero.Next());
}

TEST(ToneTest, GlidesInEqualMusicalSteps) {
  Tone tone = MakeTone(Waveform::Sine, 220.0, 880.0, 1.0, {0.01, 0.1, 0.5, 0.0});
  EXPECT_DOUBLE_EQ(GlideHz(tone, 0.0), 220.0);
  EXPECT_NEAR(GlideHz(tone, 0.5), 440.0, 1e-9);  // halfway in time is one octave of two
  EXPECT_DOUBLE_EQ(GlideHz(tone, 1.0), 880.0);
  tone.glideSeconds = 0.25;
  EXPECT_DOUBLE_EQ(GlideHz(tone, 0.6), 880.0);  // arrived and stays
}

TEST(ToneTest, RendersItsEnvelopeLengthAndStartsSilent) {
  const Tone tone = MakeTone(Waveform::Saw, 300.0, 300.0, 0.2, {0.01, 0.05, 0.6, 0.1});
  const Samples s = RenderTone(tone, kRate);
  EXPECT_EQ(s.size(), SecondsToSamples(0.3, kRate));
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_LT(std::fabs(s.back()), 1e-3);
  EXPECT_GT(Peak(s), 0.5);
}

TEST(MixTest, MixIntoAddsAtTheOffsetAndGrows) {
  Samples target = {1.0f, 1.0f};
  MixInto(target, {1.0f, 2.0f, 3.0f}, 1, 0.5);
  EXPECT_EQ(target, (Samples{1.0f, 1.5f, 1.0f, 1.5f}));
}

TEST(MixTest, FoldIntoLoopWrapsTheTailOntoTheStart) {
  Samples s = {1, 2, 3, 4, 10, 20, 30, 40, 100};
  FoldIntoLoop(s, 4);
  EXPECT_EQ(s, (Samples{111, 22, 33, 44}));
  Samples shortOne = {1, 2};
  FoldIntoLoop(shortOne, 4);
  EXPECT_EQ(shortOne, (Samples{1, 2, 0, 0}));
}

TEST(MixTest, NormaliseSetsThePeakAndLeavesSilenceAlone) {
  Samples s = {0.1f, -0.4f, 0.2f};
  Normalise(s, 0.8);
  EXPECT_FLOAT_EQ(s[1], -0.8f);
  EXPECT_FLOAT_EQ(s[0], 0.2f);
  Samples silent(10, 0.0f);
  Normalise(silent, 0.8);
  EXPECT_EQ(Peak(silent), 0.0);
}

TEST(MixTest, SoftClipKeepsFullScaleAndSquashesOnlyTheTop) {
  Samples s = {-1.0f, -0.5f, 0.0f, 0.01f, 0.5f, 1.0f};
  SoftClip(s, 1.5);
  EXPECT_FLOAT_EQ(s[0], -1.0f);
  EXPECT_FLOAT_EQ(s[5], 1.0f);
  EXPECT_EQ(s[2], 0.0f);
  EXPECT_GT(s[4], 0.5f);  // quieter parts come up relative to the peak...
  EXPECT_LT(s[4], 1.0f);
  EXPECT_GT(s[3], 0.0f);  // ...and nothing changes sign
  for (std::size_t i = 1; i < s.size(); ++i) EXPECT_GT(s[i], s[i - 1]);
}

TEST(MixTest, TrimTailDropsOnlyTheQuietEnd) {
  Samples s = {0.0f, 0.5f, 0.0f, -0.3f, 0.001f, -0.0005f, 0.0f};
  TrimTail(s, 0.01);
  EXPECT_EQ(s, (Samples{0.0f, 0.5f, 0.0f, -0.3f}));  // a quiet sample inside stays
  Samples silent(5, 0.0f);
  TrimTail(silent, 0.01);
  EXPECT_TRUE(silent.empty());
}

TEST(MixTest, FadeReachesZeroAtBothEndsAndLeavesTheMiddle) {
  Samples s(1000, 0.5f);
  Fade(s, 100.0 / kRate, 200.0 / kRate, kRate);
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_EQ(s.back(), 0.0f);
  EXPECT_FLOAT_EQ(s[500], 0.5f);
  EXPECT_NEAR(s[50], 0.25f, 1e-6);         // halfway up the fade-in
  EXPECT_NEAR(s[999 - 100], 0.25f, 1e-6);  // halfway down the fade-out
  for (std::size_t i = 1; i < 100; ++i) EXPECT_GT(s[i], s[i - 1]);
}

TEST(MixTest, FadeLongerThanTheSoundStaysInBounds) {
  Samples s(10, 1.0f);
  Fade(s, 1.0, 1.0, kRate);
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_EQ(s.back(), 0.0f);
  EXPECT_LE(Peak(s), 1.0);
}

TEST(SequencerTest, PlacesNotesOnTheBeatGrid) {
  const Sequencer sequencer(120.0, kRate);  // half a second a beat
  std::vector<double> heard;
  const Instrument marker = [&heard](double hz, double seconds, double velocity) {
    heard.push_back(hz);
    Samples s(SecondsToSamples(seconds, kRate), 0.0f);
    s[0] = static_cast<float>(velocity);
    return s;
  };
  const Note notes[] = {{0.0, 1.0, 69}, {2.5, 0.5, 81, 0.5}};
  const Samples out = sequencer.Play(notes, marker);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_DOUBLE_EQ(heard[0], 440.0);
  EXPECT_DOUBLE_EQ(heard[1], 880.0);
  EXPECT_EQ(out.size(), SecondsToSamples(1.5, kRate));  // the last note runs to 1.25 + 0.25 s
  EXPECT_EQ(out[0], 1.0f);
  EXPECT_EQ(out[SecondsToSamples(1.25, kRate)], 0.5f);
  EXPECT_EQ(sequencer.BeatToSample(2.5), SecondsToSamples(1.25, kRate));
}

TEST(SequencerTest, MidiNumbersFollowEqualTemperament) {
  EXPECT_DOUBLE_EQ(MidiToHz(69), 440.0);
  EXPECT_NEAR(MidiToHz(60), 261.6256, 1e-4);
  EXPECT_NEAR(MidiToHz(57), 220.0, 1e-9);
}

}  // namespace
}  // namespace sfxgen
