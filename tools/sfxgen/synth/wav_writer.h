#pragma once
// 16-bit PCM mono WAV files: the one format every engine and audio tool reads.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/sfxgen/synth/samples.h"

namespace sfxgen {

// Full scale maps to ±32767 so positive and negative peaks stay symmetric; anything beyond
// [-1, 1] is clamped.
std::int16_t ToPcm16(float sample);

// The complete file: the 44-byte RIFF/WAVE header and the little-endian sample data.
std::vector<std::uint8_t> EncodeWav(const Samples& samples, int sampleRate);

// Returns false if the file cannot be written in full.
bool WriteWav(const std::filesystem::path& path, const Samples& samples, int sampleRate);

}  // namespace sfxgen
