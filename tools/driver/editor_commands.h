#pragma once
// The editor's commands: `edit`, `stock`, `coins`, `undo`, `redo`, `size` change the draft of the
// open editor as its buttons and grid do, and `proof` prints where its live proof stands and every
// rule problem, so each behaviour of the editor can be driven and read without a screen.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace driver {

inline constexpr const char* kEditUsage =
    "edit C,R[:C2,R2] SYMBOL  (SYMBOL: # > < @ ^ * ! _ = | or portal or erase; C from the "
    "left, R from the bottom; C,R:C2,R2 paints the line a drag from C,R to C2,R2 paints)";
inline constexpr const char* kStockUsage = "stock box|steel|bounce N  (N from 0 to 9)";
inline constexpr const char* kCoinsUsage = "coins N  (N from 1 to 100000)";
inline constexpr const char* kSizeUsage = "size W H  (W from 4 to 16, H from 3 to 14)";

// words: the whole command line, its name first. Each returns "" or what was wrong; a change the
// draft refuses (a third portal pair) is no error: `proof` shows the notice.
std::string RunEditCommand(const std::vector<std::string>& words);
std::string RunStockCommand(const std::vector<std::string>& words);
std::string RunCoinsCommand(const std::vector<std::string>& words);
std::string RunSizeCommand(const std::vector<std::string>& words);
std::string RunUndoRedoCommand(const std::vector<std::string>& words);
// The open editor's proof, problems and draft, as `proof` prints them and the report carries
// them (so a script can wait for a verdict); null with no editor open.
nlohmann::json EditorJson();
// Prints through `printed`.
std::string RunProofCommand(const std::vector<std::string>& words, nlohmann::json& printed);

}  // namespace driver
