#include "engine/backends/web/web_address.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace engine {

namespace {

// JavaScript, which clang-format would mangle:
// clang-format off
EM_JS(char*, PawpathTakeFromAddress, (const char* key, int maxBytes), {
  var prefix = "#" + UTF8ToString(key) + "=";
  var hash = location.hash;
  if (hash.indexOf(prefix) !== 0) return 0;
  var value = hash.substring(prefix.length, prefix.length + 3 * (maxBytes + 1));
  try {
    value = decodeURIComponent(value);
  } catch (e) {
    // Not percent-encoded text: the caller's reader refuses it as it is.
  }
  history.replaceState(history.state, "", location.pathname + location.search);
  var size = Math.min(lengthBytesUTF8(value), maxBytes + 1) + 1;
  var copy = _malloc(size);
  stringToUTF8(value, copy, size);
  return copy;
});
// clang-format on

}  // namespace

std::optional<std::string> TakeFromAddress(std::string_view key, std::size_t maxBytes) {
  char* value = PawpathTakeFromAddress(std::string(key).c_str(), static_cast<int>(maxBytes));
  if (!value) return std::nullopt;
  std::string taken(value);
  std::free(value);
  return taken;
}

}  // namespace engine
