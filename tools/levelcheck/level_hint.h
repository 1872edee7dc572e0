#pragma once
// The hint's questions (game/level/hint_check.h) put to the level checker beside the game: a
// shipped level's text and the laid tiles go to BackgroundCheck, and its verdict's winning
// placement comes back as the game's tiles. The checker keeps the laid tiles in every answer.

#include <memory>
#include <optional>
#include <vector>

#include "game/level/hint_check.h"
#include "tools/levelcheck/background_check.h"
#include "tools/levelcheck/placement.h"

namespace levelcheck {

// Runs the hint may spend before it says it has none: far more than any shipped level's search
// from any laid tiles takes.
constexpr int kHintBudget = 20000;

class CheckerHint : public game::HintCheck {
 public:
  explicit CheckerHint(BackgroundCheck::Options options = {}, int budget = kHintBudget);

  void Submit(const game::HintLevel& level,
              const std::vector<game::TilePlacement>& placed) override;
  std::optional<game::HintAnswer> Poll() override;
  void Cancel() override;

 private:
  BackgroundCheck check_;
  int budget_;
  std::optional<game::HintAnswer> early_;  // a question refused before it reached the checker
  bool asked_ = false;
};

// Offers the hint from the checker to every level of this process.
void OfferHintsFromTheChecker(BackgroundCheck::Options options = {});

// A tile of the game's, by the element id that makes it, as the checker names it; and back.
std::optional<Tile> TileOf(const game::TilePlacement& placed);
game::TilePlacement PlacementOf(const Tile& tile);

}  // namespace levelcheck
