/*
 * Has a BackgroundCheck play a level from its text and gives the verdict as the game's
 * ProofAnswer. Submit sets asked_, and Poll returns nothing until the check is done, then hands
 * the answer over once and clears the flag.
 */
#include "tools/levelcheck/level_proof_check.h"

#include <utility>

namespace levelcheck {

using Kind = game::ProofAnswer::Kind;

CheckerProof::CheckerProof(BackgroundCheck::Options options, int budget)
    : check_(std::move(options)), budget_(budget) {}

void CheckerProof::Submit(const std::string& levelText) {
  // The fields not set keep their defaults: no tiles placed, and answers not counted, so the
  // search may stop at its first confirmed win.
  CheckRequest request;
  request.levelText = levelText;
  request.budget = budget_;
  check_.Submit(request);
  asked_ = true;
}

std::optional<game::ProofAnswer> CheckerProof::Poll() {
  if (!asked_) return std::nullopt;
  const BackgroundCheck::Status& status = check_.Poll();
  if (status.state != BackgroundCheck::State::Done || !status.verdict) return std::nullopt;
  asked_ = false;
  return ProofAnswerOf(*status.verdict);
}

// With asked_ cleared, a verdict that still arrives is never handed out.
void CheckerProof::Cancel() {
  asked_ = false;
  check_.Cancel();
}

game::ProofAnswer ProofAnswerOf(const CheckVerdict& verdict) {
  game::ProofAnswer answer;
  answer.tiles = verdict.tiles;
  answer.stock = verdict.stock;
  answer.answers = verdict.answers;
  // Only the outcomes that settle nothing fill `why`; it also tells a cancelled check from a
  // failed one, as both are Failed.
  switch (verdict.outcome) {
    case CheckOutcome::Winnable:
      answer.kind = Kind::Winnable;
      break;
    case CheckOutcome::WonWithNoTiles:
      answer.kind = Kind::WonWithNoTiles;
      break;
    case CheckOutcome::NotWinnable:
      answer.kind = Kind::NotWinnable;
      break;
    case CheckOutcome::Undecided:
      answer.kind = Kind::Undecided;
      answer.why = "no win found in " + std::to_string(verdict.runs) + " runs";
      break;
    case CheckOutcome::Cancelled:
      answer.kind = Kind::Failed;
      answer.why = "the check was cancelled";
      break;
    case CheckOutcome::Failed:
      answer.kind = Kind::Failed;
      answer.why = verdict.reason;
      break;
  }
  return answer;
}

void OfferProofsFromTheChecker(BackgroundCheck::Options options) {
  game::SetLevelProofs([options] { return std::make_unique<CheckerProof>(options); });
}

}  // namespace levelcheck
