#pragma once
// What a level of the player's own asks of the level checker, beside the game and never inside
// its frame: is it winnable with its stock at all? The game only asks and polls; the checker
// lives outside the game (tools/levelcheck/level_proof_check.h), and whoever starts the game
// offers it with SetLevelProofs. With none offered, no level is proven by a check (a win still
// proves it).

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

struct ProofAnswer {
  enum class Kind {
    Winnable,        // some placement of the stock wins: `tiles` of `stock`, `answers` of them
    WonWithNoTiles,  // the empty board wins already
    NotWinnable,     // no placement within the stock wins
    Undecided,       // the check ran out of runs first
    Failed,          // the check could not run; `why` says why
  };
  Kind kind = Kind::Failed;
  int tiles = 0;
  int stock = 0;
  int answers = 0;
  std::string why;

  // Winnable either way: a proof.
  bool Proves() const { return kind == Kind::Winnable || kind == Kind::WonWithNoTiles; }
};

class LevelProof {
 public:
  virtual ~LevelProof() = default;  // stops a check still running
  // Starts the check of a level file's text; a new one cancels the last.
  virtual void Submit(const std::string& levelText) = 0;
  // Never waits: the answer once the check is done, nothing while it runs.
  virtual std::optional<ProofAnswer> Poll() = 0;
  virtual void Cancel() = 0;
};

using LevelProofMaker = std::function<std::unique_ptr<LevelProof>()>;

// For the whole process: the game's start offers the checker once, before any level opens.
void SetLevelProofs(LevelProofMaker maker);
std::unique_ptr<LevelProof> MakeLevelProof();

}  // namespace game
