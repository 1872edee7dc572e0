#pragma once
// The scriptable headless driver: one command per line, JSON lines out. The command line's
// `pawpath --headless --script FILE`, the in-process test harness and the level checker's
// replays all use it. Its commands are one table (name, usage, handler), which `help` prints:
// as one JSON line for a script, as lines of text for a person (`help text`, or `help` on a
// terminal).

#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/network.h"

namespace driver {

class HeadlessDriver {
 public:
  static constexpr float kDefaultFrameTime = 1.0f / 60.0f;
  // The bounds of one command. A script asks for more in more lines; a single line cannot make
  // the driver run for hours or overflow a frame count.
  static constexpr int kMaxFrames = 216000;  // an hour of 1/60 s frames
  static constexpr float kMaxFrameTime = 1.0f;
  static constexpr float kMaxSeconds = 3600;
  static constexpr float kMaxTimeScale = 100;
  static constexpr int kDefaultWaitFrames = 3600;  // a minute of 1/60 s frames

  using Words = std::vector<std::string>;

  struct Command {
    std::string_view name;
    std::string_view usage;  // the command's words and bounds, as `help` and a refusal show them
    std::string_view does;   // one line for `help`
    std::string (HeadlessDriver::*run)(const Words& words);  // words[0] is the name
    // The command takes the rest of its line as it stands, quotes and all, as words[1].
    bool takesRestOfLine = false;
  };
  static std::span<const Command> Commands();

  // `out` is a person's terminal when outToTerminal: there `help` prints readable lines, not JSON.
  HeadlessDriver(engine::Engine& engine, std::ostream& out, bool outToTerminal = false);
  ~HeadlessDriver();
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  // Runs one command. Returns an empty string, or what was wrong with the command.
  std::string Run(std::string_view line);
  // Runs commands until the input ends, one of them is wrong, or the game asks to quit (then it
  // prints {"quit": true}, as the window would close); returns the error, prefixed "line N: ",
  // if any.
  std::string RunScript(std::istream& in);
  // The state `report` prints; log lines and sounds are those since the last report.
  nlohmann::json Report();
  // The report's state alone: what `wait report` reads, leaving the log, the sounds, the rating
  // calls and the opened addresses to the next report.
  nlohmann::json State() const;

 private:
  std::string Usage() const;
  void Print(const nlohmann::json& line);
  void RunFrames(int count, float frameTime);
  engine::Vector2 WorldToScreen(engine::Vector2 world) const;

  std::string Start(const Words& w);
  std::string Scene(const Words& w);
  std::string Frames(const Words& w);
  std::string Seconds(const Words& w);
  std::string Wait(const Words& w);
  std::string Pointer(const Words& w);
  std::string Release(const Words& w);
  std::string Click(const Words& w);
  std::string Tap(const Words& w);
  std::string Drag(const Words& w);
  std::string Back(const Words& w);
  std::string Inspect(const Words& w);
  std::string TimeScale(const Words& w);
  std::string Teleport(const Words& w);
  std::string Seed(const Words& w);
  std::string Store(const Words& w);
  std::string MyLevels(const Words& w);
  std::string NetworkCommand(const Words& w);
  std::string SafeArea(const Words& w);
  std::string Pref(const Words& w);
  std::string ClipboardCommand(const Words& w);
  std::string Type(const Words& w);
  std::string Edit(const Words& w);
  std::string Stock(const Words& w);
  std::string Coins(const Words& w);
  std::string Size(const Words& w);
  std::string UndoRedo(const Words& w);
  std::string Proof(const Words& w);
  std::string PrintReport(const Words& w);
  std::string Help(const Words& w);

  engine::Engine& engine_;
  std::ostream& out_;
  bool outToTerminal_;
  engine::LogCapture log_;
  engine::Vector2 pointer_;
  const Command* running_ = nullptr;
  std::optional<engine::NetworkReachability> networkBefore_;
};

}  // namespace driver
