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

// The largest backing store a saved list may grow to. The reader counts each of its places, and
// the few member values around it, against maxValues; a list grows by doubling, so the largest
// capacity a stream of it can still be read with is half of maxValues. Growing past it would
// write a save the reader refuses.
inline constexpr std::size_t kMaxListCapacity = DecodeLimits{}.maxValues / 2;
static_assert(kMaxListCapacity <= DecodeLimits{}.maxArrayLength);
static_assert(kMaxListCapacity * 4 + 4096 <= DecodeLimits{}.maxInputBytes);

}  // namespace nrbf
