#pragma once
// Helpers for spelling streams out byte by byte in tests. Lengths of strings are counted by hand
// and passed in; Str checks the count, so a miscounted case fails loudly instead of testing
// something else.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace nrbf::test {

using Bytes = std::vector<std::uint8_t>;

// An Int32 as its four little-endian bytes.
inline Bytes I32(std::int32_t value) {
  auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
          static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

// A length-prefixed string whose hand-counted length fits the one-byte prefix.
inline Bytes Str(std::uint8_t handCountedLength, std::string_view text) {
  EXPECT_EQ(handCountedLength, text.size()) << "miscounted \"" << text << "\"";
  EXPECT_LT(handCountedLength, 0x80);
  Bytes bytes(text.size() + 1);
  bytes[0] = handCountedLength;
  std::copy(text.begin(), text.end(), bytes.begin() + 1);
  return bytes;
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes bytes;
  for (const Bytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

// Header record: root id `root`, header id -1, format version 1.0.
inline Bytes Header(std::int32_t root = 1) {
  return Cat({{0x00}, I32(root), {0xFF, 0xFF, 0xFF, 0xFF}, {0x01, 0, 0, 0}, {0, 0, 0, 0}});
}

inline constexpr std::string_view kLibrary =
    "Pawpath, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kList =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

// BinaryLibrary record with the game's library name (62 bytes).
inline Bytes GameLibrary(std::int32_t id = 2) { return Cat({{0x0C}, I32(id), Str(62, kLibrary)}); }

// The list's class record: SystemClassWithMembersAndTypes, members _items (Int32 array), _size and
// _version (Int32), _items referencing `items`.
inline Bytes ListRecord(std::int32_t id, std::int32_t items, std::int32_t size,
                        std::int32_t version) {
  return Cat({{0x04},
              I32(id),
              Str(126, kList),
              I32(3),
              Str(6, "_items"),
              Str(5, "_size"),
              Str(8, "_version"),
              {0x07, 0x00, 0x00},  // PrimitiveArray, Primitive, Primitive
              {0x08, 0x08, 0x08},  // each of Int32
              {0x09},
              I32(items),
              I32(size),
              I32(version)});
}

// ArraySinglePrimitive of Int32.
inline Bytes Int32Array(std::int32_t id, std::initializer_list<std::int32_t> values) {
  Bytes bytes = Cat({{0x0F}, I32(id), I32(static_cast<std::int32_t>(values.size())), {0x08}});
  for (std::int32_t value : values) bytes = Cat({bytes, I32(value)});
  return bytes;
}

inline const Bytes kEnd{0x0B};

}  // namespace nrbf::test
