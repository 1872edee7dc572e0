#pragma once
// The part of an Ogg Vorbis file the engine reads itself, as for WAV (wav_header.h): the
// channels, the sample rate and the length. The browser's download carries its sounds so.

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

struct VorbisHeader {
  int channels = 0;
  int frequency = 0;
  uint64_t frames = 0;  // the granule position of the stream's last page

  double seconds() const { return static_cast<double>(frames) / frequency; }
};

// The header, or why the file can't be played.
using VorbisHeaderResult = std::variant<VorbisHeader, std::string>;

VorbisHeaderResult ReadVorbisHeader(const std::string& path);

// Whether the file starts as an Ogg stream does ("OggS").
bool LooksLikeOgg(const std::string& path);

}  // namespace engine
