#pragma once
// The scriptable headless driver: one command per line, JSON lines out. The command-line
// `pawpath --headless --script FILE` and the in-process test harness both use it.

#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/engine.h"

namespace driver {

class HeadlessDriver {
 public:
  static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

  HeadlessDriver(engine::Engine& engine, std::ostream& out);

  // Runs one command. Returns an empty string, or what was wrong with the command.
  std::string Run(std::string_view line);
  // Runs commands until the input ends or one of them is wrong; returns that error, if any.
  std::string RunScript(std::istream& in);
  // The state `report` prints; log lines and sounds are those since the last report.
  nlohmann::json Report();

 private:
  void RunFrames(int count, float frameTime);
  engine::Vector2 WorldToScreen(engine::Vector2 world) const;

  engine::Engine& engine_;
  std::ostream& out_;
  engine::LogCapture log_;
  engine::Vector2 pointer_;
};

}  // namespace driver
