#include "content/editor/draft_rules.h"

#include <algorithm>
#include <string_view>

#include "content/stage/level_builder.h"

namespace content::editor {

namespace {

// The file line (1-based) of the draft text's first grid row: the one after `grid:`.
int FirstGridLine(std::string_view text) {
  int line = 1;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (text.substr(at, end - at) == "grid:") return line + 1;
    if (end == std::string_view::npos) break;
    at = end + 1;
    ++line;
  }
  return 0;
}

}  // namespace

std::vector<DraftProblem> ProblemsOf(const LevelDraft& draft) {
  const std::string text = draft.Text();
  std::vector<DraftProblem> problems;
  const LevelParseResult parsed = ParseLevel(text, "draft");
  const int first = FirstGridLine(text);
  for (const LevelError& error : parsed.errors) {
    const int row = draft.height() - 1 - (error.line - first);
    const Cell cell{error.column - 1, row};
    if (first > 0 && error.line >= first && error.column > 0 && draft.Contains(cell)) {
      problems.push_back({cell, error.message});
    } else {
      problems.push_back({std::nullopt, error.message});
    }
  }
  // A tile let go on a blocked spot comes back to this cell, so the stage needs it free.
  if (draft.Contains(kTileFallbackCell) && draft.At(kTileFallbackCell) != symbol::kEmpty) {
    problems.push_back(
        {kTileFallbackCell,
         "a tile dropped where it cannot stay comes back to this cell: keep it '.'"});
  }
  std::stable_partition(problems.begin(), problems.end(),
                        [](const DraftProblem& p) { return p.cell.has_value(); });
  return problems;
}

}  // namespace content::editor
