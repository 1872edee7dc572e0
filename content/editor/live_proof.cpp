/*
 * Holds where the check of the draft stands and puts it into words. Changed forgets the last
 * verdict and either blocks or submits the new text; Poll then moves Checking to Done once a
 * verdict arrives, and until then picks up the run count. Words and StateName only read that
 * state. Without a checker, the stage is Blocked or NoChecker and Poll has nothing to do.
 */
#include "content/editor/live_proof.h"

#include <utility>

namespace content::editor {

namespace {

std::string Plural(int count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// With 3 tiles in stock, using 3 gives "all 3 of your tiles" and using 1 gives "1 of your 3
// tiles".
std::string TilesWords(int tiles, int stock) {
  if (tiles == stock)
    return stock == 1 ? "your one tile" : "all " + std::to_string(stock) + " of your tiles";
  return std::to_string(tiles) + " of your " + Plural(stock, "tile", "tiles");
}

}  // namespace

std::string VerdictWords(const ProofVerdict& verdict) {
  switch (verdict.kind) {
    case ProofVerdict::Kind::Winnable:
      return "Winnable with " + TilesWords(verdict.tiles, verdict.stock) + " — " +
             (verdict.answersComplete ? "" : "at least ") +
             Plural(verdict.answers, "answer", "answers");
    case ProofVerdict::Kind::WonWithNoTiles:
      return "Won with no tiles: add an obstacle";
    case ProofVerdict::Kind::NotWinnable:
      return "Not winnable";
    case ProofVerdict::Kind::Undecided:
      return "Undecided after " + Plural(verdict.runs, "run", "runs") + ": too many ways to try";
    case ProofVerdict::Kind::Failed:
      break;
  }
  return "Could not check: " + verdict.why;
}

LiveProof::LiveProof(std::unique_ptr<DraftProof> proof) : proof_(std::move(proof)) {}

void LiveProof::Changed(const std::string& levelText, bool keepsTheRules, bool problemsAtCells) {
  // Cleared before the stage is chosen, so an old verdict or run count is never shown for the new
  // text.
  verdict_.reset();
  progress_ = {};
  problemsAtCells_ = problemsAtCells;
  if (!proof_) {
    stage_ = keepsTheRules ? Stage::NoChecker : Stage::Blocked;
    return;
  }
  if (!keepsTheRules) {
    proof_->Cancel();
    stage_ = Stage::Blocked;
    return;
  }
  proof_->Submit(levelText);  // cancels the check before
  stage_ = Stage::Checking;
}

bool LiveProof::Poll() {
  // Checking is entered only after a Submit, so proof_ is not null below this line.
  if (stage_ != Stage::Checking) return false;
  if (std::optional<ProofVerdict> verdict = proof_->Poll()) {
    verdict_ = std::move(verdict);
    stage_ = Stage::Done;
    return true;
  }
  const ProofProgress progress = proof_->Progress();
  // The run count is the only part of the progress that Words shows, so only a change in it counts
  // as new words.
  const bool moved = progress.runs != progress_.runs;
  progress_ = progress;
  return moved;
}

void LiveProof::Stop() {
  // The stage stays as it was; only the check itself is cancelled.
  if (proof_) proof_->Cancel();
}

std::string LiveProof::Words() const {
  switch (stage_) {
    case Stage::NoChecker:
      return "No checker here to prove the level";
    case Stage::Blocked:
      return problemsAtCells_ ? "Fix the marked cells first" : "Fix the problem below first";
    case Stage::Checking:
      return "Still checking… " + Plural(progress_.runs, "run", "runs");
    case Stage::Done:
      break;
  }
  return verdict_ ? VerdictWords(*verdict_) : "";
}

std::string LiveProof::StateName() const {
  switch (stage_) {
    case Stage::NoChecker:
      return "no-checker";
    case Stage::Blocked:
      return "blocked";
    case Stage::Checking:
      return "checking";
    case Stage::Done:
      break;
  }
  // Poll sets Done only together with a verdict, so this guards the dereference below.
  if (!verdict_) return "checking";
  switch (verdict_->kind) {
    case ProofVerdict::Kind::Winnable:
      return "winnable";
    case ProofVerdict::Kind::WonWithNoTiles:
      return "won-with-no-tiles";
    case ProofVerdict::Kind::NotWinnable:
      return "not-winnable";
    case ProofVerdict::Kind::Undecided:
      return "undecided";
    case ProofVerdict::Kind::Failed:
      break;
  }
  return "failed";
}

}  // namespace content::editor
