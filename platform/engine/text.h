#pragma once
// UTF-8 text, read and echoed. Every part of the game that checks UTF-8 (a level file, a save's
// strings, the JSON it prints) or repeats outside text back to a person (a message naming a
// file, a command, an argument) does it here, so that all of them agree on what is well-formed
// and no copy lets a raw control byte through to a terminal. Header-only: the save-file codec,
// which stands apart from the engine, uses it too.
//
// Echoed, a text shows as what it is: UTF-8 characters as themselves, control characters and
// bytes that are not UTF-8 as \xNN escapes (lower-case hex), and no more of it than a long path
// takes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Characters kept of an echoed text by default; a longer one ends in "…".
inline constexpr std::size_t kEchoedCharacters = 120;

// One decoded character: length 0 where the bytes are not a well-formed UTF-8 sequence.
struct Utf8Char {
  char32_t codePoint = 0;
  std::size_t length = 0;
};

// How long the sequence that `lead` starts is (1 to 4), or 0 for a byte no sequence starts with
// (a continuation byte, or a lead that could only begin an overlong form or one past U+10FFFF).
inline std::size_t Utf8LengthFromLead(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The character at text[at]. Overlong forms, surrogates, code points past U+10FFFF and a
// sequence cut off by the end of the text are not UTF-8.
inline Utf8Char DecodeUtf8(std::string_view text, std::size_t at = 0) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
  if (at >= text.size()) return {};
  std::size_t length = Utf8LengthFromLead(byte(0));
  if (length == 0 || text.size() - at < length) return {};
  static constexpr std::uint8_t kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t codePoint = byte(0) & kLeadBits[length];
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {};
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  bool overlong = codePoint < kSmallest[length];
  bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (overlong || surrogate || codePoint > 0x10FFFF) return {};
  return {codePoint, length};
}

// Lengths in characters, as a player counts them, for the bounds every text from content keeps.
// The text must be well-formed UTF-8 (a JSON string, a checked level file).

inline bool IsUtf8Continuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Characters in the text: every byte that is not a continuation starts one.
inline std::size_t Utf8CharCount(std::string_view text) {
  std::size_t chars = 0;
  for (char c : text) chars += IsUtf8Continuation(static_cast<std::uint8_t>(c)) ? 0 : 1;
  return chars;
}

// The byte offset where character number `chars` (0-based) starts, or the size when it is past
// the end.
inline std::size_t Utf8ByteOffsetOfChar(std::string_view text, std::size_t chars) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (IsUtf8Continuation(static_cast<std::uint8_t>(text[at]))) continue;
    if (chars-- == 0) return at;
  }
  return text.size();
}

// Cuts the text after its first `chars` characters; true when there was more.
inline bool CutToChars(std::string& text, std::size_t chars) {
  if (Utf8CharCount(text) <= chars) return false;
  text.resize(Utf8ByteOffsetOfChar(text, chars));
  return true;
}

// C0 (tab and newline too), DEL and C1: characters a terminal may act on rather than show.
inline bool IsControlCharacter(char32_t codePoint) {
  return codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint <= 0x9F);
}

inline void AppendHexEscape(std::string& out, std::uint8_t byte) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

// The text fit for a message, cut after maxCharacters characters (an escape counts as one).
inline std::string EchoedText(std::string_view raw, std::size_t maxCharacters = kEchoedCharacters) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < raw.size(); ++characters) {
    if (characters == maxCharacters) return out + "…";
    Utf8Char c = DecodeUtf8(raw, at);
    if (c.length == 0) {
      AppendHexEscape(out, static_cast<std::uint8_t>(raw[at++]));
    } else if (IsControlCharacter(c.codePoint)) {
      // A C1 character is two bytes, both escaped: they are what reached the program.
      for (std::size_t end = at + c.length; at < end; ++at) {
        AppendHexEscape(out, static_cast<std::uint8_t>(raw[at]));
      }
    } else {
      out.append(raw.substr(at, c.length));
      at += c.length;
    }
  }
  return out;
}

// EchoedText between single quotes, as messages name things: 'btnPlay'. Appended rather than
// "'" + text: GCC 12 at -O3 wrongly warns that such a copy overlaps itself.
inline std::string Quoted(std::string_view raw, std::size_t maxCharacters = kEchoedCharacters) {
  std::string quoted = "'";
  quoted += EchoedText(raw, maxCharacters);
  quoted += '\'';
  return quoted;
}

}  // namespace engine
