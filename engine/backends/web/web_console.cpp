/*
 * Replaces the debug log's terminal output with a sink that passes each line to the page's script
 * as a level number and plain text.
 */
#include "engine/backends/web/web_console.h"

#include "platform/engine/log.h"

extern "C" void pawpath_web_log(int level, const char* text);  // engine/backends/web/pawpath_web.js

namespace engine {

namespace {

// The numbers pawpath_web_log reads.
int ConsoleLevel(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return 0;
    case LogLevel::Warning:
      return 1;
    case LogLevel::Error:
      return 2;
  }
  return 2;
}

}  // namespace

void WebConsole::Start() {
  Debug::SetTerminalEnabled(false);
  Debug::AddSink([](const LogLine& line) {
    // The rendered text is a temporary, so its pointer holds only until this call returns.
    pawpath_web_log(ConsoleLevel(line.level), RenderRichText(line.text, false).c_str());
  });
}

}  // namespace engine
