/*
 * Appends numbers, characters and strings to a byte vector in the encodings ByteReader decodes:
 * low byte first, UTF-8 units of one to three bytes, and strings behind a length prefix.
 */
#include "game/progress/nrbf/byte_writer.h"

namespace nrbf {

void ByteWriter::WriteLittleEndian(std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void ByteWriter::WriteChar(char16_t value) {
  std::uint32_t code = value;
  if (code < 0x80) {
    WriteByte(static_cast<std::uint8_t>(code));
  } else if (code < 0x800) {
    WriteByte(static_cast<std::uint8_t>(0xC0 | (code >> 6)));
    WriteByte(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
  } else {
    WriteByte(static_cast<std::uint8_t>(0xE0 | (code >> 12)));
    WriteByte(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
    WriteByte(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
  }
}

void ByteWriter::WriteString(std::string_view text) {
  auto length = static_cast<std::uint32_t>(text.size());
  while (length >= 0x80) {
    // The cast keeps the low seven bits plus the continuation flag: 300 writes 0xAC, then 300 >> 7
    // = 2 as the last byte.
    WriteByte(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  WriteByte(static_cast<std::uint8_t>(length));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

}  // namespace nrbf
