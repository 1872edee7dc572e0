/*
 * Walks the chunks of a RIFF/WAVE file to find its sample format and its length in frames, without
 * reading the samples. ReadWavHeader checks the file's opening bytes, then steps from chunk to
 * chunk until it has both the format and the data size. The helpers share its stream, and a
 * failure comes back as text for the caller to report.
 */
#include "engine/audio/wav_header.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/audio/little_endian.h"

namespace engine {
namespace {

constexpr int kPcm = 1;
constexpr int kFloat = 3;
constexpr int kExtensible = 0xFFFE;

struct ChunkHeader {
  std::string id;
  uint32_t size;
};

std::optional<ChunkHeader> ReadChunkHeader(std::ifstream& in) {
  std::array<unsigned char, 8> bytes{};
  if (!in.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) return std::nullopt;
  return ChunkHeader{std::string(reinterpret_cast<const char*>(bytes.data()), 4), Le32(&bytes[4])};
}

// Returns nothing on success, or the reason for refusal. It reads only the first 16 bytes, since
// the caller seeks past any extension by the chunk's size.
std::optional<std::string> ReadFormat(std::ifstream& in, uint32_t size, WavHeader& header) {
  if (size < 16) return "its format chunk is too short";
  std::array<unsigned char, 16> f{};
  if (!in.read(reinterpret_cast<char*>(f.data()), f.size())) return "its format chunk is cut off";
  header.format = Le16(&f[0]);
  header.channels = Le16(&f[2]);
  // The cap keeps the unsigned rate positive once it is an int.
  header.frequency = static_cast<int>(std::min<uint32_t>(Le32(&f[4]), 1u << 30));
  header.blockAlign = Le16(&f[12]);
  header.bitsPerSample = Le16(&f[14]);
  if (header.format != kPcm && header.format != kFloat && header.format != kExtensible) {
    return "it uses sample encoding " + std::to_string(header.format) +
           "; only PCM and float samples are supported";
  }
  // A zero blockAlign must stop here, because the frame count is divided by it.
  if (header.channels == 0 || header.frequency == 0 || header.blockAlign == 0) {
    return "its format chunk gives no channels, sample rate or frame size";
  }
  return std::nullopt;
}

}  // namespace

WavHeaderResult ReadWavHeader(const std::string& path) {
  std::error_code error;
  const uint64_t fileSize = std::filesystem::file_size(path, error);
  if (error) return "the file can't be read (" + error.message() + ")";
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string("the file can't be opened (") + std::strerror(errno) + ")";

  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
      std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(&riff[8], "WAVE", 4) != 0) {
    return "it is not a WAV file (no RIFF/WAVE header)";
  }

  WavHeader header;
  bool haveFormat = false;
  std::optional<uint64_t> dataBytes;
  // The two chunks may come in either order.
  while (!(haveFormat && dataBytes)) {
    std::optional<ChunkHeader> chunk = ReadChunkHeader(in);
    if (!chunk) break;
    // Sizes count from here, just past the 8-byte chunk header.
    const uint64_t start = static_cast<uint64_t>(in.tellg());
    if (chunk->id == "fmt ") {
      if (auto problem = ReadFormat(in, chunk->size, header)) return *problem;
      haveFormat = true;
    } else if (chunk->id == "data") {
      // A header that claims more than the file holds: only what is there will play.
      dataBytes = std::min<uint64_t>(chunk->size, fileSize - std::min(start, fileSize));
    }
    // Chunks are padded to an even size.
    const uint64_t next = start + chunk->size + (chunk->size & 1u);
    // A cut-off data chunk ends the walk here with its size already taken.
    if (next >= fileSize) break;
    in.seekg(static_cast<std::streamoff>(next));
  }
  if (!haveFormat) return "it has no format chunk";
  if (!dataBytes) return "it has no sample data chunk";
  // A trailing partial frame is dropped: 1002 bytes at 4 per frame give 250.
  header.frames = *dataBytes / static_cast<uint64_t>(header.blockAlign);
  return header;
}

}  // namespace engine
