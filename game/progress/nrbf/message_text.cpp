/*
 * Quotes a name of up to 80 bytes in full.
 */
#include "game/progress/nrbf/message_text.h"

namespace nrbf {

namespace {

constexpr std::size_t kMaxShown = 80;

}  // namespace

std::string QuoteName(std::string_view name) {
  std::string quoted = "'";
  for (char c : name.substr(0, kMaxShown)) {
    // Unsigned, so UTF-8 bytes from 0x80 up do not compare as negative and get masked.
    auto byte = static_cast<unsigned char>(c);
    quoted += (byte < 0x20 || byte == 0x7F) ? '?' : c;
  }
  if (name.size() > kMaxShown) quoted += "...";
  return quoted + "'";
}

}  // namespace nrbf
