/*
 * Forwards the RunEnding interface to the free functions; the `game::` prefix keeps each method
 * from calling itself.
 */
#include "game/results/run_end_sequences.h"

#include "game/results/death_sequence.h"
#include "game/results/win_sequence.h"

namespace game {

engine::Sequence RunEndSequences::Win(PlayerAnimController& runner) { return game::Win(runner); }

void RunEndSequences::DiebyWhat(PlayerAnimController& runner) { game::DiebyWhat(runner); }

}  // namespace game
