#pragma once
// Little-endian writes into a growing byte buffer, the counterpart of ByteReader.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace nrbf {

class ByteWriter {
 public:
  void WriteByte(std::uint8_t value) { bytes_.push_back(value); }
  void WriteUInt16(std::uint16_t value) { WriteLittleEndian(value, 2); }
  void WriteUInt32(std::uint32_t value) { WriteLittleEndian(value, 4); }
  void WriteUInt64(std::uint64_t value) { WriteLittleEndian(value, 8); }
  void WriteInt32(std::int32_t value) { WriteUInt32(static_cast<std::uint32_t>(value)); }
  // A UTF-16 code unit as UTF-8; the caller has ruled out lone surrogates.
  void WriteChar(char16_t value);
  // 7-bit encoded length, then the bytes; the caller has checked the length fits 31 bits.
  void WriteString(std::string_view text);

  std::vector<std::uint8_t> Take() && { return std::move(bytes_); }

 private:
  void WriteLittleEndian(std::uint64_t value, int size);

  std::vector<std::uint8_t> bytes_;
};

}  // namespace nrbf
