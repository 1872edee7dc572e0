/*
 * Turns a byte span into integers, characters and strings by moving one offset forward. All reads
 * get their bytes through Take, which checks the count before it moves the offset, so a short
 * input throws with the offset still at the piece that did not fit. Reads made of several steps
 * note their start first, so a malformed value is reported where it begins.
 */
#include "game/progress/nrbf/byte_reader.h"

#include <utility>

#include "platform/engine/text.h"

namespace nrbf {

namespace {

template <class T>
T LittleEndian(const std::uint8_t* bytes) {
  T value = 0;
  // Runs from the last byte down, so the bytes 34 12 give 0x12 and then 0x1234 whatever the
  // machine's own byte order.
  for (std::size_t i = sizeof(T); i-- > 0;) value = static_cast<T>((value << 8) | bytes[i]);
  return value;
}

}  // namespace

void ByteReader::Fail(std::string message, std::size_t offset) const {
  throw ReadFailure{std::move(message), offset};
}

const std::uint8_t* ByteReader::Take(std::size_t count, std::string_view what) {
  // Comparing with what is left, rather than adding count to offset_, keeps a huge count from
  // wrapping past the check.
  if (count > Remaining()) {
    Fail("stream ends inside " + std::string(what) + ": " + std::to_string(count) +
             " bytes needed, " + std::to_string(Remaining()) + " left",
         offset_);
  }
  const std::uint8_t* start = bytes_.data() + offset_;
  offset_ += count;
  return start;
}

std::uint8_t ByteReader::ReadByte(std::string_view what) { return *Take(1, what); }

std::uint16_t ByteReader::ReadUInt16(std::string_view what) {
  return LittleEndian<std::uint16_t>(Take(2, what));
}

std::uint32_t ByteReader::ReadUInt32(std::string_view what) {
  return LittleEndian<std::uint32_t>(Take(4, what));
}

std::uint64_t ByteReader::ReadUInt64(std::string_view what) {
  return LittleEndian<std::uint64_t>(Take(8, what));
}

std::int32_t ByteReader::ReadInt32(std::string_view what) {
  return static_cast<std::int32_t>(ReadUInt32(what));
}

char16_t ByteReader::ReadChar(std::string_view what) {
  std::size_t start = offset_;
  std::uint8_t lead = ReadByte(what);
  std::size_t length = engine::Utf8LengthFromLead(lead);
  // One UTF-16 unit needs at most three UTF-8 bytes; four would be a surrogate pair.
  if (length == 0 || length > 3) Fail("bad UTF-8 lead byte in " + std::string(what), start);
  if (length == 1) return lead;
  // Called for its bounds check and to move the offset; the sequence below starts at the lead
  // byte, already taken.
  Take(length - 1, what);
  std::string_view sequence(reinterpret_cast<const char*>(bytes_.data() + start), length);
  engine::Utf8Char c = engine::DecodeUtf8(sequence);
  if (c.length == 0) Fail("bad UTF-8 sequence in " + std::string(what), start);
  return static_cast<char16_t>(c.codePoint);
}

std::int32_t ByteReader::ReadLength(std::string_view what) {
  std::size_t start = offset_;
  std::uint32_t length = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    std::uint8_t byte = ReadByte(what);
    // The fifth byte may only carry the top bits of a 31-bit length.
    if (shift == 28 && byte > 0x07)
      Fail("length prefix of " + std::string(what) + " too big", start);
    // Each byte adds seven bits, lowest first: AC 02 gives 0x2C, then 2 << 7 on top, 300 in all.
    length |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return static_cast<std::int32_t>(length);
  }
  Fail("length prefix of " + std::string(what) + " runs over five bytes", start);
}

std::string ByteReader::ReadString(std::string_view what, std::size_t maxBytes) {
  std::size_t start = offset_;
  // ReadLength never returns a negative number, so the cast keeps the value; the limit is tested
  // before any text is taken or copied.
  auto length = static_cast<std::size_t>(ReadLength(what));
  if (length > maxBytes) {
    Fail(std::string(what) + " is " + std::to_string(length) + " bytes long, over the limit of " +
             std::to_string(maxBytes),
         start);
  }
  const std::uint8_t* bytes = Take(length, what);
  return std::string(reinterpret_cast<const char*>(bytes), length);
}

}  // namespace nrbf
