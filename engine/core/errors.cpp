/*
 * Turns text into an int and checks indices against a size, throwing the engine's own error types
 * with the refused value in the message.
 */
#include "platform/engine/errors.h"

#include <charconv>

namespace engine {

int ParseInt(std::string_view text) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // from_chars takes a leading minus but no plus, so the plus is dropped by hand: " +42 " gives
  // 42.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A leftover character, as in "12a", or a value beyond int is refused too, not cut short or
  // clamped.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    std::string message = "FormatError: the text \"";
    message.append(text).append("\" is not a decimal integer.");
    throw FormatError(message);
  }
  return value;
}

size_t CheckIndex(long long index, size_t size) {
  // With size 3, indices 0 to 2 pass and 3 throws; with size 0 every index throws.
  if (index < 0 || static_cast<size_t>(index) >= size) {
    throw IndexOutOfRangeError("IndexOutOfRangeError: index " + std::to_string(index) +
                               " is outside [0, " + std::to_string(size) + ").");
  }
  return static_cast<size_t>(index);
}

}  // namespace engine
