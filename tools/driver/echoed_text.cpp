#include "tools/driver/echoed_text.h"

#include <cstdint>

namespace driver {
namespace {

// The length of the well-formed UTF-8 sequence at the start of text, or 0: overlong forms,
// surrogates and code points past U+10FFFF are not UTF-8.
std::size_t Utf8SequenceLength(std::string_view text) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

void AppendEscape(std::string& out, std::uint8_t byte) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

}  // namespace

std::string EchoedText(std::string_view raw, std::size_t maxCharacters) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < raw.size(); ++characters) {
    if (characters == maxCharacters) return out + "…";
    auto byte = static_cast<std::uint8_t>(raw[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += raw[at++];
    } else if (std::size_t length = byte >= 0x80 ? Utf8SequenceLength(raw.substr(at)) : 0) {
      // U+0080 to U+009F are control characters too: they stay escaped, byte by byte.
      bool control = byte == 0xC2 && static_cast<std::uint8_t>(raw[at + 1]) < 0xA0;
      for (std::size_t end = at + length; at < end; ++at) {
        if (control) {
          AppendEscape(out, static_cast<std::uint8_t>(raw[at]));
        } else {
          out += raw[at];
        }
      }
    } else {
      AppendEscape(out, byte);
      ++at;
    }
  }
  return out;
}

// Appended rather than "'" + text: GCC 12 at -O3 wrongly warns that such a copy overlaps itself.
std::string Quoted(std::string_view raw) {
  std::string quoted = "'";
  quoted += EchoedText(raw);
  quoted += '\'';
  return quoted;
}

}  // namespace driver
