#pragma once
// The rules a draft must keep to be a level: the parser's, read from the draft's text, so the
// editor can never hand the game a level it would refuse, and one of the stage's that no parse
// sees. A problem the parser names at a grid line and column is shown at its cell, in the
// parser's words; the rest under the grid.

#include <optional>
#include <string>
#include <vector>

#include "content/editor/level_draft.h"

namespace content::editor {

struct DraftProblem {
  std::optional<Cell> cell;  // nothing: the level as a whole (no runner, the stock, a clock)
  std::string message;
  bool operator==(const DraftProblem&) const = default;
};

// Every problem of the draft, the grid's first; empty exactly when the game takes the level.
std::vector<DraftProblem> ProblemsOf(const LevelDraft& draft);

}  // namespace content::editor
