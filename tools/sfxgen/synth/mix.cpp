/*
 * Combines buffers and then shapes the result in place. MixInto is the base of all placement, with
 * MixAt only converting seconds to a sample index, and Normalise relies on Peak for its scale. The
 * functions keep no state between calls, so the order in which a caller chains them decides the
 * sound.
 */
#include "tools/sfxgen/synth/mix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {

void MixInto(Samples& target, const Samples& source, std::size_t offset, double gain) {
  // Only ever grows, so an empty target works and a short source never cuts a longer mix.
  if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
  for (std::size_t i = 0; i < source.size(); ++i) {
    target[offset + i] += static_cast<float>(source[i] * gain);
  }
}

void MixAt(Samples& target, const Samples& source, double seconds, double sampleRate, double gain) {
  MixInto(target, source, SecondsToSamples(seconds, sampleRate), gain);
}

void FoldIntoLoop(Samples& samples, std::size_t loopLength) {
  if (loopLength == 0) return;
  if (samples.size() < loopLength) samples.resize(loopLength, 0.0f);
  // The modulo lets a tail wrap more than once: with 10 samples and a loop of 4, samples 4 to 7
  // land on 0 to 3, and 8 and 9 on 0 and 1. The cut must come after this.
  for (std::size_t i = loopLength; i < samples.size(); ++i) samples[i % loopLength] += samples[i];
  samples.resize(loopLength);
}

double Peak(const Samples& samples) {
  double peak = 0.0;
  for (float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return peak;
}

void Normalise(Samples& samples, double peak) {
  const double current = Peak(samples);
  if (current <= 0.0) return;
  const double scale = peak / current;
  for (float& s : samples) s = static_cast<float>(s * scale);
}

void SoftClip(Samples& samples, double drive) {
  if (drive <= 0.0) return;
  const double norm = std::tanh(drive);
  // Dividing by tanh(drive) maps 1 back to 1 while lifting quieter samples: at drive 1.2, 0.5
  // becomes about 0.64.
  for (float& s : samples) s = static_cast<float>(std::tanh(drive * s) / norm);
}

void TrimTail(Samples& samples, double threshold) {
  // An entirely quiet buffer ends up empty.
  std::size_t end = samples.size();
  while (end > 0 && std::fabs(samples[end - 1]) < threshold) --end;
  samples.resize(end);
}

namespace {

// 0 at step 0, rising to just under 1 at step `length`, along half a cosine.
double RaisedCosine(std::size_t step, std::size_t length) {
  return 0.5 -
         0.5 * std::cos(std::numbers::pi * static_cast<double>(step) / static_cast<double>(length));
}

}  // namespace

void Fade(Samples& samples, double inSeconds, double outSeconds, double sampleRate) {
  const std::size_t n = samples.size();
  if (n == 0) return;
  // A zero-length fade skips its loop, so RaisedCosine never divides by zero.
  const std::size_t in = std::min(n, SecondsToSamples(inSeconds, sampleRate));
  const std::size_t out = std::min(n, SecondsToSamples(outSeconds, sampleRate));
  for (std::size_t i = 0; i < in; ++i)
    samples[i] = static_cast<float>(samples[i] * RaisedCosine(i, in));
  for (std::size_t i = 0; i < out; ++i) {
    // Walks backwards from the end, so the last sample gets step 0 and becomes exactly zero.
    float& s = samples[n - 1 - i];
    s = static_cast<float>(s * RaisedCosine(i, out));
  }
}

void Tremolo(Samples& samples, double hz, double depth, double sampleRate) {
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / sampleRate;
    // Starts at full level so the tremolo never creates an attack of its own.
    const double level = 1.0 - depth * 0.5 * (1.0 - std::cos(phase));
    samples[i] = static_cast<float>(samples[i] * level);
  }
}

void RemoveOffset(Samples& samples) {
  if (samples.empty()) return;
  double sum = 0.0;
  for (float s : samples) sum += s;
  const double mean = sum / static_cast<double>(samples.size());
  for (float& s : samples) s = static_cast<float>(s - mean);
}

}  // namespace sfxgen
