#include "engine/backends/sdl/device_clipboard.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
// The page's clipboard takes a copy only while the tap that asked is fresh, which it is: the
// game handles a tap within the frame it came in. Reading it needs the player's leave and an
// answer that comes later, so a paste asks the player to paste into the page's own box.
// JavaScript, which clang-format would mangle:
// clang-format off
EM_JS(int, PawpathCopyToPage, (const char* text), {
  if (typeof navigator == "undefined" || !navigator.clipboard) return 0;
  navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) {
    console.warn("[Clipboard] The page did not take the copy: " + e);
  });
  return 1;
});
EM_JS(char*, PawpathPasteFromPage, (), {
  if (typeof window == "undefined" || !window.prompt) return 0;
  var text = window.prompt("Paste the level code here") || "";
  var size = lengthBytesUTF8(text) + 1;
  var copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
// clang-format on

bool Copy(std::string_view text) { return PawpathCopyToPage(std::string(text).c_str()) != 0; }

std::optional<std::string> Paste() {
  char* text = PawpathPasteFromPage();
  if (!text) return std::nullopt;
  std::string pasted(text);
  std::free(text);
  return pasted;
}
#else
bool Copy(std::string_view text) { return SDL_SetClipboardText(std::string(text).c_str()) == 0; }

std::optional<std::string> Paste() {
  // SDL gives an empty text, not a null one, when the clipboard is empty or cannot be read.
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  std::string pasted(text);
  SDL_free(text);
  return pasted;
}
#endif

}  // namespace

DeviceClipboard WindowClipboard() { return {Copy, Paste}; }

}  // namespace engine
