/*
 * Holds the proof maker in a function-local static, built on first use, whether by setting or by
 * making.
 */
#include "game/level/level_proof.h"

#include <utility>

namespace game {

namespace {

LevelProofMaker& ProofMaker() {
  static LevelProofMaker maker;
  return maker;
}

}  // namespace

void SetLevelProofs(LevelProofMaker maker) { ProofMaker() = std::move(maker); }

std::unique_ptr<LevelProof> MakeLevelProof() { return ProofMaker() ? ProofMaker()() : nullptr; }

}  // namespace game
