#pragma once
// What a level check sets up around itself, in whatever process runs it: the runs it simulates
// neither fill the terminal nor touch the player's data folder.

#include <string>

namespace levelcheck {

// The runner writes the name of every wall it turns at to the log; thousands of runs would bury
// the checker's own lines.
class QuietLog {
 public:
  QuietLog();
  ~QuietLog();
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
};

// The simulated runs enter levels as a player would, and level entry stores preferences: they
// go to a scratch folder, removed afterwards, never to the player's own.
class ScratchDataFolder {
 public:
  ScratchDataFolder();
  ~ScratchDataFolder();
  ScratchDataFolder(const ScratchDataFolder&) = delete;
  ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

  // False when no folder could be made; the player's folder is then left in place.
  bool made() const { return !scratch_.empty(); }

 private:
  std::string scratch_;
  std::string playerFolder_;
};

}  // namespace levelcheck
