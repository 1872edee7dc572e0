/*
 * Holds the process's one factory for draft proofs: a later offer replaces the earlier, and with
 * none offered the editor gets a null proof.
 */
#include "content/editor/draft_proof.h"

#include <utility>

namespace content::editor {

namespace {

DraftProofMaker& Maker() {
  static DraftProofMaker maker;
  return maker;
}

}  // namespace

void SetDraftProofs(DraftProofMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<DraftProof> MakeDraftProof() { return Maker() ? Maker()() : nullptr; }

}  // namespace content::editor
