/*
 * Turns a script line, already split into words, into one change of the open editor, or describes
 * that editor as JSON. Each command checks the form of its words before it looks for the editor,
 * so a malformed line gets its usage text whether or not an editor is open. The draft is not
 * touched until the checks here have passed, and an empty string means the line was carried out.
 * The reading side goes through the same editor instance, so a change can be followed by a look at
 * its proof and problems.
 */
#include "tools/driver/editor_commands.h"

#include <charconv>

#include "content/editor/editor_controller.h"
#include "platform/engine.h"

namespace driver {

using content::Cell;
using content::editor::Brush;
using content::editor::EditorController;
using content::editor::ProofVerdict;
using nlohmann::json;

namespace {

// Takes the text only if the number fills it. "3x" stores 3 and still returns false, so value
// means nothing after a failure.
bool WholeNumber(std::string_view text, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Splits at the first comma, so "3,4,5" leaves "4,5" as the row and is refused. Negative numbers
// pass here; whether the cell lies in the grid is asked of the draft later.
bool ReadCell(std::string_view text, Cell& cell) {
  size_t comma = text.find(',');
  return comma != std::string_view::npos && WholeNumber(text.substr(0, comma), cell.column) &&
         WholeNumber(text.substr(comma + 1), cell.row);
}

std::optional<Brush> ReadBrush(const std::string& word) {
  if (word == "portal") return Brush::Portal();
  if (word == "erase" || word == ".") return Brush::Eraser();
  if (word.size() == 1 && content::editor::IsPaintableSymbol(word[0])) return Brush::Of(word[0]);
  return std::nullopt;
}

// Sets error only when it returns null, so callers test the pointer and hand the message on.
EditorController* OpenEditor(std::string& error) {
  EditorController* editor = EditorController::Instance();
  if (!editor) error = "no editor is open (scene Editor opens it)";
  return editor;
}

std::string Outside(const EditorController& editor, Cell cell) {
  const auto& level = editor.draft().level();
  return "cell " + std::to_string(cell.column) + "," + std::to_string(cell.row) +
         " is outside the " + std::to_string(level.width) + " x " + std::to_string(level.height) +
         " grid";
}

json VerdictJson(const ProofVerdict& v) {
  return {{"tiles", v.tiles},     {"stock", v.stock},
          {"answers", v.answers}, {"answersComplete", v.answersComplete},
          {"runs", v.runs},       {"why", v.why}};
}

}  // namespace

std::string RunEditCommand(const std::vector<std::string>& w) {
  const std::string usage = std::string("usage: ") + kEditUsage;
  if (w.size() != 3) return usage;
  const std::string& cells = w[1];
  const size_t colon = cells.find(':');
  Cell from, to;
  // Without a colon, colon is npos and substr takes the whole word, so a single cell is read by
  // the same call.
  if (!ReadCell(std::string_view(cells).substr(0, colon), from)) return usage;
  to = from;
  if (colon != std::string::npos && !ReadCell(std::string_view(cells).substr(colon + 1), to)) {
    return usage;
  }
  std::optional<Brush> brush = ReadBrush(w[2]);
  if (!brush) return usage;
  std::string error;
  EditorController* editor = OpenEditor(error);
  if (!editor) return error;
  // Both ends are checked before anything is painted, so a line with one end outside leaves the
  // draft as it was. For a single cell, to equals from.
  for (Cell cell : {from, to}) {
    if (!editor->draft().Contains(cell)) return "edit: " + Outside(*editor, cell);
  }
  if (colon == std::string::npos) {
    editor->Paint(from, *brush);
  } else {
    editor->PaintLine(from, to, *brush);
  }
  return {};
}

std::string RunStockCommand(const std::vector<std::string>& w) {
  const std::string usage = std::string("usage: ") + kStockUsage;
  int count = 0;
  // The size test comes first because w[2] may not exist; the same order guards the words in the
  // commands below.
  if (w.size() != 3 || !WholeNumber(w[2], count) || count < 0 ||
      count > content::kMaxStockPerTile) {
    return usage;
  }
  using content::editor::StockKind;
  std::optional<StockKind> kind = w[1] == "box"      ? std::optional(StockKind::Box)
                                  : w[1] == "steel"  ? std::optional(StockKind::Steel)
                                  : w[1] == "bounce" ? std::optional(StockKind::Bounce)
                                                     : std::nullopt;
  if (!kind) return usage;
  std::string error;
  EditorController* editor = OpenEditor(error);
  if (!editor) return error;
  editor->SetStock(*kind, count);
  return {};
}

static_assert(content::kMaxCoins == 100000, "kCoinsUsage names the format's most coins");

std::string RunCoinsCommand(const std::vector<std::string>& w) {
  int coins = 0;
  // Unlike a stock, which may be 0, a win must pay at least one coin.
  if (w.size() != 2 || !WholeNumber(w[1], coins) || coins < 1 || coins > content::kMaxCoins) {
    return std::string("usage: ") + kCoinsUsage;
  }
  std::string error;
  EditorController* editor = OpenEditor(error);
  if (!editor) return error;
  editor->SetCoins(coins);
  return {};
}

std::string RunSizeCommand(const std::vector<std::string>& w) {
  const std::string usage = std::string("usage: ") + kSizeUsage;
  int width = 0, height = 0;
  if (w.size() != 3 || !WholeNumber(w[1], width) || !WholeNumber(w[2], height) ||
      width < content::kMinLevelWidth || width > content::kMaxLevelWidth ||
      height < content::kMinLevelHeight || height > content::kMaxLevelHeight) {
    return usage;
  }
  std::string error;
  EditorController* editor = OpenEditor(error);
  if (!editor) return error;
  editor->Resize(width, height);
  return {};
}

std::string RunUndoRedoCommand(const std::vector<std::string>& w) {
  // The command's name is its whole usage, so one handler answers for both undo and redo.
  if (w.size() != 1) return "usage: " + w[0];
  std::string error;
  EditorController* editor = OpenEditor(error);
  if (!editor) return error;
  // Any name but undo redoes, so only those two commands may lead here.
  if (w[0] == "undo") {
    editor->Undo();
  } else {
    editor->Redo();
  }
  return {};
}

json EditorJson() {
  EditorController* editor = EditorController::Instance();
  if (!editor) return nullptr;
  const content::editor::LiveProof& proof = editor->proof();
  json state = {{"state", proof.StateName()},
                {"words", proof.Words()},
                {"runs", proof.progress().runs},
                {"budget", proof.progress().budget}};
  // The verdict's fields join the same object, and its "runs" replaces the progress count stored
  // under that key above.
  if (proof.verdict()) state.update(VerdictJson(*proof.verdict()));
  json problems = json::array();
  for (const content::editor::DraftProblem& p : editor->problems()) {
    json problem = {{"message", p.message}};
    // The key is left out for a problem that belongs to no single cell; otherwise it holds
    // [column, row].
    if (p.cell) problem["cell"] = {p.cell->column, p.cell->row};
    problems.push_back(std::move(problem));
  }
  const content::editor::LevelDraft& draft = editor->draft();
  return {{"proof", std::move(state)},  {"problems", std::move(problems)},
          {"notice", draft.notice()},   {"codeNotice", editor->codeNotice()},
          {"canUndo", draft.CanUndo()}, {"canRedo", draft.CanRedo()},
          {"level", draft.Text()}};
}

std::string RunProofCommand(const std::vector<std::string>& w, json& printed) {
  if (w.size() != 1) return "usage: proof";
  std::string error;
  // Called for its message alone: without it, a closed editor would print null and count as
  // success.
  if (!OpenEditor(error)) return error;
  printed = EditorJson();
  return {};
}

}  // namespace driver
