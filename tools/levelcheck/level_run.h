#pragma once
// One level in a headless engine of its own, run as often as the checker asks: each run builds
// the level's scene afresh, lays the tiles straight onto their cells as resting tiles, presses
// Play and steps the physics until the runner wins, dies, goes round in circles or runs out of
// time.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/level_format/level_file.h"
#include "platform/engine.h"
#include "platform/network.h"
#include "tools/levelcheck/placement.h"

namespace levelcheck {

enum class Outcome { Win, Died, Looped, TimeUp };
std::string_view OutcomeName(Outcome outcome);

struct RunResult {
  Outcome outcome = Outcome::TimeUp;
  std::string cause;  // the runner's death state ("dieSpike", …) when it died
  float seconds = 0;  // game time from Play to the end of the run
  float closestToCat = 0;
  // How far the runner's feet went, step by step, from Play to the end of the run; a portal's
  // jump from one mouth to the other adds nothing, as the runner does not walk it.
  float travel = 0;
  // Cells that the runner's body or wall probe came near during the run, earliest first: the
  // only cells where one more tile can change what happens (a tile acts on the runner only by
  // touching it or by meeting its probe). Only cells where the kind may rest are listed.
  std::array<std::vector<content::Cell>, 3> reachable;
  // For every cell (row-major from row 0), the physics step at which the runner first came near
  // it, counted from Play (0: already at Play); kNever when it never did. The tiles' own cells
  // are included, which tells whether each tile of the placement had a part in the run.
  std::vector<int> touchFrame;

  static constexpr int kNever = -1;
};

struct RunLimits {
  float seconds = 60;   // of game time after Play
  float settle = 0.1f;  // of game time before Play, as a player takes a moment
};

class LevelRun {
 public:
  // levelNumber names the scene, as level scenes are named.
  LevelRun(content::LevelDefinition level, int levelNumber);
  ~LevelRun();
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  RunResult Run(const Placement& placement, RunLimits limits = {});

  const content::LevelDefinition& level() const { return level_; }
  const std::string& sceneName() const { return sceneName_; }
  engine::Engine& engine() { return *engine_; }
  int runs() const { return runs_; }

 private:
  // Builds the scene with the tiles laid on it, and returns them.
  std::vector<engine::GameObject*> Load(const Placement& placement);
  void MarkFreeCells(const std::vector<engine::GameObject*>& tiles);

  content::LevelDefinition level_;
  std::string sceneName_;
  std::unique_ptr<engine::Engine> engine_;
  int runs_ = 0;
  std::optional<engine::NetworkReachability> networkBefore_;  // given back when the run goes
  // Per kind, whether the kind's placement test passes on each cell (row-major from row 0).
  std::array<std::vector<bool>, 3> free_;
  std::optional<std::array<std::vector<bool>, 3>> emptyBoardFree_;  // known after an empty run
};

// The level number of "…/levelN.txt", or 1 for any other name.
int LevelNumberOf(const std::string& path);

}  // namespace levelcheck
