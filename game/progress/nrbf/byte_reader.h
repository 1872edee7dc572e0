#pragma once
// Little-endian reads over a byte span that never step past its end: a short input becomes a
// ReadFailure naming what was being read and where.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace nrbf {

// Thrown inside the reader only; Decode turns it into an Error before returning.
struct ReadFailure {
  std::string message;
  std::size_t offset = 0;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Offset() const { return offset_; }
  std::size_t Remaining() const { return bytes_.size() - offset_; }

  std::uint8_t ReadByte(std::string_view what);
  std::uint16_t ReadUInt16(std::string_view what);
  std::uint32_t ReadUInt32(std::string_view what);
  std::uint64_t ReadUInt64(std::string_view what);
  std::int32_t ReadInt32(std::string_view what);
  // A UTF-16 code unit stored as its UTF-8 bytes.
  char16_t ReadChar(std::string_view what);
  // UTF-8 bytes behind a 7-bit encoded length.
  std::string ReadString(std::string_view what, std::size_t maxBytes);

  [[noreturn]] void Fail(std::string message, std::size_t offset) const;
  [[noreturn]] void FailHere(std::string message) const { Fail(std::move(message), offset_); }

 private:
  const std::uint8_t* Take(std::size_t count, std::string_view what);
  std::int32_t ReadLength(std::string_view what);

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
};

}  // namespace nrbf
