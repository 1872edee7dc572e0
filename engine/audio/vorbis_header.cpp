#include "engine/audio/vorbis_header.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio/little_endian.h"

namespace engine {
namespace {

// An Ogg page header: "OggS", version, flags, granule position (8), serial (4), sequence (4),
// checksum (4), the number of segments and then their lengths.
constexpr size_t kPageHeader = 27;
constexpr size_t kGranuleAt = 6;
// The largest page: its header, 255 segment lengths and 255 segments of 255 bytes.
constexpr size_t kLargestPage = kPageHeader + 255 + 255 * 255;
// A granule position of all ones: no packet ends on the page.
constexpr uint64_t kNoGranule = ~uint64_t{0};

bool IsPageAt(const std::vector<unsigned char>& bytes, size_t at) {
  return at + kPageHeader <= bytes.size() && std::memcmp(&bytes[at], "OggS", 4) == 0 &&
         bytes[at + 4] == 0;
}

// The granule position of the last page that ends a packet: the stream's length in frames.
uint64_t LastGranule(const std::vector<unsigned char>& tail) {
  for (size_t at = tail.size(); at-- > 0;) {
    if (!IsPageAt(tail, at)) continue;
    const uint64_t granule = Le64(&tail[at + kGranuleAt]);
    if (granule != kNoGranule) return granule;
  }
  return 0;
}

}  // namespace

bool LooksLikeOgg(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<char, 4> magic{};
  return in.read(magic.data(), magic.size()) && std::memcmp(magic.data(), "OggS", 4) == 0;
}

VorbisHeaderResult ReadVorbisHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::string("the file can't be opened (") + std::strerror(errno) + ")";
  const auto fileSize = static_cast<size_t>(in.tellg());
  in.seekg(0);
  // The first page holds the identification packet alone: its header, one segment length, and
  // the packet's 30 bytes ("\x01vorbis", version, channels, rate, bit rates, block sizes).
  std::vector<unsigned char> first(std::min(fileSize, kPageHeader + 1 + 30));
  if (!in.read(reinterpret_cast<char*>(first.data()), static_cast<std::streamsize>(first.size())) ||
      !IsPageAt(first, 0)) {
    return "it is not an Ogg file (no OggS page at its start)";
  }
  const unsigned char* id = &first[kPageHeader + first[26]];
  if (first[26] != 1 || first.size() < kPageHeader + 1 + 30 || id[0] != 1 ||
      std::memcmp(id + 1, "vorbis", 6) != 0) {
    return "its Ogg stream is not Vorbis (no Vorbis identification packet first)";
  }
  VorbisHeader header;
  header.channels = id[11];
  header.frequency = static_cast<int>(std::min<uint32_t>(Le32(id + 12), 1u << 30));
  if (header.channels == 0 || header.frequency == 0) {
    return "its Vorbis header gives no channels or sample rate";
  }

  std::vector<unsigned char> tail(std::min(fileSize, kLargestPage));
  in.seekg(static_cast<std::streamoff>(fileSize - tail.size()));
  if (!in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()))) {
    return "its last page can't be read";
  }
  header.frames = LastGranule(tail);
  if (header.frames == 0) return "it has no audio pages";
  return header;
}

}  // namespace engine
