#pragma once
// Floats and doubles to and from text, locale-free: the shortest text that reads back as the
// same value (0.3, not 0.30000001192092896), and the reading of such text, as std::to_chars and
// std::from_chars write and read it. The standard library's own where it has them; where it
// lacks them (the older libc++ of the browser build), a fallback of ours that writes the very
// same text, so that what one build writes every other build reads and writes alike.

#include <charconv>
#include <version>

#if !defined(__cpp_lib_to_chars) || __cpp_lib_to_chars < 201611L
#include "platform/engine/float_chars_fallback.h"
#define PAWPATH_FLOAT_CHARS_FALLBACK 1
#endif

namespace engine {

#if defined(PAWPATH_FLOAT_CHARS_FALLBACK)
inline std::to_chars_result ToChars(char* first, char* last, float value) {
  return fallback::ToChars(first, last, value);
}
inline std::to_chars_result ToChars(char* first, char* last, double value) {
  return fallback::ToChars(first, last, value);
}
inline std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return fallback::FromChars(first, last, value);
}
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return fallback::FromChars(first, last, value);
}
#else
inline std::to_chars_result ToChars(char* first, char* last, float value) {
  return std::to_chars(first, last, value);
}
inline std::to_chars_result ToChars(char* first, char* last, double value) {
  return std::to_chars(first, last, value);
}
inline std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
#endif

}  // namespace engine
