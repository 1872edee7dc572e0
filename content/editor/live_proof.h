#pragma once
// The proof line under way: every change of the draft puts its text to the checker beside the
// game, cancelling the check before, unless the draft breaks a rule (then there is nothing to
// prove until the marked cells are fixed). Polled once a frame; it never waits.

#include <memory>
#include <optional>
#include <string>

#include "content/editor/draft_proof.h"

namespace content::editor {

class LiveProof {
 public:
  enum class Stage {
    NoChecker,  // none was offered to this process
    Blocked,    // the draft breaks a rule: the checker is not asked
    Checking,
    Done,
  };

  explicit LiveProof(std::unique_ptr<DraftProof> proof);

  // The draft as it now stands: its text, and whether it keeps every rule (and whether the
  // rules it breaks are at cells).
  void Changed(const std::string& levelText, bool keepsTheRules, bool problemsAtCells);
  // Takes what the checker has sent; true when the words changed.
  bool Poll();
  void Stop();

  Stage stage() const { return stage_; }
  const ProofProgress& progress() const { return progress_; }
  const std::optional<ProofVerdict>& verdict() const { return verdict_; }
  // What the proof line says.
  std::string Words() const;
  // A short name of where it stands: "checking", "winnable", "won-with-no-tiles", ….
  std::string StateName() const;

 private:
  std::unique_ptr<DraftProof> proof_;
  Stage stage_ = Stage::NoChecker;
  bool problemsAtCells_ = false;
  ProofProgress progress_;
  std::optional<ProofVerdict> verdict_;
};

// The words for a verdict: "Winnable with 2 of your 3 tiles — 4 answers", "Not winnable", ….
std::string VerdictWords(const ProofVerdict& verdict);

}  // namespace content::editor
