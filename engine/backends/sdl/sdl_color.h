#pragma once
// Colour channels as SDL takes them.

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

// A channel from 0..1 to a byte, clamped and rounded.
inline Uint8 ColorByte(float channel) {
  return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace engine
