// In the browser build, a check beside the game runs in a Web Worker (app/web/checker-worker.js)
// with its own instance of the game's module, which posts each message of the check as a line.
// The worker's module runs the whole check in one call, so a check is cancelled by ending its
// worker; an idle worker is kept for the next check, which then skips loading the module again.
#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include "tools/levelcheck/background_check.h"

// The page's side of the worker, on Module.pawpathChecker: the worker, the lines it has posted
// and not yet taken, whether it is busy with a check, and why it stopped if it did. (JavaScript,
// which clang-format would take for C++.)
// clang-format off
EM_JS(void, pawpath_checker_start, (const char* request), {
  var c = Module["pawpathChecker"] || (Module["pawpathChecker"] = {worker: null});
  c.lines = [];
  c.busy = true;
  c.failure = "";
  if (typeof Worker === "undefined") {
    // Under node (the unit tests) there are no Web Workers: the check fails, saying so.
    c.failure = "this runtime has no Web Workers to check a level in";
    c.busy = false;
    return;
  }
  if (!c.worker) {
    c.worker = new Worker("checker-worker.js");
    c.worker.onmessage = function(event) {
      if (typeof event.data.line === "string") c.lines.push(event.data.line);
      if (!event.data.ended) return;
      c.busy = false;
      if (event.data.failure) {
        // A module that stopped half-way is not trusted with another check.
        c.failure = event.data.failure;
        c.worker.terminate();
        c.worker = null;
      }
    };
    c.worker.onerror = function(event) {
      event.preventDefault();
      c.failure = "the checker's worker stopped: " + (event.message || "it did not load");
      c.busy = false;
      c.worker.terminate();
      c.worker = null;
    };
  }
  c.worker.postMessage({request: UTF8ToString(request)});
});

// The bytes of the next line and its terminating zero; 0 when none has come.
EM_JS(int, pawpath_checker_next_size, (), {
  var c = Module["pawpathChecker"];
  return c.lines.length ? lengthBytesUTF8(c.lines[0]) + 1 : 0;
});

EM_JS(void, pawpath_checker_take, (char* buffer, int size), {
  stringToUTF8(Module["pawpathChecker"].lines.shift(), buffer, size);
});

EM_JS(int, pawpath_checker_busy, (), {
  return Module["pawpathChecker"].busy ? 1 : 0;
});

// Stores why the worker stopped into `buffer`; the size it needs when that is more than `size`.
EM_JS(int, pawpath_checker_failure, (char* buffer, int size), {
  var failure = Module["pawpathChecker"].failure;
  var needed = lengthBytesUTF8(failure) + 1;
  if (needed <= size) stringToUTF8(failure, buffer, size);
  return needed;
});

EM_JS(void, pawpath_checker_stop, (), {
  var c = Module["pawpathChecker"];
  c.lines = [];
  if (c.busy && c.worker) {
    c.worker.terminate();
    c.worker = null;
  }
  c.busy = false;
});
// clang-format on

namespace levelcheck {

namespace {

class WorkerChannel : public CheckChannel {
 public:
  explicit WorkerChannel(const std::string& request) { pawpath_checker_start(request.c_str()); }
  ~WorkerChannel() override { pawpath_checker_stop(); }

  bool Receive(std::vector<std::string>& messages) override {
    // Whether it was busy before the lines are taken: a line posted after would be missed.
    bool busy = pawpath_checker_busy() != 0;
    for (int size; (size = pawpath_checker_next_size()) > 0;) {
      std::string line(static_cast<size_t>(size), '\0');
      pawpath_checker_take(line.data(), size);
      line.resize(static_cast<size_t>(size - 1));
      messages.push_back(std::move(line));
    }
    return busy;
  }

  std::string WhyEnded() const override {
    std::string failure(256, '\0');
    int needed = pawpath_checker_failure(failure.data(), static_cast<int>(failure.size()));
    if (needed > static_cast<int>(failure.size())) {
      failure.resize(static_cast<size_t>(needed));
      pawpath_checker_failure(failure.data(), needed);
    }
    failure.resize(static_cast<size_t>(needed - 1));
    return failure.empty() ? "the checker's worker ended without a verdict" : failure;
  }
};

}  // namespace

std::unique_ptr<CheckChannel> StartCheckChannel(const BackgroundCheck::Options&,
                                                const std::string& request) {
  return std::make_unique<WorkerChannel>(request);
}

}  // namespace levelcheck

#endif  // __EMSCRIPTEN__
