// The level checker's entry in the game's module, called by the Web Worker of checker-worker.js
// in its own instance of the module, where the game's main never runs: one whole check per
// call, each of its messages posted to the page as it comes (tools/levelcheck/background_check.h
// takes them there).

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "app/web/web_folders.h"
#include "tools/levelcheck/requested_check.h"

EM_JS(void, pawpath_checker_post, (const char* line),
      { postMessage({line : UTF8ToString(line)}); });

extern "C" EMSCRIPTEN_KEEPALIVE void pawpath_check_level(const char* request) {
  setenv("PAWPATH_CONTENT_DIR", app::kContentDir, 1);
  // No processes in a worker: the check runs here, on the worker's one thread.
  levelcheck::ServeCheck(request, 1,
                         [](const std::string& line) { pawpath_checker_post(line.c_str()); });
}
