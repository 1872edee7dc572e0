#pragma once
// The part of a WAV file the engine reads itself: the format and the length of the samples.
// Decoding is the device's job (SDL_mixer decodes the samples when a clip first plays).

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

struct WavHeader {
  int format = 0;  // 1 integer PCM, 3 float, 0xFFFE extensible
  int channels = 0;
  int frequency = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;  // bytes per sample frame, all channels
  uint64_t frames = 0;

  double seconds() const { return static_cast<double>(frames) / frequency; }
};

// The header, or why the file can't be played.
using WavHeaderResult = std::variant<WavHeader, std::string>;

WavHeaderResult ReadWavHeader(const std::string& path);

}  // namespace engine
