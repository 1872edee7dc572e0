#pragma once
// The proof of a player's own level (game/level/level_proof.h) put to the level checker beside
// the game: the level's text goes to BackgroundCheck from an empty board, and its verdict comes
// back as the game's answer.

#include <memory>
#include <optional>
#include <string>

#include "game/level/level_proof.h"
#include "tools/levelcheck/background_check.h"

namespace levelcheck {

// Runs a proof may spend before it says it found no win: as many as the hint's.
constexpr int kProofBudget = 20000;

class CheckerProof : public game::LevelProof {
 public:
  explicit CheckerProof(BackgroundCheck::Options options = {}, int budget = kProofBudget);

  void Submit(const std::string& levelText) override;
  std::optional<game::ProofAnswer> Poll() override;
  void Cancel() override;

 private:
  BackgroundCheck check_;
  int budget_;
  bool asked_ = false;
};

// The checker's verdict as the game's answer.
game::ProofAnswer ProofAnswerOf(const CheckVerdict& verdict);

// Offers the proof from the checker to every level of the player's own in this process.
void OfferProofsFromTheChecker(BackgroundCheck::Options options = {});

}  // namespace levelcheck
