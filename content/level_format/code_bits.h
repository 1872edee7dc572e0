#pragma once
// Bits packed into text and read back, for the share codes: six bits a character, in base64url's
// alphabet (A–Z a–z 0–9 - _), which a chat app and a URL fragment carry unescaped. The first bit
// written is the highest bit of the first character; the last character is filled with zeros.

#include <cstdint>
#include <string>
#include <string_view>

namespace content {

class BitWriter {
 public:
  // The low `count` bits of `value`, highest first; count is at most 32.
  void Put(std::uint32_t value, int count);
  // Exponential-Golomb of order `order`: small numbers in few bits, any number in some.
  void PutGolomb(std::uint32_t value, int order);
  size_t Bits() const { return bits_.size(); }
  std::string Text() const;

 private:
  std::string bits_;  // one '0' or '1' a bit: a code is a few hundred bits
};

class BitReader {
 public:
  // `text` must hold only the alphabet's characters (IsCodeText).
  explicit BitReader(std::string_view text) : text_(text) {}
  // Reading past the end gives zeros and marks the reader as run out.
  std::uint32_t Get(int count);
  // Refuses (runs out) a number of more than 32 bits rather than read on.
  std::uint32_t GetGolomb(int order);
  bool RanOut() const { return ranOut_; }
  // Whether only the zeros that fill the last character are left.
  bool AtEnd() const;

 private:
  bool Bit();
  std::string_view text_;
  size_t position_ = 0;  // in bits
  bool ranOut_ = false;
};

bool IsCodeText(std::string_view text);

// CRC-32 (the polynomial of zip and PNG) of the bytes.
std::uint32_t Crc32(std::string_view bytes);

}  // namespace content
