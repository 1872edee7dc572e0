#pragma once
// The debug log: developer-facing lines, never shown to the player. Lines may carry rich-text
// colour mark-up ("<color=green>…</color>", "<b>…</b>"); the terminal sink shows it as colour.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;  // exactly as the game wrote it, mark-up included
};

class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Sinks receive every line. The terminal sink is installed by default; tests add a capture.
  // Sinks and the terminal's settings belong to the thread's services (platform/services.h) and
  // end with them; without services, lines go to the terminal alone.
  using Sink = std::function<void(const LogLine&)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  static void SetTerminalEnabled(bool enabled);
  // The least serious lines the terminal still shows (all of them by default). The window keeps
  // the whole log in a file and leaves only warnings and errors on the terminal.
  static void SetTerminalLevel(LogLevel lowest);
};

// Collects every line written while it lives. Lines also still go to the other sinks.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  std::vector<LogLine> Take();  // returns the lines so far and starts afresh

 private:
  int sinkId_;
  std::vector<LogLine> lines_;
};

// "<color=red>x</color> <b>y</b>" → ANSI escapes when ansi is true, plain text otherwise.
std::string RenderRichText(std::string_view text, bool ansi);

}  // namespace engine
