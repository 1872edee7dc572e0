/*
 * Packs bits into text of a 64-character alphabet, reads them back, and computes a CRC-32.
 * BitWriter gathers bits as '0' and '1' characters, highest first, and Text turns each six into
 * one character. BitReader must ask for the same counts and orders in the same sequence as they
 * were written; reading past the end gives zeros and sets ranOut_.
 */
#include "content/level_format/code_bits.h"

#include <algorithm>
#include <array>

namespace content {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int kBitsPerCharacter = 6;

// The alphabet's value of each byte; -1 for a byte outside it.
constexpr std::array<int, 256> ValuesOfCharacters() {
  std::array<int, 256> values{};
  values.fill(-1);
  for (size_t i = 0; i < kAlphabet.size(); ++i) {
    values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  }
  return values;
}
constexpr std::array<int, 256> kValues = ValuesOfCharacters();

int ValueOf(char c) { return kValues[static_cast<unsigned char>(c)]; }

}  // namespace

void BitWriter::Put(std::uint32_t value, int count) {
  for (int bit = count - 1; bit >= 0; --bit) bits_ += ((value >> bit) & 1) != 0 ? '1' : '0';
}

// Writes as many zeros as there are bits after the leading 1 of (value >> order) + 1, then that
// number, then the low `order` bits. Value 5 with order 1 gives 3, so "0", "11" and "1".
void BitWriter::PutGolomb(std::uint32_t value, int order) {
  // In 64 bits, adding 1 to the largest value does not wrap to 0.
  std::uint64_t shifted = (static_cast<std::uint64_t>(value) >> order) + 1;
  int length = 0;
  while ((shifted >> (length + 1)) != 0) ++length;
  Put(0, length);
  for (int bit = length; bit >= 0; --bit) bits_ += ((shifted >> bit) & 1) != 0 ? '1' : '0';
  Put(value, order);
}

std::string BitWriter::Text() const {
  std::string text;
  for (size_t start = 0; start < bits_.size(); start += kBitsPerCharacter) {
    int value = 0;
    for (size_t i = start; i < start + kBitsPerCharacter; ++i) {
      // Bits missing from the last character count as 0: "101" becomes 101000, which is 40, or
      // 'o'.
      value = value * 2 + (i < bits_.size() && bits_[i] == '1' ? 1 : 0);
    }
    text += kAlphabet[static_cast<size_t>(value)];
  }
  return text;
}

bool BitReader::Bit() {
  if (position_ >= text_.size() * kBitsPerCharacter) {
    ranOut_ = true;
    return false;
  }
  // A byte outside the alphabet has the value -1 and reads as six 1 bits; IsCodeText tells whether
  // there are such bytes.
  int value = ValueOf(text_[position_ / kBitsPerCharacter]);
  int shift = kBitsPerCharacter - 1 - static_cast<int>(position_ % kBitsPerCharacter);
  ++position_;
  return ((value >> shift) & 1) != 0;
}

std::uint32_t BitReader::Get(int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 1) | (Bit() ? 1u : 0u);
  return value;
}

std::uint32_t BitReader::GetGolomb(int order) {
  int length = 0;
  while (!Bit()) {
    // Past the end Bit keeps returning false, so ranOut_ has to stop the loop. The limit of 31
    // keeps the shifts below within 32 bits.
    if (ranOut_ || ++length + order > 31) {
      ranOut_ = true;
      return 0;
    }
  }
  // The loop has already consumed the leading 1, so it is put back here.
  std::uint32_t shifted = (1u << length) | Get(length);
  return ((shifted - 1) << order) | Get(order);
}

bool BitReader::AtEnd() const {
  size_t total = text_.size() * kBitsPerCharacter;
  // A whole unread character is no padding, even if its bits are all 0.
  if (total - position_ >= kBitsPerCharacter) return false;
  // Reads on in a copy, so the reader's own position stays put.
  BitReader rest = *this;
  while (rest.position_ < total) {
    if (rest.Bit()) return false;
  }
  return true;
}

bool IsCodeText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return ValueOf(c) >= 0; });
}

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    // 0 - 1 is all ones in unsigned arithmetic, so the constant is mixed in only when the low bit
    // is set.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

}  // namespace content
