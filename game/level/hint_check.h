#pragma once
// What the hint asks of the level checker, which runs beside the game and never inside its
// frame: a winning placement that keeps the given tiles, if any. The game only asks and polls;
// the checker itself lives outside the game (tools/levelcheck/level_hint.h), and whoever starts
// the game offers it with SetHintChecks. With none offered, every question is answered
// "unknown", and the hint says it has none.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/level/kept_tiles.h"

namespace game {

struct HintAnswer {
  enum class Kind {
    Winnable,     // `placement` wins and holds every tile asked about
    NotWinnable,  // no placement within the stock that keeps those tiles wins
    Unknown,      // the check ran out of runs or could not run; `why` says which
  };
  Kind kind = Kind::Unknown;
  std::vector<TilePlacement> placement;
  std::string why;
};

// The level a question is about: a shipped level by its number, or a level's own text (one of the
// player's), which the checker reads instead.
struct HintLevel {
  int number = 1;    // names the level's scene in the checker
  std::string text;  // empty: the shipped level `number`
};

class HintCheck {
 public:
  virtual ~HintCheck() = default;  // stops a check still running
  // Starts the question for `level` with `placed` on the board; a new one cancels the last.
  virtual void Submit(const HintLevel& level, const std::vector<TilePlacement>& placed) = 0;
  // Never waits: the answer once the check is done, nothing while it runs.
  virtual std::optional<HintAnswer> Poll() = 0;
  virtual void Cancel() = 0;
};

using HintCheckMaker = std::function<std::unique_ptr<HintCheck>()>;

// For the whole process: the game's start offers the checker once, before any level opens.
void SetHintChecks(HintCheckMaker maker);
std::unique_ptr<HintCheck> MakeHintCheck();

}  // namespace game
