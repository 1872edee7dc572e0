#pragma once
// Little-endian integers from a sound file's bytes, as WAV and Ogg both store them.

#include <cstdint>

namespace engine {

inline uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

inline uint32_t Le32(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

inline uint64_t Le64(const unsigned char* p) {
  return uint64_t{Le32(p)} | uint64_t{Le32(p + 4)} << 32;
}

}  // namespace engine
