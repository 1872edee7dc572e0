#pragma once
// How much of the picture changes from one frame to the next: the measure of a camera move that
// cuts instead of gliding. A fade or a tint shifts every pixel a little each frame and a cut
// shifts some of them a lot, so a pixel counts as changed only when a channel moves by more
// than kChangedChannelStep; a half-second fade over the whole range stays under it.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/engine/window.h"

namespace testsupport {

constexpr int kChangedChannelStep = 16;  // of 255
// A channel at or below this reads as black.
constexpr int kBlackChannel = 12;

// The share of pixels (0 to 1) of which some channel differs by more than kChangedChannelStep.
// Pictures of different sizes differ wholly.
inline float ChangedShare(const engine::PixelImage& before, const engine::PixelImage& after) {
  if (before.width != after.width || before.height != after.height || before.rgba.empty()) {
    return 1;
  }
  size_t changed = 0;
  for (size_t i = 0; i < before.rgba.size(); i += 4) {
    for (size_t channel = 0; channel < 3; ++channel) {
      if (std::abs(before.rgba[i + channel] - after.rgba[i + channel]) > kChangedChannelStep) {
        ++changed;
        break;
      }
    }
  }
  return static_cast<float>(changed) / static_cast<float>(before.rgba.size() / 4);
}

// The share of pixels (0 to 1) that read as black.
inline float BlackShare(const engine::PixelImage& image) {
  if (image.rgba.empty()) return 0;
  size_t black = 0;
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    black += std::max({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]}) <= kBlackChannel;
  }
  return static_cast<float>(black) / static_cast<float>(image.rgba.size() / 4);
}

}  // namespace testsupport
