#include "engine/backends/sdl/device_text_entry.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <cstdlib>
#include <string>

#include "platform/text_entry.h"

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
// A canvas cannot bring up a phone's keyboard; the page's own box can, and answers at once.
// Null when the player cancelled. JavaScript, which clang-format would mangle:
// clang-format off
EM_JS(char*, PawpathAskThePage, (const char* title, const char* current), {
  if (typeof window == "undefined" || !window.prompt) return 0;
  var text = window.prompt(UTF8ToString(title), UTF8ToString(current));
  if (text === null) return 0;
  var size = lengthBytesUTF8(text) + 1;
  var copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
// clang-format on

void StartTyping(const std::string& title, const std::string& current) {
  char* text = PawpathAskThePage(title.c_str(), current.c_str());
  if (!text) {
    TextEntry::Cancel();
    return;
  }
  std::string answer(text);
  std::free(text);
  TextEntry::Answer(answer);
}

void StopTyping() {}
#else
// The player types into the window; what they type arrives as its text input events.
void StartTyping(const std::string&, const std::string&) { SDL_StartTextInput(); }

void StopTyping() { SDL_StopTextInput(); }
#endif

}  // namespace

DeviceTextEntry WindowTextEntry() { return {StartTyping, StopTyping}; }

}  // namespace engine
