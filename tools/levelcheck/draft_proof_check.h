#pragma once
// The editor's live proof (content/editor/draft_proof.h) put to the level checker beside the
// game: the draft's text goes to BackgroundCheck with its answers counted, and the verdict comes
// back in the editor's terms.

#include <optional>

#include "content/editor/draft_proof.h"
#include "tools/levelcheck/background_check.h"

namespace levelcheck {

// Runs a proof may spend before it says it is undecided: as the checker's own command line.
constexpr int kDraftProofBudget = 20000;

class CheckerDraftProof : public content::editor::DraftProof {
 public:
  explicit CheckerDraftProof(BackgroundCheck::Options options = {}, int budget = kDraftProofBudget);

  void Submit(const std::string& levelText) override;
  content::editor::ProofProgress Progress() override;
  std::optional<content::editor::ProofVerdict> Poll() override;
  void Cancel() override;

 private:
  BackgroundCheck check_;
  int budget_;
  bool asked_ = false;
};

// Offers the checker to the editor of this process.
void OfferDraftProofsFromTheChecker(BackgroundCheck::Options options = {});

}  // namespace levelcheck
