#include "platform/engine/log.h"

#include <unistd.h>

#include <cstdio>
#include <map>
#include <utility>

#include "engine/core/log_state.h"
#include "engine/services/service_states.h"

namespace engine {
namespace {

// The log of this thread's services, or nullptr without any: a line written then (a tool's first
// words, a message from before the run) goes to the terminal as it starts. A run inside another
// writes to the outer one's log, so a capture of the outer run hears it.
LogState* TryState() {
  PlatformServices* services = PlatformServices::TryCurrent();
  if (!services) return nullptr;
  while (services->outer()) services = services->outer();
  return &services->states().log;
}

// Changing the log needs services.
LogState& State() {
  PlatformServices::Current();  // throws when there are none
  return *TryState();
}

std::string AnsiForColour(std::string_view name) {
  static const std::map<std::string_view, std::string_view> named = {
      {"black", "30"},        {"red", "31"},  {"green", "32"}, {"yellow", "33"}, {"blue", "34"},
      {"magenta", "35"},      {"cyan", "36"}, {"white", "37"}, {"grey", "90"},   {"gray", "90"},
      {"orange", "38;5;208"}, {"lime", "92"}, {"aqua", "96"},  {"purple", "35"},
  };
  if (auto it = named.find(name); it != named.end()) return "\x1b[" + std::string(it->second) + "m";
  // #rrggbb or #rrggbbaa: 24-bit colour.
  if (name.size() >= 7 && name[0] == '#') {
    // Reads two hex digits at an offset, so #ff8000 gives 255, 128 and 0 from offsets 1, 3 and 5;
    // an alpha pair is ignored. stoi throws when it finds no hex digit, and the empty result below
    // then means no colour.
    auto hex = [&](size_t at) { return std::stoi(std::string(name.substr(at, 2)), nullptr, 16); };
    try {
      return "\x1b[38;2;" + std::to_string(hex(1)) + ";" + std::to_string(hex(3)) + ";" +
             std::to_string(hex(5)) + "m";
    } catch (...) {
    }
  }
  return "";
}

}  // namespace

// Scans once from left to right, dropping recognised tags and, with ansi set, putting escape codes
// in their place. Anything else stays literal: an unknown tag, or a '<' with no '>' after it, as
// in "a < b".
std::string RenderRichText(std::string_view text, bool ansi) {
  std::string out;
  std::vector<std::string> open;  // escape codes of the open tags, to restore after a close
  auto restore = [&] {
    // The reset clears every attribute at once, so codes still open are replayed: closing a colour
    // inside bold text turns bold back on for what follows.
    out += "\x1b[0m";
    for (const auto& code : open) out += code;
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t end = text.find('>', i);
      if (end != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, end - i - 1);
        std::string code;
        bool known = true;
        bool closing = !tag.empty() && tag[0] == '/';
        if (closing) {
          std::string_view name = tag.substr(1);
          known = name == "color" || name == "b" || name == "i" || name == "size";
        } else if (tag.starts_with("color=")) {
          code = AnsiForColour(tag.substr(6));
        } else if (tag == "b") {
          code = "\x1b[1m";
        } else if (tag == "i") {
          code = "\x1b[3m";
        } else if (tag.starts_with("size=")) {
          // The size is not shown, but the empty code still takes a place in open, so the closing
          // tag pops this entry and not an enclosing one.
          code = "";
        } else {
          known = false;
        }
        if (known) {
          if (ansi) {
            if (closing) {
              if (!open.empty()) open.pop_back();
              restore();
            } else {
              open.push_back(code);
              out += code;
            }
          }
          i = end + 1;
          continue;
        }
      }
    }
    out += text[i++];
  }
  if (ansi && !open.empty()) out += "\x1b[0m";
  return out;
}

void Debug::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  LogState* running = TryState();
  const LogState withoutServices;
  const LogState& state = running ? *running : withoutServices;
  if (state.terminal && level >= state.terminalLevel) {
    static const bool colour = isatty(fileno(stderr)) != 0;
    std::string shown = RenderRichText(text, colour);
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    if (colour && level != LogLevel::Info) {
      std::fprintf(stderr, "%s%s%s\x1b[0m\n", level == LogLevel::Error ? "\x1b[31m" : "\x1b[33m",
                   prefix, shown.c_str());
    } else {
      std::fprintf(stderr, "%s%s\n", prefix, shown.c_str());
    }
  }
  if (!running) return;
  // Copy: a sink may remove itself while being called.
  auto sinks = running->sinks;
  for (auto& [id, sink] : sinks) sink(line);
}

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

int Debug::AddSink(Sink sink) {
  auto& state = State();
  int id = state.nextId++;
  state.sinks.emplace(id, std::move(sink));
  return id;
}

void Debug::RemoveSink(int id) {
  // A sink goes with the services it was added to.
  if (LogState* state = TryState()) state->sinks.erase(id);
}
void Debug::SetTerminalEnabled(bool enabled) { State().terminal = enabled; }
void Debug::SetTerminalLevel(LogLevel lowest) { State().terminalLevel = lowest; }

LogCapture::LogCapture()
    : sinkId_(Debug::AddSink([this](const LogLine& line) { lines_.push_back(line); })) {}

// The sink holds this object's address, so it must be gone before lines_ is.
LogCapture::~LogCapture() { Debug::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  // Counts lines, not occurrences: a line holding the fragment twice adds 1.
  for (const auto& line : lines_) n += line.text.find(fragment) != std::string::npos;
  return n;
}

std::vector<LogLine> LogCapture::Take() { return std::exchange(lines_, {}); }

}  // namespace engine
