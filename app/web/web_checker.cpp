// The level checker in the browser build, both ends of it. The Web Worker of checker-worker.js
// calls pawpath_check_level in its own instance of the game's module, where the game's main never
// runs: one whole check per call, its messages posted to the page as they come. On the
// page, the game's BackgroundCheck (tools/levelcheck/background_check.h) takes them; the
// pawpath_page_check_* functions let the page's own scripts check a level the same way.

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "tools/levelcheck/background_check.h"
#include "tools/levelcheck/requested_check.h"

namespace {

// Where the page's preloaded package puts the content, as web_main.cpp tells the game.
constexpr const char* kContentDir = "/content";

levelcheck::BackgroundCheck& PageCheck() {
  static levelcheck::BackgroundCheck check;
  return check;
}

}  // namespace

// `ended`: the line is the check's last, and the worker is free for the next one.
// clang-format off
EM_JS(void, pawpath_checker_post, (const char* line, int ended), {
  postMessage({line: UTF8ToString(line), ended: ended !== 0});
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void pawpath_check_level(const char* request) {
  setenv("PAWPATH_CONTENT_DIR", kContentDir, 1);
  // Each line goes once the next has come, so that the last, the verdict, goes marked as the
  // end: the page takes the verdict and the free worker in one message.
  std::string held;
  // No processes in a worker: the check runs here, on the worker's one thread.
  levelcheck::ServeCheck(request, 1, [&](const std::string& line) {
    if (!held.empty()) pawpath_checker_post(held.c_str(), 0);
    held = line;
  });
  pawpath_checker_post(held.c_str(), 1);
}

// A request as check_messages.h writes it; returns why it was refused, or "" once it is on its
// way (cancelling the page's check before it).
extern "C" EMSCRIPTEN_KEEPALIVE const char* pawpath_page_check_submit(const char* text) {
  static std::string error;
  error.clear();
  if (std::optional<levelcheck::CheckRequest> request = levelcheck::DecodeRequest(text, error)) {
    PageCheck().Submit(*request);
  }
  return error.c_str();
}

// The page's check as a message of check_messages.h: its progress while it runs, then its
// verdict; "" before the first submit.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pawpath_page_check_poll() {
  static std::string message;
  const levelcheck::BackgroundCheck::Status& status = PageCheck().Poll();
  if (status.verdict) {
    message = levelcheck::EncodeVerdict(*status.verdict);
  } else if (status.state == levelcheck::BackgroundCheck::State::Running) {
    message = levelcheck::EncodeProgress(status.progress);
  } else {
    message.clear();
  }
  return message.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void pawpath_page_check_cancel() { PageCheck().Cancel(); }
