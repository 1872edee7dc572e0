#pragma once
// The debug log's state, kept by the platform's services: the sinks lines go to, and what the
// terminal shows.

#include <map>

#include "platform/engine/log.h"

namespace engine {

struct LogState {
  std::map<int, Debug::Sink> sinks;
  int nextId = 1;
  bool terminal = true;
  LogLevel terminalLevel = LogLevel::Info;
};

}  // namespace engine
