#pragma once
// The live proof's questions to the level checker, which runs beside the game and never inside
// its frame: whether a draft's text is winnable, with how few of its tiles and in how many ways.
// The editor only asks and polls; the checker lives outside the game's content
// (tools/levelcheck/draft_proof_check.h), and whoever starts the game offers it with
// SetDraftProofs. With none offered, the editor says it cannot prove here.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace content::editor {

struct ProofVerdict {
  enum class Kind { Winnable, WonWithNoTiles, NotWinnable, Undecided, Failed };
  Kind kind = Kind::Undecided;
  int tiles = 0;  // the fewest of the stock's tiles that win
  int stock = 0;  // every tile of the stock
  int answers = 0;
  bool answersComplete = false;  // every answer with that many tiles was counted
  int runs = 0;
  std::string why;  // for Failed
};

struct ProofProgress {
  int runs = 0;
  int budget = 0;
};

class DraftProof {
 public:
  virtual ~DraftProof() = default;  // stops a check still running
  // Starts checking a level file's text; a new one cancels the last.
  virtual void Submit(const std::string& levelText) = 0;
  // Never waits: how far the check has got while it runs.
  virtual ProofProgress Progress() = 0;
  // Never waits: the verdict once the check is done, taken once; nothing while it runs.
  virtual std::optional<ProofVerdict> Poll() = 0;
  virtual void Cancel() = 0;
};

using DraftProofMaker = std::function<std::unique_ptr<DraftProof>()>;

// For the whole process: the game's start offers the checker once, before the editor opens.
void SetDraftProofs(DraftProofMaker maker);
std::unique_ptr<DraftProof> MakeDraftProof();

}  // namespace content::editor
