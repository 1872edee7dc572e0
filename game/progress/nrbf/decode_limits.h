#pragma once
// Bounds the reader holds every stream to. A save file needs a tiny fraction of each; they exist
// so that a hostile file cannot make the reader allocate, recurse or loop without end.

#include <cstddef>

namespace nrbf {

struct DecodeLimits {
  std::size_t maxInputBytes = std::size_t{16} << 20;
  std::size_t maxStringBytes = std::size_t{1} << 20;
  std::size_t maxArrayLength = std::size_t{1} << 20;
  // Member values and array elements over the whole stream. Null runs are the one way a few bytes
  // can stand for many values, so this is what bounds their expansion.
  std::size_t maxValues = std::size_t{1} << 18;
  std::size_t maxRecords = std::size_t{1} << 20;
  // Records nested inside member values (structs inside structs).
  int maxDepth = 64;
  int maxArrayRank = 32;
};

}  // namespace nrbf
