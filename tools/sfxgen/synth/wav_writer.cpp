#include "tools/sfxgen/synth/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>

namespace sfxgen {
namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;

// WAV stores every number little-endian whatever the machine, so bytes are written one by one.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
  PutU16(out, static_cast<std::uint16_t>(value >> 16));
}

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
  // A byte at a time: GCC 12 at -O3 loses track of the reserved capacity of a range insert here
  // and warns of writing past the end.
  for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

}  // namespace

std::int16_t ToPcm16(float sample) {
  const double clamped = std::clamp(static_cast<double>(sample), -1.0, 1.0);
  return static_cast<std::int16_t>(std::lround(clamped * 32767.0));
}

std::vector<std::uint8_t> EncodeWav(const Samples& samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBlockAlign);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  PutU32(out, 36 + dataBytes);  // everything after this field
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, kPcmFormat);
  PutU16(out, kChannels);
  PutU32(out, static_cast<std::uint32_t>(sampleRate));
  PutU32(out, static_cast<std::uint32_t>(sampleRate) * kBlockAlign);
  PutU16(out, kBlockAlign);
  PutU16(out, kBitsPerSample);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (float s : samples) PutU16(out, static_cast<std::uint16_t>(ToPcm16(s)));
  return out;
}

bool WriteWav(const std::filesystem::path& path, const Samples& samples, int sampleRate) {
  const std::vector<std::uint8_t> bytes = EncodeWav(samples, sampleRate);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  file.close();
  return static_cast<bool>(file);
}

}  // namespace sfxgen
