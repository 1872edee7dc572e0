/*
 * Carries out the editor's commands on the draft kept in the EditorSession and keeps the screen in
 * step with it. An edit goes to the draft, then through Changed, which finds the problems anew,
 * hands the text to the live proof and calls Refresh to redraw the labels and buttons. Start must
 * come first, as it makes the proof that Refresh reads. Update then collects what arrives over
 * time: the tutorial line being typed and the checker's verdict, which can mark the saved level
 * proven.
 */
#include "content/editor/editor_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/editor/editor_session.h"
#include "content/level_format/level_code.h"
#include "content/ui/ui_kit.h"
#include "game/level/user_level_play.h"
#include "game/menus/scene_names.h"
#include "game/progress/user_levels.h"
#include "platform/clipboard.h"
#include "platform/engine/float_chars.h"
#include "platform/engine/log.h"
#include "platform/text_entry.h"

namespace content::editor {

using namespace engine;

namespace {

constexpr Color kChosen = ui::palette::kOrange;
constexpr Color kNotChosen = ui::palette::kCream;
constexpr float kClockStep = 0.5f;

// ToChars writes no NUL, so the string is cut at the end it returns.
std::string SecondsText(float seconds) {
  std::array<char, 32> buffer{};
  auto [end, error] = engine::ToChars(buffer.data(), buffer.data() + buffer.size(), seconds);
  return error == std::errc() ? std::string(buffer.data(), end) : "?";
}

// Built up in place: GCC 12 takes the chain of temporaries here for an overlapping copy.
std::string Where(Cell cell) {
  std::string where = "(";
  where += std::to_string(cell.column);
  where += ", ";
  where += std::to_string(cell.row);
  where += ")";
  return where;
}

}  // namespace

EditorController* EditorController::Instance() { return FindObjectOfType<EditorController>(); }

// The draft belongs to the session; this component holds only the problems, notices and proof
// derived from it.
LevelDraft& EditorController::draft() { return EditorSession::Get().draft; }

const LevelDraft& EditorController::draft() const { return EditorSession::Get().draft; }

// The brush is no part of the level's text, so a Refresh is enough: problems, notices and the
// proof's verdict still stand.
void EditorController::SelectBrush(const Brush& brush) {
  EditorSession::Get().brush = brush;
  Refresh();
}

// Changed runs even when the draft reports no change, so that a notice the draft holds reaches the
// problem line. The other edits below follow the same pattern.
bool EditorController::Paint(Cell cell, const Brush& brush) {
  const bool changed = draft().Paint(cell, brush);
  Changed();
  return changed;
}

bool EditorController::PaintLine(Cell from, Cell to, const Brush& brush) {
  const bool changed = draft().PaintLine(from, to, brush);
  Changed();
  return changed;
}

bool EditorController::Undo() {
  const bool changed = draft().Undo();
  Changed();
  return changed;
}

bool EditorController::Redo() {
  const bool changed = draft().Redo();
  Changed();
  return changed;
}

bool EditorController::Resize(int width, int height) {
  const bool changed = draft().Resize(width, height);
  Changed();
  return changed;
}

bool EditorController::SetStock(StockKind kind, int count) {
  const bool changed = draft().SetStock(kind, count);
  Changed();
  return changed;
}

bool EditorController::SetFadeAfter(float seconds) {
  const bool changed = draft().SetFadeAfter(seconds);
  Changed();
  return changed;
}

bool EditorController::SetOpenAfter(float seconds) {
  const bool changed = draft().SetOpenAfter(seconds);
  Changed();
  return changed;
}

bool EditorController::SetCoins(int coins) {
  const bool changed = draft().SetCoins(coins);
  Changed();
  return changed;
}

bool EditorController::PasteCode() {
  const std::string pasted = engine::Clipboard::Paste();
  std::string refusal = "nothing to paste: copy a level code first";
  std::optional<LevelDraft> level;
  // Blank clipboard text skips the decoder and keeps the refusal set above.
  if (pasted.find_first_not_of(" \t\r\n") != std::string::npos) {
    LevelCodeResult result = DecodeLevelCode(pasted);
    refusal = result.error;
    if (result.level) level = LevelDraft::FromLevel(*result.level);
  }
  // A refused code leaves the draft, its problems and its proof as they were; only the notice is
  // new.
  if (!level) {
    engine::Debug::LogWarning("[Editor] Did not open the " + std::to_string(pasted.size()) +
                              " bytes pasted: " + refusal);
    codeNotice_ = "Code refused: " + refusal;
    Refresh();
    return false;
  }
  const bool changed = draft().ReplaceWith(level->level());
  // Another level now: a Save must not write it over the one this draft was saved as.
  if (changed) EditorSession::Get().savedId.reset();
  // Changed clears codeNotice_, so the notice is set after it and needs a Refresh of its own.
  Changed();
  codeNotice_ =
      changed ? "Code opened: Undo brings back the level before" : "That code is this very level";
  Refresh();
  return changed;
}

// Encodes the level as parsed from the draft's text, the same text that Save stores, and only when
// problems_ is empty.
bool EditorController::CopyCode() {
  std::optional<LevelDefinition> level;
  if (problems_.empty()) level = ParseLevel(draft().Text(), "draft").level;
  if (!level) {
    codeNotice_ = "Fix the marked cells first";
    Refresh();
    return false;
  }
  const bool copied = engine::Clipboard::Copy(EncodeLevelCode(*level));
  codeNotice_ = copied ? "Code copied" : "Could not copy the code (the log says why)";
  Refresh();
  return copied;
}

// Returns the id the level is stored under, or nothing when the draft has problems or the store
// fails.
std::optional<std::string> EditorController::Save() {
  if (!problems_.empty()) return std::nullopt;
  EditorSession& session = EditorSession::Get();
  const std::string text = draft().Text();
  // An id whose level is no longer in the store counts as none, and the draft is added anew. A
  // failed Replace drops the id, so it meets the same failure branch below as a failed Add.
  if (session.savedId && game::UserLevels::Find(*session.savedId)) {
    if (!game::UserLevels::Replace(*session.savedId, text)) session.savedId.reset();
  } else {
    session.savedId = game::UserLevels::Add(text);
  }
  if (!session.savedId) {
    saveNotice_ = "Could not save the level (the log says why)";
    Refresh();
    return std::nullopt;
  }
  // Needs savedId, so it comes after the store: a verdict reached before the Save is credited
  // here.
  ProveTheSavedLevelIfWon();
  saveNotice_ = "Saved in My levels";
  Refresh();
  return session.savedId;
}

// The test plays the stored level, not the draft, so it saves first and does not start when that
// fails.
bool EditorController::PlayTest() {
  std::optional<std::string> id = Save();
  return id && game::PlayUserLevel(*id, game::kEditorSceneName);
}

// `by` is a signed number of presses; a clock at 3 with -1 goes to 2.5. `level` refers to the live
// draft, but the names exclude each other, so one edit at most runs. Coins are compared first, so
// a press at the end of the span leaves notices and proof alone.
void EditorController::Step(const std::string& what, int by) {
  const DraftLevel& level = draft().level();
  if (what == "width") Resize(level.width + by, level.height);
  if (what == "height") Resize(level.width, level.height + by);
  if (what == "box") SetStock(StockKind::Box, level.stock.box + by);
  if (what == "steel") SetStock(StockKind::Steel, level.stock.steel + by);
  if (what == "bounce") SetStock(StockKind::Bounce, level.stock.bounce + by);
  if (what == "fadeAfter") SetFadeAfter(level.fadeAfter + by * kClockStep);
  if (what == "openAfter") SetOpenAfter(level.openAfter + by * kClockStep);
  if (what == "coins" && SteppedCoins(by) != level.coins) SetCoins(SteppedCoins(by));
}

// To the next multiple of the step that way, within the stepper's span; a level that pays off
// the step or beyond the span (from a file or a code) comes onto it at its first press.
int EditorController::SteppedCoins(int by) const {
  // Only the sign of `by` counts. If the step were 10, 25 would go up to (2 + 1) * 10 = 30 and
  // down to 24 / 10 * 10 = 20; the -1 makes an exact 30 go down to 20 instead of staying.
  const int coins = draft().level().coins;
  if ((by > 0 && coins >= kMostCoinsStepped) || (by < 0 && coins <= kCoinStep)) return coins;
  const int next =
      by > 0 ? (coins / kCoinStep + 1) * kCoinStep : (coins - 1) / kCoinStep * kCoinStep;
  // Brings a level from outside the span to its nearest end.
  return std::clamp(next, kCoinStep, kMostCoinsStepped);
}

void EditorController::AskTutorial(const std::string& which) {
  const DraftLevel& level = draft().level();
  const bool first = which == "tutorial";
  if (!first && which != "tutorialStep2") return;
  // Remembers which line the answer is for; while it is set, Update looks for the answer each
  // frame.
  askedFor_ = which;
  TextEntry::Ask(first ? "The level's tutorial line" : "The level's second tutorial line",
                 first ? level.tutorial : level.tutorialStep2, kMaxTutorialLength);
  RefreshTutorialButtons();
}

bool EditorController::SetTutorial(const std::string& which, const std::string& text) {
  bool changed = false;
  if (which == "tutorial") changed = draft().SetTutorial(text);
  if (which == "tutorialStep2") changed = draft().SetTutorialStep2(text);
  Changed();
  return changed;
}

void EditorController::TakeTutorialAnswer() {
  if (TextEntry::asking()) {
    RefreshTutorialButtons();  // what is typed so far
    return;
  }
  // Cleared as it is read, so that Update stops asking and one answer is applied once.
  const std::string which = std::exchange(askedFor_, {});
  std::optional<TextAnswer> answer = TextEntry::TakeAnswer();
  if (answer && answer->confirmed) {
    SetTutorial(which, answer->text);
  } else {
    // A cancelled entry changes no text, but the label must go back from the typed words to the
    // stored line.
    RefreshTutorialButtons();
  }
}

// The one path after an edit. The notices go first, as they spoke of the level before; the
// problems are found before the proof and Refresh, which both use them.
void EditorController::Changed() {
  saveNotice_.clear();
  codeNotice_.clear();
  problems_ = ProblemsOf(draft());
  if (proof_) {
    // Tells the proof whether some problem sits at a cell, apart from whether there are problems
    // at all.
    const bool atCells = std::any_of(problems_.begin(), problems_.end(),
                                     [](const DraftProblem& p) { return p.cell.has_value(); });
    proof_->Changed(draft().Text(), problems_.empty(), atCells);
  }
  Refresh();
}

// One line serves three sources: the draft's notice hides a save notice, and either hides the
// problems.
std::string EditorController::ProblemText() const {
  if (!draft().notice().empty()) return draft().notice();
  if (!saveNotice_.empty()) return saveNotice_;
  if (problems_.empty()) return "";
  // The first two in full; the marks show where the rest are.
  std::string text;
  for (size_t i = 0; i < std::min<size_t>(2, problems_.size()); ++i) {
    const DraftProblem& p = problems_[i];
    if (!text.empty()) text += "\n";
    text += (p.cell ? Where(*p.cell) + " " : "") + p.message;
  }
  // With five problems, two are written out and " (+3 more)" ends the second.
  if (problems_.size() > 2) text += " (+" + std::to_string(problems_.size() - 2) + " more)";
  return text;
}

// Takes the same names as Step, so a label and its stepper buttons share one key.
std::string EditorController::ValueText(const std::string& what) const {
  const DraftLevel& level = EditorSession::Get().draft.level();
  if (what == "width") return "Width " + std::to_string(level.width);
  if (what == "height") return "Height " + std::to_string(level.height);
  if (what == "box") return "Boxes " + std::to_string(level.stock.box);
  if (what == "steel") return "Steel " + std::to_string(level.stock.steel);
  if (what == "bounce") return "Bounce " + std::to_string(level.stock.bounce);
  if (what == "fadeAfter") return "Ledges fade " + SecondsText(level.fadeAfter) + " s";
  if (what == "openAfter") return "Gates open " + SecondsText(level.openAfter) + " s";
  if (what == "coins") return "Coins " + std::to_string(level.coins);
  return "";
}

void EditorController::Refresh() {
  // Before Start there is no proof_, and the proof line below would read through null.
  if (!started_) return;
  EditorSession& session = EditorSession::Get();
  if (grid) grid->Show(session.draft, problems_);
  if (proofLine) proofLine->text = proof_->Words();
  if (problemLine) problemLine->text = ProblemText();
  if (codeLine) codeLine->text = codeNotice_;
  if (btnUndo) btnUndo->interactable = session.draft.CanUndo();
  if (btnRedo) btnRedo->interactable = session.draft.CanRedo();
  // Only a level the game takes is kept or played.
  if (btnSave) btnSave->interactable = problems_.empty();
  if (btnPlayTest) btnPlayTest->interactable = problems_.empty();
  for (BrushButton& b : brushButtons) {
    if (b.face) b.face->color = b.brush == session.brush ? kChosen : kNotChosen;
  }
  for (ValueLabel& v : valueLabels) {
    if (v.label) v.label->text = ValueText(v.what);
  }
  RefreshTutorialButtons();
}

// Apart from Refresh so that typing, which calls this each frame, does not redraw the grid and the
// rest.
void EditorController::RefreshTutorialButtons() {
  if (!started_) return;
  const DraftLevel& level = draft().level();
  // Both are needed: askedFor_ stays set after the entry closes, until Update takes the answer.
  const bool typing = !askedFor_.empty() && TextEntry::asking();
  for (TutorialButton& t : tutorialButtons) {
    const bool first = t.which == "tutorial";
    const std::string& line = first ? level.tutorial : level.tutorialStep2;
    // The window's typing shows here, a caret after it; the page types in a box of its own.
    if (t.label && typing && askedFor_ == t.which) {
      t.label->text = TextEntry::typing() + "|";
    } else if (t.label) {
      t.label->text =
          !line.empty() ? line : (first ? "Add a tutorial line" : "Add a second tutorial line");
    }
    // A second line follows a first; one left without it can still be cleared.
    if (t.button) t.button->interactable = first || !level.tutorial.empty() || !line.empty();
  }
}

void EditorController::Start() {
  // Made before started_ is set, since that flag lets Refresh use proof_.
  proof_ = std::make_unique<LiveProof>(MakeDraftProof());
  started_ = true;
  if (grid) {
    // Strokes the grid makes on the draft itself join the same path as the edits above.
    grid->onEdited = [this] { Changed(); };
  }
  // Shows the draft the session already holds and gives its text to the proof.
  Changed();
}

// The checker's win for this very text is a proof, as a win in play is: whether it comes before
// the Save or after it. The store takes it only while the saved text is still the draft's.
void EditorController::ProveTheSavedLevelIfWon() {
  const std::optional<std::string>& savedId = EditorSession::Get().savedId;
  const auto& verdict = proof_->verdict();
  // Only a Winnable verdict of a finished check counts; a level won with no tiles is not marked.
  // proof_ is read unchecked, so Start must have run.
  if (savedId && proof_->stage() == LiveProof::Stage::Done && verdict &&
      verdict->kind == ProofVerdict::Kind::Winnable) {
    game::UserLevels::MarkProven(*savedId, draft().Text());
  }
}

void EditorController::Update() {
  // Comes before the proof's early return, which would otherwise hold the typed answer back until
  // the checker had news.
  if (!askedFor_.empty()) TakeTutorialAnswer();
  if (!proof_ || !proof_->Poll()) return;
  if (proofLine) proofLine->text = proof_->Words();
  ProveTheSavedLevelIfWon();
}

void EditorController::OnDestroy() {
  // An entry this controller opened ends with it, as nobody would be left to take the answer.
  if (!askedFor_.empty()) TextEntry::Cancel();
  if (proof_) proof_->Stop();
}

}  // namespace content::editor
