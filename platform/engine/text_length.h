#pragma once
// Lengths of UTF-8 text in characters, as a player counts them, for the bounds every text from
// content keeps. The text must be well-formed UTF-8 (a JSON string, a checked level file).

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Characters in the text: every byte that is not a continuation starts one.
inline std::size_t Utf8CharCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return !IsUtf8Continuation(static_cast<unsigned char>(c));
  }));
}

// The byte offset where character number `chars` (0-based) starts, or the size when it is past
// the end.
inline std::size_t Utf8ByteOffsetOfChar(std::string_view text, std::size_t chars) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (IsUtf8Continuation(static_cast<unsigned char>(text[at]))) continue;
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

}  // namespace engine
