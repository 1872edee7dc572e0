/*
 * Puts an editor's draft to a BackgroundCheck and translates the verdict into the editor's
 * ProofVerdict. Submit asks, then Progress and Poll both read the check's status. The flag asked_
 * means an answer is still owed: Poll clears it on handing the verdict over, so each verdict is
 * given once.
 */
#include "tools/levelcheck/draft_proof_check.h"

#include <string>
#include <utility>

namespace levelcheck {

using content::editor::ProofVerdict;

namespace {

ProofVerdict::Kind KindOf(CheckOutcome outcome) {
  switch (outcome) {
    case CheckOutcome::Winnable:
      return ProofVerdict::Kind::Winnable;
    case CheckOutcome::WonWithNoTiles:
      return ProofVerdict::Kind::WonWithNoTiles;
    case CheckOutcome::NotWinnable:
      return ProofVerdict::Kind::NotWinnable;
    case CheckOutcome::Undecided:
      return ProofVerdict::Kind::Undecided;
    // Both become Failed; Poll's `why` tells them apart.
    case CheckOutcome::Cancelled:
    case CheckOutcome::Failed:
      break;
  }
  return ProofVerdict::Kind::Failed;
}

}  // namespace

CheckerDraftProof::CheckerDraftProof(BackgroundCheck::Options options, int budget)
    : check_(std::move(options)), budget_(budget) {}

void CheckerDraftProof::Submit(const std::string& levelText) {
  CheckRequest request;
  request.levelText = levelText;
  request.budget = budget_;
  request.countAnswers = true;
  check_.Submit(request);
  asked_ = true;
}

content::editor::ProofProgress CheckerDraftProof::Progress() {
  // Once the verdict is taken or the check cancelled, progress is empty again, not the last
  // check's figures.
  if (!asked_) return {};
  const BackgroundCheck::Status& status = check_.Poll();
  return {status.progress.runs, status.progress.budget};
}

std::optional<ProofVerdict> CheckerDraftProof::Poll() {
  if (!asked_) return std::nullopt;
  const BackgroundCheck::Status& status = check_.Poll();
  if (status.state != BackgroundCheck::State::Done || !status.verdict) return std::nullopt;
  asked_ = false;
  const CheckVerdict& verdict = *status.verdict;
  ProofVerdict proof;
  proof.kind = KindOf(verdict.outcome);
  proof.tiles = verdict.tiles;
  proof.stock = verdict.stock;
  proof.answers = verdict.answers;
  proof.answersComplete = verdict.answersComplete;
  proof.runs = verdict.runs;
  proof.why =
      verdict.outcome == CheckOutcome::Cancelled ? "the check was cancelled" : verdict.reason;
  return proof;
}

// Clearing asked_ makes Poll return nothing, even if the check still ends with a verdict.
void CheckerDraftProof::Cancel() {
  asked_ = false;
  check_.Cancel();
}

void OfferDraftProofsFromTheChecker(BackgroundCheck::Options options) {
  // The options are captured by value, since the factory may run after this function returns.
  content::editor::SetDraftProofs(
      [options] { return std::make_unique<CheckerDraftProof>(options); });
}

}  // namespace levelcheck
